#pragma once
// The weekly-quest progress on the round screen: the week's item (or the event's while a
// limited-time event runs), the items collected, "/", the running quest step's target.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Text;
}

class UIQuestProgress : public engine::Component {
public:
    engine::Ref<engine::Image> imgQuest;
    std::vector<engine::SpriteRef> listSprQuest;  // by week, from week 1
    engine::SpriteRef sprHalloween;               // during a limited-time event
    engine::Ref<engine::Text> text;

    void Awake() override;
    void Start() override;
    void UpdateText();

    // "collected/target", the collected count held at the target; a quest step outside the
    // table shows no target.
    static std::string ProgressText(int collected, int quest);
};
