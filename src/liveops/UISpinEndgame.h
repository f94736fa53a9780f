#pragma once
// The after-round wheel: a six-sector gold wheel a round's result may offer on the way out. A
// rewarded video spins it once for a multiple of the level's base gold, sometimes a crystal or
// an evolve stone; skipping holds it back for five minutes, the don't-show-again box for an hour.
// The round's way out (the continuation) runs when the wheel closes.
#include <array>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UISpinEndgame : public VASKPlugins::SingletonPopup<UISpinEndgame> {
public:
    static constexpr int kTimeDontShow = 3600;
    static constexpr int kTimeSkipSpin = 300;

    // What a wheel position pays.
    enum class Prize { Base, Double, Triple, Crystal, EvolveStone };

    int baseGold = 0;
    int typeSpin = 1;
    std::array<int, 6> rateItem{};
    int indexQuay = 1;
    std::function<void()> activeEndSpin;
    engine::Ref<engine::GameObject> btnSpin, objTick;
    std::array<engine::Ref<engine::Text>, 6> txtValue;
    float wheelAngle = 0.0f;

    void Show(std::function<void()> callback);
    void ClickSpin();
    void ClickSkip();
    void ClickDontShowAgain();
    // Closes the wheel; the round's continuation runs once it has gone.
    void Hide() override;

    // The base prize of a campaign level: 5 x its replay gold x 0.7, down to hundreds.
    static int BaseGold(int level);
    // The layout of a campaign level (1 up to 25, 2 above; layout 3 is never chosen).
    static int LayoutForLevel(int level);
    // The sector (1..6) a draw r (0..99) stops on in a layout, with the crystal limit reached
    // or not (a crystal sector gives way to a double-gold one).
    static int Sector(int layout, int r, bool crystalLimitReached);
    // The prize of sector s in a layout.
    static Prize PrizeOf(int layout, int sector);
    // The evolve-stone ship of a draw a (0..99) at a combat power.
    static int EvolveShip(int a, int combatPower);
    // Pays a sector's prize into the profile and shows it; what it paid in gold (0 otherwise).
    int Grant(int sector);

private:
    void SetLayout(int layout);
    engine::Routine Spin();
    bool created_ = false;
};

void RegisterSpinEndgameTemplate();
