#pragma once
// The upgrade recommendation over the loadout: a ship, a card or a skin worth upgrading before
// the round. It shows no details of the item yet: only its kind and where the two buttons lead.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/SceneNames.h"
#include "framework/Singleton.h"
#include "framework/WaitScene.h"
#include "framework/popups/SingletonPopup.h"

enum class TypeRecommend : int { SHIP = 0, CARD = 1, SKIN = 2 };

class UIRecommnedGun : public VASKPlugins::SingletonPopup<UIRecommnedGun> {
public:
    TypeRecommend type = TypeRecommend::SHIP;
    // Set by the opener: what closing without upgrading leads to, and how the opener leaves
    // when the player goes to upgrade.
    std::function<void()> onClosed;
    std::function<void()> onUpgrade;

    void Show(TypeRecommend t) {
        type = t;
        BasePopup::Show(nullptr, true, nullptr);
    }
    // Plays the click sound and hides the popup.
    void ClickClose();
    // Hides it, lets the opener leave and loads the upgrade scene (ship, skin) or the cards.
    void ClickUpgrade() {
        onClosed = nullptr;
        auto leave = std::move(onUpgrade);
        onUpgrade = nullptr;
        BasePopup::Hide();
        if (leave) leave();
        WaitScene::Instance()->LoadScene(type == TypeRecommend::CARD ? scene_names::kCard : scene_names::kUpgrade);
    }
    using BasePopup::Hide;
    void Hide() override {
        auto closed = std::move(onClosed);
        onClosed = nullptr;
        BasePopup::Hide();
        if (closed) closed();
    }
};
