#pragma once
// The weekly-quest progress on the round screen: items collected, "/", the running quest's
// target.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

class UIQuestProgress : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Awake() override;
    void UpdateText();

    // "collected/target"; a quest number outside the chain shows no target.
    static std::string ProgressText(int collected, int quest);
};
