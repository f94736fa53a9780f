#pragma once
// The picture switcher used across screens and scenes: a list of sprites shown by index on an
// interface image or a scene sprite, for itself and its direct children, plus the equipped
// skin of a ship and a two-picture blink.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Hook.h"

class ImageChange : public engine::Component {
public:
    // The ship's skin controller: when set, a change goes to its "ChangeSkin" handler (int index).
    engine::Ref<engine::Component> mgSkin;
    std::vector<engine::SpriteRef> listSprite;
    bool anim = false;
    bool checkSkinSpaceship = false;
    int indexCheck = 1;
    bool notUi = false;
    engine::Ref<engine::Text> title;
    std::vector<std::string> listName;
    engine::Ref<engine::Image> tmp;

    void Awake() override;
    void OnEnable() override;

    // An index outside listSprite is ignored (logged); an empty slot hides the image.
    void ChangeImageUI(int ind, bool navetiveSize);
    void ChangeImage(int index);
    void ChangeAll(int index, bool UI);
    // Only ships 1 to 10.
    void UpdateSkinSpaceship(int index);
    // The skin chosen for ship 1..10: the profile keeps it and hands this down at start-up.
    inline static Hook<int(int ship)> skinOfShip{"ImageChange::skinOfShip"};
    void SetDefautColor() { SetColorAll(engine::Color::white()); }
    void SetColorAll(engine::Color color);
    // Blinks between pictures 0 and 1 every 0.3 s of game time until StopFade.
    void Fade() { FadeIn(); }
    void FadeIn();
    void FadeOut();
    void StopFade() { CancelInvoke(); }
    engine::SpriteRenderer* GetSpriteRenderer() const { return mSpriteRenderer.get(); }
    void ChangeAnim() {}
    void ChangeAllChild() {}

private:
    bool ValidIndex(int index) const;
    engine::Ref<engine::SpriteRenderer> mSpriteRenderer;
};
