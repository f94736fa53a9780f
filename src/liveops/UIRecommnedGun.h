#pragma once
// The upgrade recommendation over the loadout: a stronger ship, a card to upgrade or a skin to
// unlock before the round, with a button to the upgrade or card screen and a close button that
// lets the opener start the round.
#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/SceneNames.h"
#include "framework/Singleton.h"
#include "framework/WaitScene.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

enum class TypeRecommend : int { SHIP = 0, CARD = 1, SKIN = 2 };

class UIRecommnedGun : public VASKPlugins::SingletonPopup<UIRecommnedGun> {
public:
    static constexpr int kShips = 10;
    static constexpr int kCards = 10;
    TypeRecommend type = TypeRecommend::SHIP;
    engine::Ref<engine::Text> txtName, txtContent;
    std::array<engine::Ref<engine::GameObject>, kShips> objShips;
    engine::Ref<engine::GameObject> recommendCard, recommendSkin;
    // The card drawn on its border of the card's level, and the skin drawn.
    engine::Ref<engine::Image> imgBorderCard, iconCard, iconSkin;
    static std::string ShipPicture(int ship) { return "UI/Ships/Ship" + std::to_string(ship); }
    static std::string CardPicture(int card) { return "UI/Cards/Card" + std::to_string(card); }
    static std::string CardBorderPicture(int level) { return "UI/Cards/CardBorder" + std::to_string(level); }
    static std::string SkinPicture(int ship, int skin) { return ShipPicture(ship) + "_" + std::to_string(skin); }
    // Set by the opener: what closing without upgrading leads to, and how the opener leaves
    // when the player goes to upgrade.
    std::function<void()> onClosed;
    std::function<void()> onUpgrade;

    void Show(TypeRecommend t);
    void Start() override;
    // Plays the click sound and hides the popup.
    void ClickClose();
    // Hides it, lets the opener leave and loads the upgrade scene (ship, skin) or the cards.
    void ClickUpgrade();
    using BasePopup::Hide;
    void Hide() override {
        auto closed = std::move(onClosed);
        onClosed = nullptr;
        BasePopup::Hide();
        if (closed) closed();
    }

    // A card not yet complete (level 3 or below), drawn uniformly; -1 when every card is complete.
    static int DrawCard();
    static int CardLevel(int card);
    // The first skin not owned of a ship drawn uniformly from 1 to 9: {ship, skin}, or {-1, -1}
    // when every offered skin is owned.
    static std::pair<int, int> DrawSkin();
    static int SkinsOffered(int ship) { return ship == 1 ? 3 : (ship == 3 || ship == 9) ? 1 : 2; }
};
