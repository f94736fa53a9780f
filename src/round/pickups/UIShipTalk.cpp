/*
 * Shows a reward bubble for a fixed time and hides it again through a delayed call by name. Build
 * creates the objects and the icon list, Awake publishes the instance and registers the handler,
 * and ShowTalk fills the bubble in.
 */
#include "round/pickups/UIShipTalk.h"

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GoldInapp.h"

void UIShipTalk::Awake() {
    instance = this;
    // Invoke in ShowTalk finds the method by this string, so the two names must stay equal or the
    // bubble would never close.
    RegisterHandler("HidePopupTalk", [this] { HidePopupTalk(); });
}

std::string UIShipTalk::ValueText(int valueLucky) {
    return valueLucky == 1 ? "x1" : GoldInapp::FormatBalance(valueLucky);
}

void UIShipTalk::ShowTalk(int indexLucky, int valueLucky) {
    if (popupTalk) popupTalk->SetActive(true);
    if (engine::Text* t = txtValueLucky.get()) t->SetText(ValueText(valueLucky));
    // An index outside the list leaves the previous icon in place.
    if (engine::Image* icon = imgIconLucky.get(); icon && indexLucky >= 0 && indexLucky < static_cast<int>(sprLucky.size())) {
        icon->SetSprite(sprLucky[static_cast<size_t>(indexLucky)]);
    }
    Invoke("HidePopupTalk", kShowSeconds);
}

void UIShipTalk::HidePopupTalk() {
    if (popupTalk) popupTalk->SetActive(false);
}

UIShipTalk* UIShipTalk::Build(engine::GameObject& root) {
    auto* talk = root.AddComponent<UIShipTalk>();
    auto* bubble = engine::GameObject::Create("PopupTalk", root.transform());
    talk->popupTalk = bubble;
    talk->txtValueLucky = engine::GameObject::Create("TxtValue", bubble->transform())->AddComponent<engine::Text>();
    talk->imgIconLucky = engine::GameObject::Create("ImgIcon", bubble->transform())->AddComponent<engine::Image>();
    // One icon for each ItemLuckyController::Kind, in the same order; a new kind needs an icon
    // here too.
    for (int kind = 0; kind < 11; ++kind) {
        talk->sprLucky.push_back(std::make_shared<const engine::Sprite>(
            engine::Sprite{"IconLucky" + std::to_string(kind), {1.0f, 1.0f}, {0.5f, 0.5f}, 100.0f}));
    }
    // Only the bubble is switched off; the component sits on the root and can still be called.
    bubble->SetActive(false);
    return talk;
}
