#pragma once
// The ship side of the upgrade scene: the carousel of the ten ships with its notice dots, which
// ship the scene opens on, the selected ship's name, group and owned panel, the combat power,
// the skin view's entry, the try-out flight and the unlock and upgrade effects the buttons ask for.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/tween/Tween.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"

class UIUpgradeShip;
class UpgradeWP;

class IconPickUpgrade : public Singleton<IconPickUpgrade> {
public:
    static constexpr float kUpgradeEffectSeconds = 2.0f;
    static constexpr float kUnlockEffectSeconds = 1.0f;
    static inline engine::Ref<IconPickUpgrade> instance;

    engine::Ref<UIUpgradeShip> uiUpgrade;
    // Carousel buttons of ships 1..10; each shows its "Selected" child while its ship is chosen.
    std::array<engine::Ref<engine::Button>, 10> spaceship;
    // Per ship: the upgrade dot, the new-ship mark, the unlock dot.
    std::array<engine::Ref<engine::GameObject>, 10> listNotiGun, listNotiNewGun, listNotiUnlock;
    std::array<engine::Ref<UpgradeWP>, 10> upgradeLimit, upgradePower;
    // Per ship: its group (upgrade buttons and details), one shown at a time.
    std::array<engine::Ref<engine::GameObject>, 10> groupSpaceship;
    // The skin panel of each ship; the back key closes the open one.
    engine::Ref<engine::GameObject> skin1, skin2, skin3, skin4, skin5, skin6, skin7, skin8, skin9, skin10;
    engine::Ref<engine::GameObject> fxUnlock, fxUpgrade;
    // The preview's top-skin effect: shown while a ship's skin view shows its last skin.
    engine::Ref<engine::GameObject> fxSkinShip;
    engine::Ref<engine::Text> txtNameShip, txtCP, txtCombatPower;
    // The selected ship, drawn large between the carousel's arrows.
    engine::Ref<engine::Image> imgPreview;
    // The piece counter of the upgrade screen.
    engine::Ref<engine::Text> txtPieceUnlock;
    engine::Ref<engine::Button> next, back, tryNow, btnSkin;
    // The wing button (shown once a second wing is owned) and the wing shown on the preview, one
    // per wing 1..6.
    engine::Ref<engine::Button> btnWing;
    std::array<engine::Ref<engine::GameObject>, 6> wingSkin;
    // Wing 1, then the owned wings 2..6 in order: what the wing button cycles through.
    std::vector<int> listWings;
    // The rented-ship badge and its count-down.
    engine::Ref<engine::GameObject> uiRentGun;
    engine::Ref<engine::Text> txtTimeRent;

    // True while the upgrade effect plays; a second step waits for it.
    bool isUpgrade = false;

    void Awake() override;
    void Start() override;

    int index() const { return _index; }
    // The ship strip: a sideways scroll list wider than the screen, brought to ship 1..10.
    engine::Ref<engine::ScrollRect> srShipMenu;
    // Slides the strip so that ship `ship` comes into view: ship 1 at its left end, ship 10 at its
    // right end, 0.3 s.
    void SetShipMenuIndex(int ship);
    static float ShipMenuPosition(int ship);
    // Selects ship 1..10 as its carousel button does (ignored while a skin panel is open).
    void HandClickSpaceship(int ship);
    void HandlerClickBack();
    void HandlerClickNext();
    void UpdateNextBack();
    void CheckUIMain(int idShip);
    void CheckNameShip(int indexShip);
    // Recomputes the combat power and shows it.
    void UpdateCP();
    void SetNotiSpaceship();
    // Redraws the limit and power buttons of ship index + 1, then the carousel dots.
    void SetLayoutUpgrade(int indexShip);
    void CheckSeenNotiShip(int typeShip);
    void ClickSkin();
    void ClickWing();
    void ChangeWingSkin();
    // The rent badge shows on the rented ship while its rent runs.
    void CheckRentShip(int ship);
    void ShowTimeRentShip();
    // "hh:mm:ss" of a rent's remaining time (the hours within the day).
    static std::string RentClock(const TimeSpan& left);
    void Update() override;
    bool CheckSkinShow() const;
    // The picker's own controls (strip, arrows, power and limit buttons, skin and try-out) show
    // and take touches only on the ship half with no skin view open; the picker itself stays
    // active throughout, as it holds the upgrade lock while an effect plays.
    void RefreshControls();
    bool ControlsShown() const;
    void TryNow();
    void ShowFxUnlock();
    void ShowFxUpgrade();
    engine::GameObject* SkinPanel(int ship) const;

    // The carousel's own dot tables (they decide dots only, never a purchase).
    static bool CarouselUpgradeDot(int ship, int limit, int power, int level);
    // 0 no dot, 1 unlock dot (with the new-ship mark when not yet seen).
    static bool CarouselUnlockDot(int ship, int level);

private:
    void CheckNotiUpgrade(int ship);
    void CheckNotiUnlock(int ship);
    void SetTrynowShip(int ship);
    void SetRecommendSpaceship(int ship);
    engine::Routine FxFor(engine::GameObject* fx, float seconds, bool upgrade);
    int _index = 1;
    engine::tween::Tween twnShipMenu;
    engine::Ref<engine::CanvasGroup> controls_;
    long long shownRentSecond_ = -1;
};
