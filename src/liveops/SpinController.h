#pragma once
// The lucky spin: a wheel of 14 slots (a normal wheel, and a stronger one above 200000 combat
// power) turned by the spins the player holds. A spin is bought with gold, comes back free every
// hour (half an hour from VIP 2), or is won for a rewarded video. A free spin by a player without
// VIP may offer a video for the same prize again. Its second tab is the chest screen.
#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class SpinNewSpaceShip;

class SpinController : public VASKPlugins::SingletonPopup<SpinController> {
public:
    static constexpr int kSlots = 14;
    static constexpr int kStrongCombatPower = 200000;
    static constexpr float kTurnSeconds = 5.0f;

    int numSpin = 0;
    int costSpin = 3000;
    int indexQuay = 1;
    bool isSpinByFree = false;
    bool strongWheel = false;
    // The prizes round the rim of each wheel; the one the player spins is shown.
    engine::Ref<engine::GameObject> wheelNormal, wheelStrong;
    bool spinning = false;
    float wheelAngle = 0.0f;
    float wheelFrom = 0.0f;     // the angle the shown wheel stood at when the spin began
    float turnElapsed = 0.0f;   // seconds of the current turn
    // The chest tab is shown (the chest screen, where pieces are won).
    bool chestTab = false;

    engine::Ref<engine::GameObject> aboutPanel, panelSpin, panelChest, objTime, notiFree, notiFreeVideo, noticeChest;
    engine::Ref<engine::Button> btnSpin, btnGoldSpin, btnFreeSpin, btnVideoAds, btnClose;
    engine::Ref<engine::Text> txtNumSpin, coutDownFree, txtGoldCost;
    engine::Ref<SpinNewSpaceShip> shipWheel;

    // Opens the wheel, on its chest tab when a go-to-chest button sent the player here.
    void Show();
    void ClickSpin();
    void ClickGold();
    void ClickFree();
    void ClickVideoAds();
    void ClickClose();
    void ClickTabSpin();
    void ClickTabChest();
    void OpenAbout();
    // Closes the information panel and leaves the home screen's spin view.
    void CloseAbout();
    void Update() override;
    void OnDestroy() override;

    // The slot a draw r lands on (normal: r in 0..321, strong: 0..348).
    static int Slot(bool strong, int r);
    // Pays slot `slot`'s prize of a wheel into the profile and shows it (the second helping of
    // a doubled prize uses the doubled sources).
    static void Grant(bool strong, int slot, bool isX2);
    // The free-spin countdown text ("02:05").
    static std::string CountdownText(int seconds);
    // Seconds until the next free spin for a VIP level.
    static int FreeSpinSeconds(int vip);

private:
    bool Busy() const;
    void AddSpin();
    void RefreshCount();
    void RefreshVideoButton(bool enabled);
    engine::Routine Turn();
    void EndRotate();
};

void RegisterSpinTemplate();

// The notice dot on the home screen's spin button: something in the spin popup is ready (the
// offline video spin's wait is over, a chest can be opened, the free spin is back, or the video
// spin is available).
class TimeDelaySpin : public engine::Component {
public:
    engine::Ref<engine::GameObject> noti;
    bool isShowNoti = false;
    // The stored times are read twice a second rather than every frame (reading one copies its
    // text); a dot appears at most half a second late.
    static constexpr float kCheckSeconds = 0.5f;
    float untilCheck = 0.0f;
    void Update() override;
    // Whether the dot shows now (also latches the offline spin's readiness).
    bool Ready();
};
