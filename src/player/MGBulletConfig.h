#pragma once
// The bullet image table, one object kept across scene loads and built from the template
// "MG/MGBulletConfig" on first use.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"

class MGBulletConfig : public engine::Component {
public:
    std::vector<std::vector<float>> typeScale;
    std::vector<engine::SpriteRef> imageBull;
    std::vector<engine::SpriteRef> imageBullMini;

    static MGBulletConfig* instance();
    // The sprite of an image number, or nullptr for a number the table does not hold.
    static engine::SpriteRef Image(int index);
    static engine::SpriteRef ImageMini(int index);
    // The sprite scale of a ship type's size step (1 when the table holds none).
    static float TypeScale(int ship, int step);

private:
    static inline engine::Ref<MGBulletConfig> _instance;
};
