/*
 * Picks at most one extra reward after a round, shows its button, and pays it once a rewarded
 * video is earned. Show filters by chance, play time, the round's gold and a stored cooldown, then
 * ActiveBonus chooses between crystal and gold. A click copies the offer into a Grant, and a
 * static Pay method credits it before the matching Shown method updates the screen if it still
 * exists. The member gold holds the base amount first and the raised bonus later, so GetBaseGold
 * must run before any bonus is shown. GameManager::goldMake and the ItemManager counters are
 * shared static state.
 */
#include "round/results/UIDoubleGold.h"

#include <fmt/format.h>

#include <array>
#include <charconv>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/hooks/RoundProgress.h"
#include "round/results/EndGameGoldManager.h"
#include "round/results/GoldDoubleView.h"
#include "services/RewardedVideo.h"
#include "services/AnalysticManager.h"

namespace {

// Seconds since start-up, one entry per LevelBand: 180 up to level 25, 660 above level 120.
constexpr std::array<int, 5> kDefaultStartDelays{180, 300, 420, 540, 660};
// Percent chance per LevelBand that Show goes on to look for an offer at all.
constexpr std::array<int, 5> kBandChance{100, 85, 70, 55, 40};

void Log(const std::string& name, const char* where = nullptr) {
    AnalysticManager* analytics = AnalysticManager::Instance();
    if (where) analytics->LogEvent(name, {{"Where", where}});
    else analytics->LogEvent(name);
}

// Each call draws afresh, so the chance checks in Show and ActiveBonus are independent of one
// another.
int Roll() { return engine::Random::Range(0, 100); }

void PlayClick() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

}  // namespace

// The upper edges are inclusive: level 25 gives band 0 and level 26 band 1. The result indexes
// five-entry arrays, so it must stay within 0 to 4.
int UIDoubleGold::LevelBand(int level) {
    if (level <= 25) return 0;
    if (level <= 50) return 1;
    if (level <= 80) return 2;
    if (level <= 120) return 3;
    return 4;
}

// All or nothing: one bad entry discards the four good ones, so a partly filled array is never
// returned.
std::array<int, 5> UIDoubleGold::ParseStartDelays(const std::string& text) {
    std::array<int, 5> out{};
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // The last field runs to the end of the text, so a sixth number leaves a comma inside it
        // and the whole setting is rejected.
        const size_t end = i + 1 < out.size() ? text.find(',', pos) : text.size();
        if (end == std::string::npos) break;
        const char* first = text.data() + pos;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, out[i]);
        // from_chars skips no blanks and reports overflow through ec. "180, 300" therefore fails
        // at the second field, because of the space, and "180x" fails because ptr stops before
        // last.
        if (ec != std::errc{} || ptr != last || out[i] < 0) break;
        if (i + 1 == out.size()) return out;
        pos = end + 1;
    }
    engine::Log::Warning("UIDoubleGold: time_start_video_bonus_gold \"" + text + "\" is not five numbers; defaults used");
    return kDefaultStartDelays;
}

int UIDoubleGold::GetRandomRateButton() const { return kBandChance[LevelBand(DecodeData::Get(GAMESTATE::LEVEL, 0))]; }

// The setting is parsed again at each call, so a changed value takes effect at the next Show.
int UIDoubleGold::GetTimeStartShowButton() const {
    return ParseStartDelays(ItemManager::time_start_video_bonus_gold)[LevelBand(DecodeData::Get(GAMESTATE::LEVEL, 0))];
}

DateTime UIDoubleGold::TrustedNow() const { return TrustedNowBy(trustedNow); }
DateTime UIDoubleGold::DeviceNow() const { return deviceNow ? deviceNow() : DateTime::DeviceNow(); }

// Integer division rounds down to whole hundreds: a level reward of 137 gives 685, then 6, then
// 600. Assigning gold afresh also clears a bonus raised by an earlier offer.
void UIDoubleGold::GetBaseGold() {
    gold = EndGameGoldManager().LevelToGoldReward(DecodeData::Get(GAMESTATE::LEVEL, 0), 0, 10) * 5 / 100 * 100;
}

void UIDoubleGold::GetGoldDouble() {
    if (engine::Text* t = txtDoubleGold.get()) t->SetText("+" + GoldInapp::FormatBalance(GameManager::goldMake));
}

// Changes gold in place, so a second call without GetBaseGold would raise an already raised
// amount.
void UIDoubleGold::GetGoldBonus(int valueX) {
    if (valueX == 1) {
        if (gold < maxBonus) {
            const int passes = ItemManager::GetTurnDontWatchVideo();
            // The cast drops the fraction: an offset of 50 with 3 passes gives 1.5, so k is 1 and
            // 600 becomes 1200. While the product is below 1, gold stays as it is.
            const int k = static_cast<int>(static_cast<float>(ItemManager::offset_percent_gold_revive) / 100.0f *
                                           static_cast<float>(passes));
            gold += gold * k;
        } else {
            gold = maxBonus;
        }
    } else {
        // Evaluated left to right, so the doubled amount is what gets rounded down to hundreds.
        gold = valueX * gold / 100 * 100;
    }
    if (engine::Text* t = txtBonusGold.get()) t->SetText(GoldInapp::FormatBalance(gold));
}

void UIDoubleGold::Show() {
    offer = Offer::None;
    if (Roll() >= GetRandomRateButton()) return;
    const int level = DecodeData::Get(GAMESTATE::LEVEL, 0);
    // Must be set before ActiveBonus, which compares the crystals already received with this
    // limit. The subscription below overrides the level's limit.
    ItemManager::max_crystal_bonus_video = level <= 25 ? 0 : level <= 50 ? 1 : 2;
    if (engine::Prefs::GetInt(stored_keys::CRYSTAL_SUBCRIPTION, 0) == 1) {
        ItemManager::max_crystal_bonus_video = 5;
        valueBonusCrystal = 2;
    }
    if (GameContext::Instance()->isTutorial) return;
    GetBaseGold();
    const int goldMake = GameManager::goldMake;
    // The start delay holds back only rounds that earned no more than the base amount; a better
    // round passes at once.
    if (goldMake <= gold && (secondsSinceStart ? secondsSinceStart() : engine::Time::realtimeSinceStartup()) < static_cast<float>(GetTimeStartShowButton())) return;
    // With a base of 600, a round of 900 gets the doubling offer, while one of 5000 or more falls
    // through to the maximum bonus. Both are settled before the cooldown is looked at.
    if (gold < goldMake && goldMake < maxBonus) {
        Log("ShowDoubleGold");
        GetGoldDouble();
        offer = Offer::DoubleGold;
        ShowButton(btnDouble, &UIDoubleGold::ClickDoubleGold);
        Log("Video_Popup_Show", "DoubleGold");
        return;
    }
    if (goldMake >= maxBonus) {
        ShowBonusGoldMax();
        return;
    }
    // An offset of 10 with 3 passes leaves 70 percent. The floor of 10 keeps the offer possible
    // however many passes there are.
    percentShow = 100.0f - static_cast<float>(ItemManager::offset_percent_gold_revive * ItemManager::GetTurnDontWatchVideo());
    if (percentShow < 10.0f) percentShow = 10.0f;
    const DateTime now = TrustedNow();
    timeResetVideo = ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_DOUBLE_GOLD, now);
    timeRemain = timeResetVideo - now;
    if (timeRemain.TotalSeconds() > 0.0) return;
    if (static_cast<float>(Roll()) >= percentShow) return;
    // The wheel needs both device-clock timestamps to have passed. It sets only the flag and offer
    // here and shows no button; if either time is still ahead, the ordinary bonus follows.
    if (Roll() < ItemManager::rate_spin_endgame) {
        const DateTime device = DeviceNow();
        const bool againLater = ItemManager::ReadTimestamp(stored_keys::TIME_SHOW_AGAIN_SPIN, device) > device;
        const bool skipLater = ItemManager::ReadTimestamp(stored_keys::TIME_SKIP_SPIN, device) > device;
        if (!againLater && !skipLater) {
            isShowSpinEndgame = true;
            offer = Offer::SpinWheel;
            return;
        }
    }
    ActiveBonus();
}

void UIDoubleGold::ActiveBonus() {
    // A valueBonusCrystal of 1 compares the roll with 10, and the subscription's 2 with 20. Once
    // the crystal limit is reached, the doubled gold bonus takes its place.
    if (ItemManager::GetGroupNeedGoldCrystal() == GroupGoldCrystal::CRYSTAL && Roll() < valueBonusCrystal * 10) {
        if (engine::Prefs::GetInt(stored_keys::TIME_RECEIVE_CRYSTAL, 0) < ItemManager::max_crystal_bonus_video) ShowCrystal();
        else ShowBonusGoldX2Min();
        return;
    }
    if (gold < GameManager::goldMake) ShowBonusGoldX2Min();
    else ShowBonusGoldMin();
}

void UIDoubleGold::ShowGoldBonus(Offer kind, int valueX, const char* name) {
    offer = kind;
    if (engine::GameObject* o = objGold.get()) o->SetActive(true);
    if (engine::GameObject* o = objCrystal.get()) o->SetActive(false);
    GetGoldBonus(valueX);
    // Marks a shown bonus that is not yet paid: CheckTurnDontWatchVideo looks for 1, and a gold
    // payment sets 2.
    if (kind != Offer::BonusGoldMax) ItemManager::checkWatchVideoBonus = 1;
    if (kind == Offer::BonusGoldMax || gold >= GameManager::goldMake) {
        Log(std::string("ShowBonus") + name);
        Log("Video_Popup_Show", kind == Offer::BonusGoldMax ? "BonusGoldMax" : kind == Offer::BonusGoldMin ? "BonusGoldMin" : "BonusGoldX2Min");
    }
    ShowButton(btnBonus, &UIDoubleGold::ClickBonusGold);
}

void UIDoubleGold::ShowBonusGoldMax() { ShowGoldBonus(Offer::BonusGoldMax, 1, "Max"); }
void UIDoubleGold::ShowBonusGoldMin() { ShowGoldBonus(Offer::BonusGoldMin, 1, "Min"); }
void UIDoubleGold::ShowBonusGoldX2Min() { ShowGoldBonus(Offer::BonusGoldX2Min, 2, "X2Min"); }

void UIDoubleGold::ShowCrystal() {
    offer = Offer::Crystal;
    if (engine::GameObject* o = objGold.get()) o->SetActive(false);
    if (engine::GameObject* o = objCrystal.get()) o->SetActive(true);
    Log("Video_Popup_Show", "BonusCrystal");
    ShowButton(btnBonus, &UIDoubleGold::ClickBonusCrystal);
}

void UIDoubleGold::ShowButton(const engine::Ref<engine::Button>& button, void (UIDoubleGold::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    b->gameObject()->SetActive(true);
    // Gold and crystal offers share btnBonus, so an old listener left in place would request a
    // second reward on the same click.
    b->onClick.RemoveAllListeners();
    engine::Ref<UIDoubleGold> self(this);
    b->onClick.AddListener([self, action] {
        if (UIDoubleGold* s = self.get()) (s->*action)();
    });
}

void UIDoubleGold::Hide(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(false);
}

// The rewards are paid from what was on offer when the video was asked for, whether or not this
// screen still exists when the reward is earned (the player may leave the result screen, or the
// scene may change, while the video plays); only the screen's own part waits for the screen.
UIDoubleGold::Grant UIDoubleGold::GrantOnOffer() const {
    Grant g;
    g.gold = gold;
    // goldMake is static, so it is copied to keep a later round from changing the payout.
    g.goldMake = GameManager::goldMake;
    g.maxBonus = maxBonus;
    g.trustedNow = trustedNow;
    return g;
}

void UIDoubleGold::RequestVideo(DateTime (*pay)(const Grant&), void (UIDoubleGold::*shown)(const DateTime&)) {
    engine::Ref<UIDoubleGold> self(this);
    // The closure owns the grant, and pay is a static function, so payment never touches the
    // screen object. Only shown goes through the reference, which may be empty by then.
    RewardedVideo::Request([self, pay, shown, grant = GrantOnOffer()] {
        const DateTime cooldownEnd = pay(grant);
        if (UIDoubleGold* s = self.get()) (s->*shown)(cooldownEnd);
    });
}

void UIDoubleGold::ClickDoubleGold() {
    PlayClick();
    ItemManager::SetCountClickVideoReward();
    Log("ClickDoubleGold");
    Log("Video_Popup_Click", "DoubleGold");
    RequestVideo(&UIDoubleGold::PayDoubleGold, &UIDoubleGold::DoubleGoldShown);
}

void UIDoubleGold::ClickBonusGold() {
    PlayClick();
    ItemManager::SetCountClickVideoReward();
    Log("ClickBonus");
    RequestVideo(&UIDoubleGold::PayBonusGold, &UIDoubleGold::BonusShown);
    if (GameManager::goldMake >= maxBonus) Log("Video_Popup_Click", "BonusGoldMax");
    else if (gold >= GameManager::goldMake) Log("Video_Popup_Click", "BonusGoldMin");
}

void UIDoubleGold::ClickBonusCrystal() {
    PlayClick();
    ItemManager::SetCountClickVideoReward();
    Log("ClickBonusCrystal");
    Log("Video_Popup_Click", "BonusCrystal");
    RequestVideo(&UIDoubleGold::PayBonusCrystal, &UIDoubleGold::BonusShown);
}

// Pays the present offer at once without requesting a video, so the caller must already hold an
// earned reward.
void UIDoubleGold::DoubleGoldDone() {
    DoubleGoldShown(PayDoubleGold(GrantOnOffer()));
}

void UIDoubleGold::BonusGoldDone() {
    BonusShown(PayBonusGold(GrantOnOffer()));
}

void UIDoubleGold::BonusCrystalDone() {
    BonusShown(PayBonusCrystal(GrantOnOffer()));
}

DateTime UIDoubleGold::PayDoubleGold(const Grant& g) {
    Log("Video_Watched", "DoubleGold");
    // Pays the round's own amount as the extra: a round of 900 brings another 900.
    GoldInapp::UpdateGold(g.goldMake, CollectGold::WatchVideoX2);
    ItemManager::SetDailyVideoWatched(1);
    const DateTime cooldownEnd = StartCooldown(g.trustedNow);
    ItemManager::checkWatchVideoBonus = 2;
    ItemManager::SetTurnDontWatchVideo(0);
    return cooldownEnd;
}

DateTime UIDoubleGold::PayBonusGold(const Grant& g) {
    Log("Video_Watched", g.goldMake >= g.maxBonus ? "BonusGoldMax" : g.gold < g.goldMake ? "BonusGold" : "BonusGoldMin");
    ItemManager::SetDailyVideoWatched(1);
    // g.gold is the figure already raised by GetGoldBonus, so the amount paid matches the one on
    // the label.
    round_progress::showGold(g.gold, false);
    GoldInapp::UpdateGold(g.gold, CollectGold::WatchVideoBonus);
    const DateTime cooldownEnd = StartCooldown(g.trustedNow);
    ItemManager::checkWatchVideoBonus = 2;
    ItemManager::SetTurnDontWatchVideo(0);
    return cooldownEnd;
}

DateTime UIDoubleGold::PayBonusCrystal(const Grant& g) {
    Log("Video_Watched", "BonusCrystal");
    ItemManager::SetDailyVideoWatched(1);
    GoldInapp::UpdateCrystal(1, CollectCrystal::VideoReward);
    // Counts towards the limit checked in ActiveBonus. Unlike the gold payments, this one leaves
    // the pass counter and checkWatchVideoBonus alone.
    engine::Prefs::AddInt(stored_keys::TIME_RECEIVE_CRYSTAL, 1);
    return StartCooldown(g.trustedNow);
}

void UIDoubleGold::DoubleGoldShown(const DateTime& cooldownEnd) {
    Hide(btnDouble);
    if (GoldDoubleView* view = GoldDoubleView::Existing()) view->RunDouble();
    timeResetVideo = cooldownEnd;
    offer = Offer::None;
}

void UIDoubleGold::BonusShown(const DateTime& cooldownEnd) {
    Hide(btnBonus);
    timeResetVideo = cooldownEnd;
    offer = Offer::None;
}

DateTime UIDoubleGold::StartCooldown(const std::function<DateTime()>& now) {
    const DateTime end = TrustedNowBy(now).AddSeconds(ItemManager::cooldown_video_bonus_gold);
    // Stored under the key Show reads, so the cooldown also binds later result screens, not just
    // this object.
    ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_DOUBLE_GOLD, end);
    return end;
}

DateTime UIDoubleGold::TrustedNowBy(const std::function<DateTime()>& now) {
    return now ? now() : TimeFromToGoogle::Instance()->Now();
}

// Starts the cooldown without paying anything.
void UIDoubleGold::SetTime() { timeResetVideo = StartCooldown(trustedNow); }

void UIDoubleGold::CheckTurnDontWatchVideo() {
    // Counts a bonus that was shown but not paid. Resetting the mark to 0 keeps a second call from
    // counting the same offer again.
    if (ItemManager::checkWatchVideoBonus == 1 && gold >= GameManager::goldMake) {
        ItemManager::SetTurnDontWatchVideo(1);
        ItemManager::checkWatchVideoBonus = 0;
    }
}
