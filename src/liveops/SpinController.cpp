/*
 * Runs the lucky spin popup: it collects spins from gold, the free timer or a video, draws a
 * prize, turns the wheel and pays out. Each way to get a spin adds one to the saved count and then
 * goes through ClickSpin, which takes one off, fixes the winning slot and starts a timed turn that
 * EndRotate finishes and pays. Progress lives in Prefs flags and timestamps, which Show, Update
 * and the home screen's notice dot each read, so a flag changed in one place affects the others.
 * Show must run before a spin, because it loads the count and settles the wheel and the price. The
 * builder near the end creates the widgets those methods use.
 */
#include "liveops/SpinController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/UIChestController.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/SpinNewSpaceShip.h"
#include "liveops/UIDailyQuest.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/RewardedVideo.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/VideoStateAutoCheck.h"

namespace {

namespace k = stored_keys;
namespace rk = reward_kind;

// The upper bounds of the 14 slots' draws (a draw lands on the first bound above it).
constexpr std::array<int, SpinController::kSlots> kNormalBounds = {10, 25, 31, 43, 55, 75, 105, 165, 185, 245, 260, 290, 302, 322};
// Both tables are running totals, so a slot's chance is its bound minus the one before it. Slot 10
// here has 219 - 211 = 8 chances in 349. The bounds must rise, and the last one must equal the
// draw range written out in ClickSpin (322 and 349).
constexpr std::array<int, SpinController::kSlots> kStrongBounds = {12, 42, 66, 90, 105, 117, 147, 187, 211, 219, 239, 269, 309, 349};

// What a slot gives: gold, a crystal, a booster, or a piece of a ship; and how it is shown.
enum class Kind { Gold, Crystal, Piece, Boom, Life, Power, Super, Shield };
// One slot of a wheel. The meaning of amount depends on the kind: for a piece it names the ship
// and the number given is fixed at 1, so code that shows or adds amounts must treat Piece apart.
struct Prize {
    Kind kind;
    int amount;  // gold, items; the ship for a piece
    // The code handed to the reward popup; the picture on the wheel itself is picked by
    // PrizePicture from the kind.
    int shownAs;
    bool haptic = false;
};
// Entry i is slot i + 1 and belongs with bound i of the same wheel, so reordering one table
// without the other changes the odds. The 10000 gold at index 2 owns draws 25 to 30, which is 6
// chances in 322.
constexpr std::array<Prize, SpinController::kSlots> kNormal = {{
    {Kind::Piece, 8, rk::NumSpace(8)}, {Kind::Boom, 1, rk::ITEM_MISSILE}, {Kind::Gold, 10000, rk::GOLD, true},
    {Kind::Life, 1, rk::ITEM_LIFE},    {Kind::Piece, 7, rk::NumSpace(7)}, {Kind::Gold, 3000, rk::GOLD},
    {Kind::Piece, 4, rk::NumSpace(4)}, {Kind::Power, 1, rk::ITEM_POWER},  {Kind::Piece, 5, rk::NumSpace(5)},
    {Kind::Gold, 1000, rk::GOLD},      {Kind::Piece, 6, rk::NumSpace(6)}, {Kind::Super, 1, rk::ITEM_SUPER},
    {Kind::Gold, 5000, rk::GOLD},      {Kind::Shield, 1, rk::ITEM_SHIELD},
}};
// The strong wheel shows its bomb as the bomb; the normal wheel's art shows it as the missile.
constexpr std::array<Prize, SpinController::kSlots> kStrong = {{
    {Kind::Piece, 10, rk::NumSpace(10), true}, {Kind::Boom, 1, rk::ITEM_BOMB},      {Kind::Gold, 5000, rk::GOLD},
    {Kind::Life, 1, rk::ITEM_LIFE},            {Kind::Piece, 9, rk::NumSpace(9)},   {Kind::Gold, 10000, rk::GOLD, true},
    {Kind::Piece, 6, rk::NumSpace(6)},         {Kind::Power, 3, rk::ITEM_POWER},    {Kind::Piece, 7, rk::NumSpace(7)},
    {Kind::Crystal, 1, rk::CRYSTAL, true},     {Kind::Piece, 8, rk::NumSpace(8)},   {Kind::Super, 2, rk::ITEM_SUPER},
    {Kind::Gold, 3000, rk::GOLD},              {Kind::Shield, 1, rk::ITEM_SHIELD},
}};

// The gold price of a spin: {strong wheel, VIP 5 or more}.
int Price(bool strong, int vip) {
    if (strong) return vip >= 5 ? 4000 : 6000;
    return vip >= 5 ? 2000 : 3000;
}

// A chest is ready when at least one is held and its stored time has come; a time equal to now
// already counts.
bool ChestReady(const char* key, int held) {
    const DateTime now = ItemManager::Now();
    return held >= 1 && ItemManager::ReadTimestamp(key, now) <= now;
}

// Names the video's origin for the analytics events. It reads SPIN_OFFLINE_AVAILABLE at the moment
// of the call, so an event has to be logged before that flag is changed.
const char* SpinVideoPlace() { return engine::Prefs::GetInt(k::SPIN_OFFLINE_AVAILABLE, 0) != 0 ? "FreeSpinOffline" : "FreeSpin"; }

void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

// The live ItemManager has the say while it exists; the saved value stands in for it otherwise.
int SecFreeSpin() {
    ItemManager* items = ItemManager::Existing();
    return items ? items->secFreeSpin : engine::Prefs::GetInt(k::SEC_FREE_SPIN_NEW2, 0);
}

// Writes both places SecFreeSpin can read from, so the wait is the same whether or not an
// ItemManager exists.
void SetSecFreeSpin(int seconds) {
    if (ItemManager* items = ItemManager::Existing()) items->secFreeSpin = seconds;
    engine::Prefs::SetInt(k::SEC_FREE_SPIN_NEW2, seconds);
}

}  // namespace

// Finds the first bound greater than r, so a draw equal to a bound belongs to the next slot. On
// the normal wheel 9 gives slot 1, 10 gives slot 2 and 321 gives slot 14. The result counts from
// 1, while the tables count from 0.
int SpinController::Slot(bool strong, int r) {
    const auto& bounds = strong ? kStrongBounds : kNormalBounds;
    for (int i = 0; i < kSlots; ++i) {
        if (bounds[static_cast<size_t>(i)] > r) return i + 1;
    }
    // Reached only when r is at or past the last bound; such a draw counts as the last slot.
    return kSlots;
}

int SpinController::FreeSpinSeconds(int vip) { return vip >= 2 ? 1800 : 3600; }

// Minutes are padded below 600 seconds and seconds below 10. There is no hour part: 599 gives
// "09:59" and 3600 gives "60:00".
std::string SpinController::CountdownText(int seconds) {
    const int minutes = seconds / 60, rest = seconds % 60;
    return (seconds < 600 ? "0" : "") + std::to_string(minutes) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

// Static, with the wheel and slot passed in, so the doubled prize can be paid from a video
// callback without touching the popup. The profile is credited whether or not a reward popup
// exists to show it.
void SpinController::Grant(bool strong, int slot, bool isX2) {
    if (slot < 1 || slot > kSlots) return;
    const Prize& p = (strong ? kStrong : kNormal)[static_cast<size_t>(slot - 1)];
    UIRewardAll* popup = UIRewardAll::instance.get();
    switch (p.kind) {
        case Kind::Gold:
            // isX2 changes only the source recorded for gold and crystals; the amount is the same,
            // since the second payment is what doubles the prize.
            GoldInapp::UpdateGold(p.amount, isX2 ? CollectGold::SpinX2 : CollectGold::Spin);
            if (popup) popup->ShowGold(p.amount, false);
            break;
        case Kind::Crystal:
            GoldInapp::UpdateCrystal(p.amount, isX2 ? CollectCrystal::SpinX2 : CollectCrystal::Spin);
            if (popup) popup->ShowCrystal(p.amount, false);
            break;
        case Kind::Piece:
            // Here amount is the ship's number and the 1 is how many pieces are added.
            ItemManager::AddNumSpaceShip(p.amount, 1);
            if (popup) popup->ShowItem({p.shownAs}, {1});
            break;
        default: {
            // The order must follow Kind from Boom onward, because the kind's distance from Boom
            // is the index. Power is 5 and Boom is 3, so index 2 picks numPower. A new booster
            // kind needs an entry here, in the same position, and a case in the switch below.
            int* counts[] = {&ItemManager::numBoom, &ItemManager::numLife, &ItemManager::numPower, &ItemManager::numSuper,
                             &ItemManager::numShield};
            const int which = static_cast<int>(p.kind) - static_cast<int>(Kind::Boom);
            *counts[which] += p.amount;
            // The counter is raised first, so the matching update call runs with the new number in
            // place.
            switch (p.kind) {
                case Kind::Boom: ItemManager::UpdateNumBoom(false); break;
                case Kind::Life: ItemManager::UpdateNumLife(false); break;
                case Kind::Power: ItemManager::UpdateNumPower(false); break;
                case Kind::Super: ItemManager::UpdateNumSuper(false); break;
                default: ItemManager::UpdateNumShield(false); break;
            }
            if (popup) popup->ShowItem({p.shownAs}, {p.amount});
            break;
        }
    }
    if (p.haptic) UIRewardAll::Haptic(1);
}

void SpinController::Show() {
    // A one-time request: it is cleared on reading, so the next opening is not sent to the chest
    // tab by the same request.
    if (DailyQuestManager::isGoChest) {
        DailyQuestManager::isGoChest = false;
        chestTab = true;
    }
    // These two flags and the avatar are switched back in OnDestroy.
    ItemManager::isHome = false;
    ItemManager::isSpinChest = true;
    if (HomeController* home = HomeController::Existing()) home->CheckShowAvatar(false);
    // Read from storage rather than kept from before, because a video that ends after the popup is
    // gone adds its spin only to the saved count.
    numSpin = engine::Prefs::GetInt(k::NUM_SPIN, 0);
    RefreshCount();
    if (SecFreeSpin() < 1) engine::Prefs::SetInt(k::CHECK_FREE_NEW, 1);
    const DateTime now = ItemManager::Now();
    // The video spin has three cases. While an offline wait is on, the stored end time decides;
    // with no wait but a claim on record the button stays off; otherwise it is offered.
    if (engine::Prefs::GetInt(k::CHECK_OFFLINE_SPIN, 0) == 1) {
        if (ItemManager::ReadTimestamp(k::TIME_OFFLINE_FREE, now) <= now) {
            // The wait is over: the claim is dropped so ClickVideoAds accepts a click again, and
            // the available flag makes its events count as offline spins until the next video is
            // watched.
            engine::Prefs::SetInt(k::CLAIM_VIDEO_NEW, 0);
            engine::Prefs::SetInt(k::SPIN_OFFLINE_AVAILABLE, 1);
            engine::Prefs::SetInt(k::CHECK_OFFLINE_SPIN, 0);
            RefreshVideoButton(true);
            AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", "FreeSpinOffline"}});
        } else {
            RefreshVideoButton(false);
        }
    } else if (engine::Prefs::GetInt(k::CLAIM_VIDEO_NEW, 0) != 0) {
        RefreshVideoButton(false);
    } else {
        RefreshVideoButton(true);
        AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", SpinVideoPlace()}});
    }
    const bool freeReady = engine::Prefs::GetInt(k::CHECK_FREE_NEW, 1) == 1;
    SetShown(objTime, !freeReady);
    SetShown(notiFree, freeReady);
    // Strictly greater, so exactly 200000 still gets the normal wheel. The choice is kept in a
    // field, so the odds, the prizes and the wheel shown stay in step even if combat power changes
    // while the popup is open.
    strongWheel = ItemManager::combatPower > kStrongCombatPower;
    SetShown(wheelNormal, !strongWheel);
    SetShown(wheelStrong, strongWheel);
    // Kept until the next Show, so the price charged in ClickGold is the one written on the
    // button.
    costSpin = Price(strongWheel, ItemManager::vip);
    if (engine::Text* t = txtGoldCost.get()) t->SetText(GoldInapp::FormatBalance(costSpin));
    if (chestTab) ClickTabChest();
    BasePopup::Show(nullptr, true, nullptr);
}

// Besides this popup's own turn, the home screen's flag blocks too, so input waits whenever that
// flag is up.
bool SpinController::Busy() const {
    if (spinning) return true;
    HomeController* home = HomeController::Existing();
    return home && home->isSpinning;
}

void SpinController::RefreshCount() {
    if (engine::Text* t = txtNumSpin.get()) t->SetText("x" + std::to_string(numSpin));
}

// The button and its dot change together, so the dot shows exactly when the button can be pressed.
void SpinController::RefreshVideoButton(bool enabled) {
    if (engine::Button* b = btnVideoAds.get()) b->SetInteractable(enabled);
    SetShown(notiFreeVideo, enabled);
}

// Saves the count at once, so a spin already paid for is kept if the turn that should follow does
// not start.
void SpinController::AddSpin() {
    ++numSpin;
    engine::Prefs::SetInt(k::NUM_SPIN, numSpin);
    RefreshCount();
}

// Buys one spin and uses it straight away: with 2 held, the count goes to 3 and ClickSpin brings
// it back to 2.
void SpinController::ClickGold() {
    // Checked before any gold is taken; otherwise the player would pay during a turn and ClickSpin
    // would refuse to start another.
    if (Busy()) return;
    PlayClickSound();
    if (!GoldInapp::CheckGold(costSpin)) {
        if (auto* buy = UIDialogBuyItem::Instance()) buy->CallShowGoldEnough(costSpin);
        return;
    }
    GoldInapp::UpdateGold(-costSpin, SpendGold::Spin);
    AddSpin();
    ClickSpin();
}

void SpinController::ClickFree() {
    if (Busy()) return;
    PlayClickSound();
    // The wait is tested directly, so a click during the countdown gives nothing even though the
    // button can still be pressed.
    if (SecFreeSpin() > 0) return;
    // The next wait starts when the free spin is taken, not when the wheel stops.
    SetSecFreeSpin(FreeSpinSeconds(ItemManager::vip));
    // Tells Update to show the countdown and to bring the free spin back when it runs out.
    engine::Prefs::SetInt(k::IS_COUNT_SPIN, 1);
    AddSpin();
    engine::Prefs::SetInt(k::CHECK_FREE_NEW, 0);
    SetShown(objTime, true);
    SetShown(notiFree, false);
    // Must be set before ClickSpin: if the popup is not active, ClickSpin runs EndRotate at once,
    // and that reads and clears this flag.
    isSpinByFree = true;
    ClickSpin();
}

void SpinController::ClickVideoAds() {
    if (Busy()) return;
    if (engine::Prefs::GetInt(k::CLAIM_VIDEO_NEW, 0) != 0) return;
    ItemManager::SetCountClickVideoReward();
    AnalysticManager::Instance()->LogEvent("Video_Popup_Click", {{"Where", SpinVideoPlace()}});
    // The video can outlast the popup, so the callback holds a Ref and looks it up again before
    // using the popup.
    engine::Ref<SpinController> self(this);
    // The spin is won only for a watched video; without one nothing is added.
    RewardedVideo::Request([self] {
        // The next offline video spin is timed from the moment the video was watched, not from the
        // click.
        const DateTime now = ItemManager::Now();
        ItemManager::WriteTimestamp(k::TIME_OFFLINE_FREE, now + TimeSpan::FromWholeSeconds(ItemManager::time_offline_free_spin));
        engine::Prefs::SetInt(k::CHECK_OFFLINE_SPIN, 1);
        // Logged before the available flag is cleared on the next line, since SpinVideoPlace reads
        // that flag.
        AnalysticManager::Instance()->LogEvent("Video_Watched", {{"Where", SpinVideoPlace()}});
        engine::Prefs::SetInt(k::SPIN_OFFLINE_AVAILABLE, 0);
        engine::Prefs::SetInt(k::CLAIM_VIDEO_NEW, 1);
        ItemManager::SetDailyVideoWatched(1);
        SpinController* s = self.get();
        if (!s) {
            // With the popup gone there is nothing to turn, so the spin goes to the saved count
            // and Show picks it up later.
            engine::Prefs::AddInt(k::NUM_SPIN, 1);
            return;
        }
        s->RefreshVideoButton(false);
        s->AddSpin();
        // If a turn is running at this point, ClickSpin returns early and the added spin stays in
        // the count for later.
        s->ClickSpin();
    });
}

// The common end of every way to spin, and also the handler of the button in the wheel's middle,
// which uses a spin already held.
void SpinController::ClickSpin() {
    PlayClickSound();
    if (Busy()) return;
    if (numSpin < 1) {
        if (auto* d = DialogConfirm::Instance()) {
            d->Show(screenkit::Localize(std::string_view("msg_out_of_turn")));
        }
        return;
    }
    AchivermentManager::timesRollLuckySpin += 1;
    AchivermentManager::UpdateData();
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_SPIN);
    // Saved before the turn starts, so quitting while the wheel moves does not give the spin back.
    --numSpin;
    engine::Prefs::SetInt(k::NUM_SPIN, numSpin);
    RefreshCount();
    if (btnSpin) btnSpin->gameObject()->SetActive(false);
    // The slot is drawn, and the spin used, before the wheel turns: leaving the screen while it
    // turns still pays the slot (below).
    indexQuay = Slot(strongWheel, engine::Random::Range(0, strongWheel ? 349 : 322));
    // The target angle is the slot's place on the rim less four or five whole turns; 25.714 is
    // about 360 / 14. Slot 3 with four turns gives 2 * 25.714 - 1440 = -1388.572, which comes to
    // rest at 51.428 degrees and brings the third prize to the top. The step must match the one in
    // AddWheel.
    const int turns = engine::Random::Range(4, 6);
    wheelAngle = static_cast<float>(indexQuay - 1) * 25.714f - 360.0f * static_cast<float>(turns);
    spinning = true;
    turnElapsed = 0.0f;
    // The start angle is cut to less than one turn from zero. The highest target is about -1105.7,
    // so the wheel runs the same way for several turns wherever the last spin left it.
    if (engine::GameObject* wheel = (strongWheel ? wheelStrong : wheelNormal).get())
        wheelFrom = std::fmod(wheel->transform()->localEulerAngles().z, 360.0f);
    if (HomeController* home = HomeController::Existing()) home->isSpinning = true;
    // A coroutine needs an active component, so an inactive popup settles the spin immediately.
    if (isActiveAndEnabled()) StartCoroutine(Turn());
    else EndRotate();
}

// This wait decides when the prize is paid; the animation in Update only draws the turn and does
// not trigger the payment.
engine::Routine SpinController::Turn() {
    co_await engine::WaitForSeconds{kTurnSeconds};
    EndRotate();
}

// Reached from the timer, from ClickSpin when the popup is inactive, and from OnDestroy.
void SpinController::EndRotate() {
    // Clearing spinning on the way in makes a second call for the same turn do nothing, so a slot
    // is paid once.
    if (!spinning) return;
    spinning = false;
    DailyQuestManager::UpdateData(1, TypeDailyQuest::OTHER, 30);
    if (HomeController* home = HomeController::Existing()) home->isSpinning = false;
    AnalysticManager::Instance()->LogEvent("Spin", {{"Type", std::to_string(indexQuay)}});
    SoundManager::Instance()->StopSoundUI();
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILYTASK_SUCCESS);
    Grant(strongWheel, indexQuay, false);
    // The second helping is offered only after a free spin, below VIP 1, and by chance: with a
    // rate of 30, the draws 0 to 29 out of 100 pass. The first prize has already been paid by
    // then, so declining loses nothing.
    if (isSpinByFree && DecodeData::Get(GAMESTATE::VIP, 0) < 1 &&
        engine::Random::Range(0, 100) < ItemManager::rate_Spin_X2Reward) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) {
            // Copied by value because the callback may run after the popup is gone or after a
            // later spin has changed indexQuay.
            const bool strong = strongWheel;
            const int slot = indexQuay;
            popup->ShowVideoX2(
                [strong, slot] {
                    ItemManager::SetDailyVideoWatched(1);
                    AnalysticManager::Instance()->LogEvent("Video_Watched", {{"Where", "X2Spin"}});
                    Grant(strong, slot, true);
                },
                "X2Spin", true);
        }
    }
    // Cleared whether or not the offer was made, so a following gold or video spin is not taken
    // for a free one.
    isSpinByFree = false;
    if (btnSpin) btnSpin->gameObject()->SetActive(true);
}

void SpinController::Update() {
    if (spinning) {
        // Over the turn's five seconds the wheel slows to a stop on the won slot (ease-out quintic).
        turnElapsed += engine::Time::unscaledDeltaTime();
        // Held at 1 so a late frame cannot carry the wheel past its target. After one second t is
        // 0.2 and eased is 1 - 0.8^5, about 0.67, so two thirds of the way is covered in the first
        // fifth of the time.
        const float t = std::min(turnElapsed / kTurnSeconds, 1.0f);
        const float eased = 1.0f - std::pow(1.0f - t, 5.0f);
        if (engine::GameObject* wheel = (strongWheel ? wheelStrong : wheelNormal).get()) {
            const float angle = wheelFrom + (wheelAngle - wheelFrom) * eased;
            wheel->transform()->SetLocalEulerAngles({0, 0, angle});
            // The prizes ride round the rim upright, so their amounts stay readable.
            for (engine::Transform* slot : wheel->transform()->children()) slot->SetLocalEulerAngles({0, 0, -angle});
        }
    }
    // Checked each frame whichever tab is shown, so the chest tab's dot follows the timers while
    // the popup is open.
    SetShown(noticeChest, ChestReady(k::COUNT_DOWN_NORMAL_CHEST, ItemManager::GetNormalChest()) ||
                              ChestReady(k::COUNT_DOWN_EPIC_CHEST, ItemManager::GetEpicChest()));
    // Everything below belongs to the free-spin wait and is skipped unless ClickFree has started
    // one.
    if (engine::Prefs::GetInt(k::IS_COUNT_SPIN, 0) != 1) return;
    const int sec = SecFreeSpin();
    if (sec < 1) {
        SetShown(objTime, false);
        engine::Prefs::SetInt(k::CHECK_FREE_NEW, 1);
        SetShown(notiFree, true);
        // The end of the free-spin wait also clears the video claim, so both ways to spin come
        // back together.
        engine::Prefs::SetInt(k::CLAIM_VIDEO_NEW, 0);
        RefreshVideoButton(true);
        AnalysticManager::Instance()->LogEvent("Video_Popup_Show", {{"Where", SpinVideoPlace()}});
        // Ends the counting, so this block and its analytics event run once per wait rather than
        // every frame.
        engine::Prefs::SetInt(k::IS_COUNT_SPIN, 0);
        return;
    }
    if (engine::Text* t = coutDownFree.get()) t->SetText(CountdownText(sec));
}

// Refuses during a turn, so the player sees the result before the popup can be closed by its
// button.
void SpinController::ClickClose() {
    if (Busy()) return;
    PlayClickSound();
    Hide();
}

// chestTab is remembered, and Show uses it to choose the tab if this popup is opened again.
void SpinController::ClickTabSpin() {
    PlayClickSound();
    chestTab = false;
    SetShown(panelSpin, true);
    SetShown(panelChest, false);
}

void SpinController::ClickTabChest() {
    // Switching would hide the panel with the turning wheel, so it waits for the turn to end.
    if (Busy()) return;
    PlayClickSound();
    chestTab = true;
    SetShown(panelSpin, false);
    SetShown(panelChest, true);
}

// isStaySpin on the home screen is held up for as long as the panel is open; CloseAbout lowers it.
void SpinController::OpenAbout() {
    if (Busy()) return;
    SetShown(aboutPanel, true);
    if (HomeController* home = HomeController::Existing()) home->isStaySpin = true;
}

void SpinController::CloseAbout() {
    SetShown(aboutPanel, false);
    if (HomeController* home = HomeController::Existing()) home->isStaySpin = false;
}

void SpinController::OnDestroy() {
    // A turn cut short by the scene ending still pays its slot: the spin was already spent.
    if (spinning) EndRotate();
    // Undoes what Show set. This comes after EndRotate, so the prize is paid while the spin
    // screen's flags still stand.
    ItemManager::isSpinChest = false;
    ItemManager::isHome = true;
    if (HomeController* home = HomeController::Existing()) {
        // Cleared even when no turn was running here, so the shared flag does not stay up once the
        // popup is gone.
        home->isSpinning = false;
        home->CheckShowAvatar(true);
    }
    if (ItemManager::isShowDailyQuest) {
        if (UIDailyQuest* quest = UIDailyQuest::instance.get()) quest->SetInfoVideoReward();
    }
}

namespace {

// The lucky spin: close and the two tabs at the top; the wheel with its three ways to spin under
// it; the chest tab's two chests side by side over the ship wheel.
constexpr screenkit::Spot kSpinLayout[] = {
    {"BtnClose", 450, 820, 120, 120},
    {"btnTabSpin", -200, 690, 360, 110},
    {"btnTabChest", 200, 690, 360, 110},
    {"btnTabChest/Noti", 160, 40, 40, 40},
    {"PanelSpin", 0, -60, 1000, 1400},
    {"PanelSpin/btnAbout", 430, 620, 100, 100},
    {"PanelSpin/Wheel", 0, 230, 700, 700},
    {"PanelSpin/btnSpin", 0, 230, 300, 150},
    {"PanelSpin/TxtNumSpin", 0, -170, 700, 70},
    {"PanelSpin/btnFreeSpin", -330, -320, 300, 140},
    {"PanelSpin/btnFreeSpin/Noti", 130, 55, 40, 40},
    {"PanelSpin/btnGoldSpin", 0, -320, 300, 140},
    {"PanelSpin/btnGoldSpin/TxtCost", 0, -35, 260, 60},
    {"PanelSpin/btnVideoAds", 330, -320, 300, 140},
    {"PanelSpin/btnVideoAds/Noti", 130, 55, 40, 40},
    {"PanelSpin/Time", -330, -430, 320, 60},
    {"PanelSpin/Time/TxtTime", 0, 0, 320, 60},
    {"About", 0, 0, 900, 1000},
    {"About/btnCloseAbout", 380, 430, 110, 110},
    {"PanelChest", 0, -60, 1000, 1400},
    {"PanelChest/Chests", 0, 230, 1000, 860},
    {"PanelChest/Chests/TxtPiece", -80, 390, 560, 60},
    {"PanelChest/Chests/BtnDetail", 260, 390, 80, 80},
    {"PanelChest/Chests/Normal", -250, 20, 480, 640},
    {"PanelChest/Chests/Normal/BtnAbout", 190, 270, 80, 80},
    {"PanelChest/Chests/Normal/BtnOpen", 0, 110, 300, 300},
    {"PanelChest/Chests/Normal/Noti", 140, 250, 40, 40},
    {"PanelChest/Chests/Normal/TxtNumber", 0, -80, 440, 60},
    {"PanelChest/Chests/Normal/Time", 0, -150, 440, 60},
    {"PanelChest/Chests/Normal/Time/TxtTime", 0, 0, 440, 60},
    {"PanelChest/Chests/Normal/BtnBuy", 0, -250, 300, 100},
    {"PanelChest/Chests/AboutNormal", 0, 20, 960, 700},
    {"PanelChest/Chests/AboutNormal/BtnClose", 410, 290, 110, 110},
    {"PanelChest/Chests/DialogNormal", 0, 40, 960, 560},
    screenkit::Grid("PanelChest/Chests/DialogNormal/Item{}", -360, 60, 130, 130, UIChestController::kNormalCells,
                    UIChestController::kNormalCells, 240, 0, 1),
    screenkit::Rows("PanelChest/Chests/DialogNormal/Item{}/Border", 0, 0, 130, 130, UIChestController::kNormalCells, 0,
                    1),
    screenkit::Rows("PanelChest/Chests/DialogNormal/Item{}/Item", 0, 0, 110, 110, UIChestController::kNormalCells, 0,
                    1),
    screenkit::Rows("PanelChest/Chests/DialogNormal/Item{}/TxtNumber", 0, -90, 140, 50, UIChestController::kNormalCells,
                    0, 1),
    {"PanelChest/Chests/Epic", 250, 20, 480, 640},
    {"PanelChest/Chests/Epic/BtnAbout", 190, 270, 80, 80},
    {"PanelChest/Chests/Epic/BtnOpen", 0, 110, 300, 300},
    {"PanelChest/Chests/Epic/Noti", 140, 250, 40, 40},
    {"PanelChest/Chests/Epic/TxtNumber", 0, -80, 440, 60},
    {"PanelChest/Chests/Epic/Time", 0, -150, 440, 60},
    {"PanelChest/Chests/Epic/Time/TxtTime", 0, 0, 440, 60},
    {"PanelChest/Chests/Epic/BtnBuy", 0, -250, 300, 100},
    {"PanelChest/Chests/AboutEpic", 0, 20, 960, 700},
    {"PanelChest/Chests/AboutEpic/BtnClose", 410, 290, 110, 110},
    {"PanelChest/Chests/DialogEpic", 0, 40, 960, 560},
    screenkit::Grid("PanelChest/Chests/DialogEpic/Item{}", -400, 60, 130, 130, UIChestController::kEpicCells,
                    UIChestController::kEpicCells, 160, 0, 1),
    screenkit::Rows("PanelChest/Chests/DialogEpic/Item{}/Border", 0, 0, 130, 130, UIChestController::kEpicCells, 0, 1),
    screenkit::Rows("PanelChest/Chests/DialogEpic/Item{}/Item", 0, 0, 110, 110, UIChestController::kEpicCells, 0, 1),
    screenkit::Rows("PanelChest/Chests/DialogEpic/Item{}/TxtNumber", 0, -90, 140, 50, UIChestController::kEpicCells, 0,
                    1),
    {"PanelChest/Chests/BtnCloseItem", 0, -200, 300, 100},
    {"PanelChest/Chests/BtnNotiMe", 0, -385, 420, 90},
    {"PanelChest/SpinNewSpaceShip", 0, -530, 1000, 420},
    {"PanelChest/SpinNewSpaceShip/Wheel", -280, 0, 360, 360},
    {"PanelChest/SpinNewSpaceShip/PercentSpin", -280, 0, 360, 360},
    {"PanelChest/SpinNewSpaceShip/CoutSpin", 230, 130, 440, 60},
    {"PanelChest/SpinNewSpaceShip/CoutCrystal", 230, 60, 440, 60},
    {"PanelChest/SpinNewSpaceShip/ChanceGift", 230, -10, 440, 60},
    {"PanelChest/SpinNewSpaceShip/AddSpin", 230, -120, 260, 100},
    {"PanelChest/SpinNewSpaceShip/GiftSpin", 0, 0, 1000, 420},
    {"PanelChest/SpinNewSpaceShip/GiftSpin/TxtGift", 0, 60, 900, 80},
    {"PanelChest/SpinNewSpaceShip/GiftSpin/BtnOk", 0, -100, 260, 110},
};

}  // namespace

namespace {

// Chosen by kind, with the ship's number added for a piece: amount 8 gives "IconShip8". The final
// return covers a value outside the enum.
std::string PrizePicture(const Prize& p) {
    switch (p.kind) {
        case Kind::Gold: return "IconGold";
        case Kind::Crystal: return "IconCrystal";
        case Kind::Piece: return "IconShip" + std::to_string(p.amount);
        case Kind::Boom: return "IconLucky4";
        case Kind::Life: return "IconHeart";
        case Kind::Power: return "IconLucky0";
        case Kind::Super: return "IconLucky2";
        case Kind::Shield: return "IconLucky5";
    }
    return "IconGold";
}

// The wheel's fourteen prizes round its rim, slot 1 at the top and on clockwise, as the wheel's
// angle counts them; a ship's piece shows the ship it builds.
engine::GameObject* AddWheel(engine::GameObject& parent, const char* name, const std::array<Prize, SpinController::kSlots>& prizes) {
    engine::GameObject* wheel = VASKPlugins::AddUiChild(parent, name, {700, 700});
    for (size_t i = 0; i < prizes.size(); ++i) {
        const Prize& prize = prizes[i];
        // The slots are direct children of the wheel because Update turns each child back by the
        // wheel's angle; anything else added directly under the wheel would be turned back as
        // well.
        engine::GameObject* slot = VASKPlugins::AddUiChild(*wheel, "Slot" + std::to_string(i + 1), {120, 110});
        // Slot 1 sits at 90 degrees and each next one 25.714 degrees further clockwise. Slot 2 is
        // at 64.286 degrees, which on a radius of 270 puts it near (117, 243).
        const float angle = (90.0f - 25.714f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        screenkit::Place(slot, {270.0f * std::cos(angle), 270.0f * std::sin(angle)}, {120, 110});
        screenkit::Place(screenkit::AddPicture(*slot, "Picture", PrizePicture(prize), {60, 60})->gameObject(), {0, 20}, {60, 60});
        engine::Text* amount = VASKPlugins::AddText(*slot, "Amount", {120, 40});
        amount->SetFontSize(24);
        amount->SetAlignment(engine::TextAnchor::MiddleCenter);
        // A piece shows "1", since its amount is the ship's number and not a quantity.
        amount->SetText(prize.kind == Kind::Piece ? "1" : GoldInapp::FormatBalance(prize.amount));
        screenkit::Place(amount->gameObject(), {0, -34}, {120, 40});
    }
    screenkit::Place(wheel, {0, 0}, {700, 700});
    return wheel;
}

}  // namespace

void RegisterSpinTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // The builder only creates and wires the widgets; counts, price, wheel choice and dots are
    // filled in by Show.
    VASKPlugins::RegisterPopupTemplate<SpinController>([](engine::GameObject& root, SpinController& p) {
        // The button handlers capture this Ref and test it, so a click arriving after the popup is
        // gone does nothing.
        engine::Ref<SpinController> self(&p);
        p.panelSpin = AddUiChild(root, "PanelSpin", {800, 1000});
        p.panelChest = AddUiChild(root, "PanelChest", {800, 1000});
        p.panelChest->SetActive(false);
        auto& spin = *p.panelSpin;
        // The wheel stands behind the spin button in its middle: the button hides while the
        // wheel turns, the wheel stays in sight.
        engine::GameObject* wheels = AddUiChild(spin, "Wheel", {700, 700});
        screenkit::AddPanelLook(*wheels);
        p.wheelNormal = AddWheel(*wheels, "WheelNormal", kNormal);
        p.wheelStrong = AddWheel(*wheels, "WheelStrong", kStrong);
        // Both wheels are built in the same place, and Show decides which one is seen, so a player
        // who crosses the power limit needs no rebuild.
        p.wheelStrong->SetActive(false);
        p.btnSpin = AddButton(spin, "btnSpin", [self] { if (self) self->ClickSpin(); });
        p.btnGoldSpin = AddButton(spin, "btnGoldSpin", [self] { if (self) self->ClickGold(); });
        p.txtGoldCost = AddText(*p.btnGoldSpin->gameObject(), "TxtCost");
        p.btnFreeSpin = AddButton(spin, "btnFreeSpin", [self] { if (self) self->ClickFree(); });
        p.notiFree = AddUiChild(*p.btnFreeSpin->gameObject(), "Noti");
        p.objTime = AddUiChild(spin, "Time");
        p.coutDownFree = AddText(*p.objTime, "TxtTime");
        p.btnVideoAds = AddButton(spin, "btnVideoAds", [self] { if (self) self->ClickVideoAds(); });
        VideoStateAutoCheck::AddTo(*p.btnVideoAds, VideoPlace::Spin);
        p.notiFreeVideo = AddUiChild(*p.btnVideoAds->gameObject(), "Noti");
        p.txtNumSpin = AddText(spin, "TxtNumSpin");
        AddButton(spin, "btnAbout", [self] { if (self) self->OpenAbout(); });
        p.btnClose = AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        AddButton(root, "btnTabSpin", [self] { if (self) self->ClickTabSpin(); });
        auto* tabChest = AddButton(root, "btnTabChest", [self] { if (self) self->ClickTabChest(); });
        p.noticeChest = AddUiChild(*tabChest->gameObject(), "Noti");
        p.aboutPanel = AddUiChild(root, "About", {800, 800});
        p.aboutPanel->SetActive(false);
        AddButton(*p.aboutPanel, "btnCloseAbout", [self] { if (self) self->CloseAbout(); });
        // The ship-8 wheel sits on the chest tab, where pieces are won.
        p.shipWheel = BuildShipWheel(*p.panelChest);
        hangar::BuildChestScreen(*p.panelChest);
        // Comes after the ship wheel and the chest screen are built, because the layout table
        // addresses their widgets by path too. A widget renamed above needs the same change in the
        // table.
        screenkit::LayOut(root, kSpinLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 0}, {1070, 1900});
        // The tabs, the ways to spin and the spin itself say what they do.
        static constexpr std::pair<const char*, const char*> kCaptions[] = {
            {"btn_spin", "btnTabSpin"}, {"txt_spin_tab_chests", "btnTabChest"}, {"txt_spin_rules", "PanelSpin/btnAbout"},
        };
        // These paths must also match the widget names given above.
        for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, root, path);
        screenkit::AddCaption(*p.btnSpin->gameObject(), "Label", "btn_spin", {260, 90}, 44);
        screenkit::Place(screenkit::AddCaption(*p.btnFreeSpin->gameObject(), "Label", "btn_free", {280, 60}, 34)->gameObject(), {0, 0},
                           {280, 60});
        // A spin for gold: its price under the word.
        screenkit::Place(screenkit::AddCaption(*p.btnGoldSpin->gameObject(), "Label", "btn_spin", {280, 60}, 34)->gameObject(), {0, 25},
                           {280, 60});
        p.txtGoldCost->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.txtGoldCost->SetFontSize(30);
        screenkit::Place(screenkit::AddCaption(*p.btnVideoAds->gameObject(), "Label", "btn_watch", {280, 60}, 34)->gameObject(),
                           {0, 0}, {280, 60});
        p.txtNumSpin->SetAlignment(engine::TextAnchor::MiddleCenter);
        // The spins held, beside the spin's picture.
        screenkit::Place(screenkit::AddPicture(*p.txtNumSpin->gameObject(), "Icon", "IconSpin", {56, 56})->gameObject(), {-70, 0},
                         {56, 56});
        p.coutDownFree->SetAlignment(engine::TextAnchor::MiddleCenter);
    });
}

// The offline part is a latch: once the wait has been seen to end, isShowNoti stays true and keeps
// the dot on until CHECK_OFFLINE_SPIN is no longer 1, which happens when Show handles the finished
// wait.
bool TimeDelaySpin::Ready() {
    if (engine::Prefs::GetInt(k::CHECK_OFFLINE_SPIN, 0) == 1) {
        const DateTime now = ItemManager::Now();
        if (ItemManager::ReadTimestamp(k::TIME_OFFLINE_FREE, now) <= now) isShowNoti = true;
        if (isShowNoti) return true;
    } else {
        // No offline wait is on, so the latch is reset and the next wait has to run out before it
        // lights the dot.
        isShowNoti = false;
    }
    // Any one of these is enough. They work without the popup, since they read ItemManager and the
    // saved values rather than the controller.
    return ChestReady(k::COUNT_DOWN_NORMAL_CHEST, ItemManager::GetNormalChest()) ||
           ChestReady(k::COUNT_DOWN_EPIC_CHEST, ItemManager::GetEpicChest()) || SecFreeSpin() < 1 ||
           engine::Prefs::GetInt(k::CLAIM_VIDEO_NEW, 0) == 0;
}

// untilCheck starts at zero, so the first frame checks at once and the dot is right from the
// start. Unscaled time keeps the checks going while game time is slowed or paused.
void TimeDelaySpin::Update() {
    untilCheck -= engine::Time::unscaledDeltaTime();
    if (untilCheck > 0.0f) return;
    untilCheck = kCheckSeconds;
    const bool shown = Ready();
    if (engine::GameObject* n = noti.get()) {
        // The object is touched only when its state differs, so an unchanged result does not
        // switch it again twice a second.
        if (n->activeSelf() != shown) n->SetActive(shown);
    }
}
