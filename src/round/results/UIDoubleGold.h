#pragma once
// The one rewarded-video offer of a finished round: doubling the round's gold, a gold bonus, a
// crystal, the after-round wheel, or nothing. Decided once when a result screen calls Show();
// the reward is paid only after an earned video (RewardedVideo), so without one the player keeps
// the round's base reward.
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/time/DateTime.h"

class UIDoubleGold : public engine::Component {
public:
    enum class Offer { None, DoubleGold, BonusGoldMax, BonusGoldMin, BonusGoldX2Min, Crystal, SpinWheel };

    engine::Ref<engine::Text> txtDoubleGold, txtBonusGold;
    engine::Ref<engine::GameObject> objGold, objCrystal;
    engine::Ref<engine::Button> btnDouble, btnBonus;

    int gold = 0;
    int maxBonus = 5000;
    float percentShow = 100.0f;
    int valueBonusCrystal = 1;
    DateTime timeResetVideo;
    TimeSpan timeRemain;
    bool isShowSpinEndgame = false;
    Offer offer = Offer::None;

    // The trusted clock and the device clock; tests replace them. Empty: TimeFromToGoogle and
    // the device clock.
    std::function<DateTime()> trustedNow;
    std::function<DateTime()> deviceNow;
    // Seconds since the game was started; empty: the engine's real time since start-up.
    std::function<float()> secondsSinceStart;

    void Show();
    int GetRandomRateButton() const;
    int GetTimeStartShowButton() const;
    void GetBaseGold();
    void GetGoldDouble();
    void GetGoldBonus(int valueX);
    void ActiveBonus();
    void ShowBonusGoldMax();
    void ShowBonusGoldMin();
    void ShowBonusGoldX2Min();
    void ShowCrystal();
    void ClickDoubleGold();
    void ClickBonusGold();
    void ClickBonusCrystal();
    void SetTime();
    void CheckTurnDontWatchVideo();

    // The start delays of the five level bands from "a,b,c,d,e"; the built-in defaults
    // replace a setting that is not five whole non-negative numbers.
    static std::array<int, 5> ParseStartDelays(const std::string& text);
    static int LevelBand(int level);

    // The rewards, run when a video's reward is earned. A video asked for by a click pays what
    // was on offer even if this screen is gone by the time the reward is earned.
    void DoubleGoldDone();
    void BonusGoldDone();
    void BonusCrystalDone();

private:
    // What a reward pays, taken from the offer when the video is asked for.
    struct Grant {
        int gold = 0;
        int goldMake = 0;
        int maxBonus = 0;
        std::function<DateTime()> trustedNow;
    };
    Grant GrantOnOffer() const;
    void RequestVideo(DateTime (*pay)(const Grant&), void (UIDoubleGold::*shown)(const DateTime&));
    // The payment: credit, counters and the bonus cooldown (its end returned); needs no screen.
    static DateTime PayDoubleGold(const Grant& g);
    static DateTime PayBonusGold(const Grant& g);
    static DateTime PayBonusCrystal(const Grant& g);
    // The screen's part once paid: hide the offer, start the count-up.
    void DoubleGoldShown(const DateTime& cooldownEnd);
    void BonusShown(const DateTime& cooldownEnd);
    // Restarts the bonus cooldown on the trusted clock and returns its end.
    static DateTime StartCooldown(const std::function<DateTime()>& now);
    static DateTime TrustedNowBy(const std::function<DateTime()>& now);

    DateTime TrustedNow() const;
    DateTime DeviceNow() const;
    void ShowButton(const engine::Ref<engine::Button>& button, void (UIDoubleGold::*action)());
    static void Hide(const engine::Ref<engine::Button>& button);
    void ShowGoldBonus(Offer kind, int valueX, const char* name);
};
