/*
 * Runs the wheel offered after a round, where one watched video buys one spin. The first Show
 * fixes the gold stake and wheel layout from the player's level; ClickSpin requests the video, and
 * Spin draws a sector, waits out the turn and hands it to Grant, which credits the prize and then
 * shows it. Sectors and prize positions are numbered differently, so draws go through PrizeOf to
 * become prizes. The caller's continuation is held in activeEndSpin until Hide or ClickSkip takes
 * it, and taking it empties the field so that it runs once.
 */
#include "liveops/UISpinEndgame.h"

#include <cmath>
#include <string>

#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/DateTime.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/results/EndGameGoldManager.h"
#include "round/results/UIDoubleGold.h"
#include "services/AnalysticManager.h"
#include "services/RewardedVideo.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using Prize = UISpinEndgame::Prize;

// The cumulative draw bounds (percent) of sectors 1 to 5 per layout; sector 6 takes the rest.
constexpr std::array<std::array<int, 5>, 3> kRates = {{{20, 35, 55, 70, 90}, {22, 37, 59, 69, 90}, {31, 46, 76, 86, 90}}};
// What positions 0 to 5 show per layout.
constexpr std::array<std::array<Prize, 6>, 3> kPositions = {{
    {Prize::Base, Prize::Base, Prize::Base, Prize::Double, Prize::Double, Prize::Triple},
    {Prize::Base, Prize::Base, Prize::Base, Prize::Double, Prize::Crystal, Prize::Triple},
    {Prize::Base, Prize::Base, Prize::EvolveStone, Prize::Double, Prize::Crystal, Prize::Triple},
}};
// Sector s shows position kTypeReward[s] - 1 (going round: 0, 3, 1, 4, 2, 5).
constexpr int kTypeReward[7] = {1, 1, 4, 2, 5, 3, 6};
// Sector 4 shows position 4, the crystal in layouts 2 and 3. Sector 2 shows position 3, double
// gold in every layout, so it can replace sector 4 once the crystal limit is reached.
constexpr int kCrystalSector = 4, kStandInSector = 2;

// The evolve-stone ship bands of a draw 0..99, from the first ship of the combat-power band.
struct ShipBand {
    // Exclusive upper bound, so bands must stay in ascending order.
    int below;
    int offset;
};
constexpr ShipBand kShipBands[] = {{30, 0}, {50, 1}, {70, 2}, {85, 3}, {100, 4}};

// Turns a sector into a position counted from 1; a sector outside 1 to 6 falls back to position 1,
// which is base gold in every layout.
int TypeReward(int sector) { return sector >= 1 && sector <= 6 ? kTypeReward[sector] : 1; }

}  // namespace

// The cast drops the fraction and the integer division rounds down to whole hundreds: a level
// reward of 333 gives 1165, then 1100. Anything under 100 becomes 0.
int UISpinEndgame::BaseGold(int level) {
    const int g = EndGameGoldManager{}.LevelToGoldReward(level, 0, 10);
    const int raw = static_cast<int>(5.0f * static_cast<float>(g) * 0.7f);
    return raw / 100 * 100;
}

// Up to level 25 the wheel holds only gold; from level 26 position 4 changes from double gold to a
// crystal.
int UISpinEndgame::LayoutForLevel(int level) { return level <= 25 ? 1 : 2; }

// Expects r from 0 to 99 and returns the first sector whose bound lies above it. In layout 2, r =
// 60 passes 59 but is under 69, giving sector 4, or sector 2 when the crystal limit is reached.
int UISpinEndgame::Sector(int layout, int r, bool crystalLimitReached) {
    const auto& b = kRates[static_cast<size_t>(std::clamp(layout, 1, 3) - 1)];
    if (r < b[0]) return 1;
    if (r < b[1]) return 2;
    if (r < b[2]) return 3;
    if (r < b[3]) return crystalLimitReached ? kStandInSector : kCrystalSector;
    if (r < b[4]) return 5;
    return 6;
}

UISpinEndgame::Prize UISpinEndgame::PrizeOf(int layout, int sector) {
    return kPositions[static_cast<size_t>(std::clamp(layout, 1, 3) - 1)][static_cast<size_t>(TypeReward(sector) - 1)];
}

// Power up to 200000 picks among ships 1 to 5, higher power among 6 to 10. With a = 55 and power
// 250000, the first bound above 55 is 70, so the result is 6 + 2 = ship 8.
int UISpinEndgame::EvolveShip(int a, int combatPower) {
    const int first = combatPower <= 200000 ? 1 : 6;
    for (const ShipBand& band : kShipBands) {
        if (a < band.below) return first + band.offset;
    }
    // Reached only when a is 100 or more, since the last band ends there.
    return first + 4;
}

// Needs baseGold set beforehand, because the labels are built from it. The layout must be 1 to 3:
// it is used as an index here without the clamp that Sector and PrizeOf apply.
void UISpinEndgame::SetLayout(int layout) {
    typeSpin = layout;
    const auto& b = kRates[static_cast<size_t>(layout - 1)];
    for (size_t i = 0; i < 5; ++i) rateItem[i] = b[i];
    // The first five entries are cumulative bounds, while this one is sector 6's own share, the 10
    // percent left above 90.
    rateItem[5] = 10;
    for (size_t p = 0; p < 6; ++p) {
        engine::Text* t = txtValue[p].get();
        if (!t) continue;
        switch (kPositions[static_cast<size_t>(layout - 1)][p]) {
            case Prize::Base: t->SetText(GoldInapp::FormatBalance(baseGold)); break;
            case Prize::Double: t->SetText(GoldInapp::FormatBalance(2 * baseGold)); break;
            case Prize::Triple: t->SetText(GoldInapp::FormatBalance(3 * baseGold)); break;
            case Prize::Crystal:
            case Prize::EvolveStone: t->SetText("x1"); break;
        }
    }
}

void UISpinEndgame::Show(std::function<void()> callback) {
    AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", "SpinEndGame"}});
    // A null callback leaves an earlier continuation in place.
    if (callback) activeEndSpin = std::move(callback);
    // Stake and layout are set once per popup, so showing it again keeps the same amounts even if
    // the level has changed.
    if (!created_) {
        created_ = true;
        const int level = DecodeData::Get(GAMESTATE::LEVEL, 1);
        baseGold = BaseGold(level);
        SetLayout(LayoutForLevel(level));
        if (btnSpin) btnSpin->SetActive(false);
        engine::Ref<UISpinEndgame> self(this);
        if (isActiveAndEnabled()) {
            // The reference is passed as a parameter so that it is copied into the coroutine
            // frame; a capture would die with the temporary lambda before the wait ends.
            StartCoroutine([](engine::Ref<UISpinEndgame> s) -> engine::Routine {
                co_await engine::WaitForSeconds{1.0f};
                if (s && s->btnSpin) s->btnSpin->SetActive(true);
            }(self));
        }
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UISpinEndgame::ClickSpin() {
    PlayClickSound();
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", "SpinEndGame"}});
    engine::Ref<UISpinEndgame> self(this);
    // No video, no spin: the wheel stays offered and the player may skip.
    RewardedVideo::Request([self] {
        // The popup may be gone by the time the video finishes, so the reference is checked again
        // before the spin starts.
        if (UISpinEndgame* s = self.get()) s->StartCoroutine(s->Spin());
    });
}

// The sector is drawn before the five-second turn, but nothing is credited until the turn is over.
engine::Routine UISpinEndgame::Spin() {
    co_await engine::WaitForSeconds{0.1f};
    AnalysticManager::Instance()->LogEvent("Video_Watched", {{"Where", "SpinEndGame"}});
    if (btnSpin) btnSpin->SetActive(false);
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_SPIN);
    ItemManager::isSpiningEndgame = true;
    const int r = engine::Random::Range(0, 100);
    // Read before the draw, so a crystal won now counts towards the limit only from the next spin.
    const bool limit = ItemManager::GetTimeReceiveCrystal() >= ItemManager::max_crystal_bonus_video;
    indexQuay = Sector(typeSpin, r, limit);
    // The 1800 degrees are five full turns, so the wheel rests at sector times 60: sector 4 gives
    // -1560, the same heading as 240.
    wheelAngle = static_cast<float>(indexQuay * 60 - 1800);
    co_await engine::WaitForSeconds{5.0f};
    SoundManager::Instance()->StopSoundUI();
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
    ItemManager::SetTurnDontWatchVideo(0);
    if (GameManager::Instance && UIGameplay::instance) {
        if (UIDoubleGold* doubling = UIGameplay::instance->uiDoubleGold.get()) {
            doubling->isShowSpinEndgame = false;
            doubling->SetTime();
        }
    }
    Grant(indexQuay);
}

// Credits the prize whether or not a reward popup exists, and returns the gold paid, which is 0
// for a crystal or a stone.
int UISpinEndgame::Grant(int sector) {
    UIRewardAll* popup = UIRewardAll::instance.get();
    int gold = 0;
    switch (PrizeOf(typeSpin, sector)) {
        case Prize::Base: gold = baseGold; break;
        case Prize::Double: gold = 2 * baseGold; break;
        case Prize::Triple: gold = 3 * baseGold; break;
        case Prize::Crystal:
            GoldInapp::UpdateCrystal(1, CollectCrystal::SpinEndgame);
            // Raises the count that Spin compares with the crystal limit.
            ItemManager::SetTimeReceiveCrystal(ItemManager::GetTimeReceiveCrystal() + 1);
            if (popup) popup->ShowCrystal(1, false);
            UIRewardAll::Haptic(1);
            break;
        case Prize::EvolveStone: {
            const int ship = EvolveShip(engine::Random::Range(0, 100), ItemManager::combatPower);
            ItemManager::SetEvolveStone(ship, 1);
            // Kinds and amounts are parallel lists of one entry; ship 8 is passed as kind 64.
            if (popup) popup->ShowItem({reward_kind::EvolveStone(ship)}, {1});
            break;
        }
    }
    if (gold > 0) {
        GoldInapp::UpdateGold(gold, CollectGold::SpinEndgame);
        if (popup) popup->ShowGold(gold, false);
        if (PrizeOf(typeSpin, sector) == Prize::Triple) UIRewardAll::Haptic(1);
    }
    // Without a reward popup to claim, the wheel closes itself so the way out goes on.
    if (!popup) {
        ItemManager::isSpiningEndgame = false;
        Hide();
    }
    return gold;
}

// Calls the base Hide directly, with the continuation already taken out of activeEndSpin. The
// continuation runs before the skip time and turn value are written, so it still meets the earlier
// ones.
void UISpinEndgame::ClickSkip() {
    PlayClickSound();
    auto end = std::move(activeEndSpin);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly for the
    // test in Hide.
    activeEndSpin = nullptr;
    BasePopup::Hide([end] {
        if (end) end();
        // The stored time is the end of the skip period, not the moment of the click.
        ItemManager::WriteTimestamp(stored_keys::TIME_SKIP_SPIN,
                                    DateTime::DeviceNow() + TimeSpan::FromWholeSeconds(kTimeSkipSpin));
        ItemManager::SetTurnDontWatchVideo(1);
        AnalysticManager::Instance()->LogEvent("ClickSkipSpinEndGame");
    });
}

// The tick's active state is the setting being toggled. Ticking stores a time kTimeDontShow
// seconds ahead; unticking overwrites it with the present time, which ends the wait at once.
void UISpinEndgame::ClickDontShowAgain() {
    PlayClickSound();
    const DateTime now = DateTime::DeviceNow();
    if (objTick && objTick->activeSelf()) {
        objTick->SetActive(false);
        ItemManager::WriteTimestamp(stored_keys::TIME_SHOW_AGAIN_SPIN, now);
        return;
    }
    if (objTick) objTick->SetActive(true);
    ItemManager::WriteTimestamp(stored_keys::TIME_SHOW_AGAIN_SPIN, now + TimeSpan::FromWholeSeconds(kTimeDontShow));
    AnalysticManager::Instance()->LogEvent("ClickDontShowAgainSpin");
}

void UISpinEndgame::Hide() {
    // The continuation runs once, after the wheel has gone (a skip has taken it already).
    if (activeEndSpin) {
        auto end = std::move(activeEndSpin);
        activeEndSpin = nullptr;
        hideCompletedCallback = [end] { end(); };
    }
    // hideCompletedCallback has to be in place before this call starts the hiding.
    BasePopup::Hide();
}

namespace {

// The after-round wheel: its six prizes round the spin button, skip and don't-show-again under it.
constexpr screenkit::Spot kSpinEndgameLayout[] = {
    {"btnSpin", 0, 100, 260, 260},
    {"Value0", 0, 400, 200, 60},
    {"Value1", 260, 250, 200, 60},
    {"Value2", 260, -50, 200, 60},
    {"Value3", 0, -200, 200, 60},
    {"Value4", -260, -50, 200, 60},
    {"Value5", -260, 250, 200, 60},
    {"btnSkip", 0, -380, 320, 120},
    {"btnDontShowAgain", 0, -530, 520, 90},
    {"btnDontShowAgain/Tick", -220, 0, 60, 60},
};

}  // namespace

void RegisterSpinEndgameTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<UISpinEndgame>([](engine::GameObject& root, UISpinEndgame& p) {
        // The click handlers hold this reference rather than p, so a click after the popup is
        // destroyed does nothing.
        engine::Ref<UISpinEndgame> self(&p);
        p.btnSpin = AddButton(root, "btnSpin", [self] { if (self) self->ClickSpin(); })->gameObject();
        AddButton(root, "btnSkip", [self] { if (self) self->ClickSkip(); });
        auto* box = AddButton(root, "btnDontShowAgain", [self] { if (self) self->ClickDontShowAgain(); });
        p.objTick = AddUiChild(*box->gameObject(), "Tick");
        // Starts unticked, so the first click on the box takes the ticking branch.
        p.objTick->SetActive(false);
        // The index is the prize position SetLayout fills, and the name must match its entry in
        // kSpinEndgameLayout.
        for (int i = 0; i < 6; ++i) p.txtValue[static_cast<size_t>(i)] = AddText(root, "Value" + std::to_string(i));
        screenkit::AddBackdrop(root, "Frame", {0, 0}, {1000, 1300});
        for (const auto& t : p.txtValue) t->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::AddCaption(*box->gameObject(), "Label", "txt_dont_show_again", {420, 80}, 32);
        screenkit::LayOut(root, kSpinEndgameLayout);
        static constexpr screenkit::Spot kBox[] = {{"btnDontShowAgain/Label", 40, 0, 420, 80}};
        screenkit::LayOut(root, kBox);
        screenkit::AddLabel("btn_spin", root, "btnSpin");
        screenkit::AddLabel("txt_skip", root, "btnSkip");
    });
}
