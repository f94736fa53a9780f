/*
 * Fills the daily-quest panel from DailyQuestManager's slots, the quest table and ItemManager's
 * reward lists, and pays what the player claims. Start makes sure quests exist, loads the reward
 * values and then fills the rows. The click handlers read the claim states afresh instead of
 * relying on how a button looks. A claimed row raises CountQuestDone, which lets CheckComplete
 * open the milestone buttons. Quest, milestone and video claims store their mark before paying,
 * and that order must stay. An unfinished row leads through GoToScene, which tries two tables and
 * then a switch.
 */
#include "liveops/UIDailyQuest.h"

#include <algorithm>
#include <string>

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/WaitScene.h"
#include "framework/SceneNames.h"
#include "social/UIInputName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/DialogInapp.h"
#include "liveops/LiveOpsTables.h"
#include "liveops/LoadDataJson.h"
#include "liveops/SpinController.h"
#include "liveops/UIQuest.h"
#include "liveops/UIRewardAll.h"
#include "services/FloatAds.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/actions/ButtonActions.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

namespace k = stored_keys;

using screenkit::Localize;

// The videos each stage needs on play days 1, 2 and 3; later days take the remote value.
constexpr std::array<std::array<int, 3>, 3> kVideosByPlayDay = {{{1, 4, 8}, {1, 5, 10}, {2, 6, 10}}};
// Ascending counts of claimed quests. A position here is also the index into btnClaimStep,
// txtQuestReward and valueRewardQuest, so they must keep the same order.
constexpr int kMilestones[3] = {1, 3, 5};

// Turns a milestone's quest count into its array index: 1, 3 and 5 give 0, 1 and 2. Other steps
// give -1, which callers must test before indexing.
int MilestoneIndex(int step) {
    for (int i = 0; i < 3; ++i) {
        if (kMilestones[i] == step) return i;
    }
    return -1;
}

// The stored key ends in the step itself (1, 3 or 5), not its index. ClickClaimDailyQuest writes
// this key, so both must build it alike.
bool MilestoneClaimed(int step) {
    return engine::Prefs::GetInt(k::PREF_CLAIM_DAILY_QUEST + std::to_string(step), 0) != 0;
}

// What a milestone reward code pays.
enum class RewardKind { None, Gold, Chest, Crystal };
struct RewardCode {
    RewardKind kind;
    int amount;
};
// The icon beside a reward's amount on its button says what is paid.
void ShowRewardIcon(engine::Text* amount, RewardKind kind) {
    // The icon is found from the text: up to its parent, the button, then down to the child named
    // Icon. A layout lacking one of these shows no icon.
    engine::Transform* button = amount ? amount->transform()->parent() : nullptr;
    engine::Transform* icon = button ? button->Find("Icon") : nullptr;
    auto* image = icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    icon->gameObject()->SetActive(kind != RewardKind::None);
    image->SetSprite(kind == RewardKind::Gold ? "IconGold" : kind == RewardKind::Crystal ? "IconCrystal" : "IconLucky0");
}

// One number carries both kind and amount, told apart by range: 1000 is 1000 gold, 13 is 13 - 10 =
// 3 chests and 7 is 7 crystals. Milestone labels and payments both decode here, so a changed range
// changes both.
RewardCode Decode(int value) {
    if (value > 99) return {RewardKind::Gold, value};
    if (value >= 11 && value <= 20) return {RewardKind::Chest, value - 10};
    if (value <= 10) return {RewardKind::Crystal, value};
    return {RewardKind::None, 0};  // 21..99 pay nothing
}

}  // namespace

// Quests must be handed out before the rows read their ids, and the play-time check runs before
// LoadDataToUI so that the rows are drawn after it.
void UIDailyQuest::Start() {
    ItemManager::isShowDailyQuest = true;
    // The home screen hands out the day's quests; a panel reached before it did gives them out
    // itself rather than showing six rows with no quest to go to.
    bool anyQuest = false;
    for (int slot = 1; slot <= DailyQuestManager::kSlots; ++slot) anyQuest = anyQuest || DailyQuestManager::QuestId(slot) != 0;
    if (!anyQuest) DailyQuestManager::StartCheck();
    DailyQuestManager::CheckTimePlay();
    SetInfoQuestReward();
    SetInfoVideoReward();
    LoadDataToUI();
}

void UIDailyQuest::OnDestroy() {
    ItemManager::isShowDailyQuest = false;
    // A newer panel's Awake may already have put itself in `instance`; clearing it only while it
    // is still this one keeps the newer panel reachable.
    if (instance.get() == this) instance = nullptr;
}

// Stores the milestone codes and shows them on their buttons. valueRewardQuest receives the code
// after the VIP change, so ShowRewardDailyQuest pays what the button shows without looking at VIP
// again.
void UIDailyQuest::SetInfoQuestReward() {
    const auto parts = liveops::SplitInts(ItemManager::daily_quest_reward, 3);
    const bool vip10 = DecodeData::Get(GAMESTATE::VIP, 0) >= 10;
    for (size_t i = 0; i < 3; ++i) {
        int v = parts[i];
        // From VIP 10 every milestone pays double: twice the amount, or twice the chests.
        if (vip10) v = Decode(v).kind == RewardKind::Chest ? 10 + 2 * (v - 10) : 2 * v;
        valueRewardQuest[i] = v;
        const RewardCode code = Decode(v);
        std::string text;
        if (code.kind == RewardKind::Gold) text = GoldInapp::FormatBalance(code.amount);
        else if (code.kind != RewardKind::None) text = "x" + std::to_string(code.amount);
        if (engine::Text* t = txtQuestReward[i].get()) {
            t->SetText(text);
            ShowRewardIcon(t, code.kind);
        }
    }
}

// Play days 1 to 3 read the table, so stage 1 on day 2 needs 5 videos; other days, including one
// below 1, use the remote list. A stage outside 0..2 gives 0, which even no videos reaches, so
// callers must check the stage first.
int UIDailyQuest::VideosNeeded(int stage) {
    const int day = ItemManager::GetDayTotalPlay();
    if (stage < 0 || stage > 2) return 0;
    if (day >= 1 && day <= 3) return kVideosByPlayDay[static_cast<size_t>(day - 1)][static_cast<size_t>(stage)];
    return liveops::SplitInts(ItemManager::daily_video_number_stage, 3)[static_cast<size_t>(stage)];
}

// Redraws the video track from the stored counts. On play day 2 with 5 videos watched the needs
// are 1, 5 and 10: the first two stages are reached, the third still asks for videos and the bar
// stands at 5 / 10, half full.
void UIDailyQuest::SetInfoVideoReward() {
    const int watched = ItemManager::GetDailyVideoWatched();
    if (engine::Text* t = txtVideoWatched.get()) t->SetText(screenkit::Localize("txt_videos_watched", std::to_string(watched)));
    const auto rewards = liveops::SplitInts(ItemManager::daily_video_reward, 3);
    const auto labels = liveops::SplitInts(ItemManager::daily_video_number_stage, 3);
    for (size_t s = 0; s < 3; ++s) {
        valueRewardVideo[s] = rewards[s];
        valueNumberVideo[s] = VideosNeeded(static_cast<int>(s));
        if (engine::Text* t = txtRewardVideo[s].get()) {
            // Video rewards do not go through Decode: above 10 is gold, otherwise crystals, with
            // no chest range. ClickClaimVideo pays by the same limit, so change both together.
            t->SetText(rewards[s] > 10 ? GoldInapp::FormatBalance(rewards[s]) : "x" + std::to_string(rewards[s]));
            ShowRewardIcon(t, rewards[s] > 10 ? RewardKind::Gold : RewardKind::Crystal);
        }
        if (engine::Text* t = txtNumberVideo[s].get()) t->SetText(std::to_string(labels[s]));
        engine::Button* b = btnClaimVideo[s].get();
        engine::Text* watch = txtWatchNow[s].get();
        // Below the need the button stays pressable, because ClickClaimVideo then leads to a place
        // to watch videos. Only a stage both reached and claimed turns it off.
        if (watched < valueNumberVideo[s]) {
            if (watch) {
                watch->gameObject()->SetActive(true);
                watch->SetText(screenkit::Localize("btn_watch_now"));
            }
            if (b) b->SetInteractable(true);
        } else if (ItemManager::GetDailyVideoClaimed(static_cast<int>(s)) != 0) {
            if (watch) watch->gameObject()->SetActive(false);
            if (b) b->SetInteractable(false);
        } else {
            if (watch) {
                watch->gameObject()->SetActive(true);
                watch->SetText(Localize("btn_claim"));
            }
            if (b) b->SetInteractable(true);
        }
    }
    if (engine::Image* bar = imgProgressVideo.get()) {
        // The whole bar stands for the last stage. The floor of 1 prevents a division by zero.
        const int need = std::max(valueNumberVideo[2], 1);
        bar->SetFillAmount(std::min(1.0f, static_cast<float>(watched) / static_cast<float>(need)));
    }
}

// Gives the bar's fraction, at most 1, for a 1-based slot. An unknown slot, a quest missing from
// the table or a requirement of 0 or less gives an empty bar, which also guards the division.
float UIDailyQuest::GetProgressByQuest(int slot) {
    if (slot < 1 || slot > DailyQuestManager::kSlots) return 0.0f;
    const DailyQuest* row = LoadDataJson::Quest(DailyQuestManager::QuestId(slot));
    if (!row || row->require <= 0) return 0.0f;
    float value = static_cast<float>(DailyQuestManager::Value(slot));
    // The counter runs in seconds, the requirement in minutes. Fractions are kept here: 90 seconds
    // of 3 minutes fill half the bar, while the row's text shows whole minutes, 1 / 3.
    if (row->id == DailyQuestManager::kPlayTimeQuest) value /= 60.0f;
    return std::min(1.0f, value / static_cast<float>(row->require));
}

// Slots count from 1 in DailyQuestManager and rows from 0 here, hence i + 1. goScene is filled
// even when widgets are missing, because ClickClaimItemQuest takes its go code from there.
void UIDailyQuest::LoadDataToUI() {
    for (int i = 0; i < DailyQuestManager::kSlots; ++i) {
        const size_t row = static_cast<size_t>(i);
        const int q = DailyQuestManager::QuestId(i + 1);
        indexQuest[row] = q;
        const DailyQuest* quest = LoadDataJson::Quest(q);
        // A slot without a quest gets code 0, which GoToScene ignores.
        goScene[row] = quest ? quest->go : 0;
        QuestItem& item = listQuest[row];
        if (engine::Text* t = item.txtNameQuest.get()) {
            if (!quest) t->SetText("");
            else if (i < 5) {
                t->SetText(
                    screenkit::Localize(std::string_view(quest->name), GoldInapp::FormatBalance(quest->require), ""));
            } else {
                t->SetText(Localize(quest->name));
            }
        }
        // State 0 is still to do, 1 is finished but unclaimed, 2 is claimed. The button stays
        // pressable in 0 and 1, since it serves for going as well as claiming.
        const int state = DailyQuestManager::ClaimState(i + 1);
        const char* label = state == 2 ? "btn_done" : state == 1 ? "btn_claim" : "msg_go";
        if (engine::Text* t = item.txtClaim.get()) t->SetText(Localize(label));
        if (engine::Button* b = item.btnClaim.get()) b->SetInteractable(state != 2);
        if (engine::Image* bar = item.imgProgress.get()) bar->SetFillAmount(state > 0 ? 1.0f : GetProgressByQuest(i + 1));
        if (engine::Text* t = item.txtProgress.get()) {
            // The play-time quest counts whole minutes, as its completion does.
            const int need = quest ? std::max(quest->require, 0) : 0;
            int done = DailyQuestManager::Value(i + 1);
            if (quest && quest->id == DailyQuestManager::kPlayTimeQuest) done /= 60;
            // A finished row reads need / need whatever its counter says; otherwise 12 of 10 reads
            // 10 / 10. std::clamp requires an upper bound not below the lower one, which is why
            // `need` is floored at 0.
            done = state > 0 ? need : std::clamp(done, 0, need);
            t->SetText(quest ? screenkit::Thousands(done) + " / " + screenkit::Thousands(need) : std::string());
        }
    }
    CheckComplete();
}

// Counts claimed quests, not merely finished ones: a quest waiting at state 1 does not move a
// milestone forward.
int UIDailyQuest::CountQuestDone() {
    int c = 0;
    for (int slot = 1; slot <= DailyQuestManager::kSlots; ++slot) {
        if (DailyQuestManager::ClaimState(slot) > 1) ++c;
    }
    return c;
}

void UIDailyQuest::CheckComplete() {
    const int c = CountQuestDone();
    if (engine::Text* t = txtQuestComplete.get()) t->SetText(screenkit::Localize("txt_quests_done", std::to_string(c)));
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = btnClaimStep[static_cast<size_t>(i)].get();
        if (!b) continue;
        // With 3 quests claimed and step 1 already taken, only step 3 can be pressed.
        b->SetInteractable(c >= kMilestones[i] && !MilestoneClaimed(kMilestones[i]));
    }
}

// Acts on the state read now: 0 goes to the quest's place, 1 claims, 2 does nothing. The range
// check comes first because `index` - 1 indexes the row arrays.
void UIDailyQuest::ClickClaimItemQuest(int index) {
    PlayClickSound();
    if (index < 1 || index > DailyQuestManager::kSlots) return;
    const int state = DailyQuestManager::ClaimState(index);
    if (state == 0) {
        GoToScene(goScene[static_cast<size_t>(index - 1)]);
        // A social row counts on the press that opens its page; its claim waits until the player
        // can be back from the page, so that a double tap on Go does not claim it as well.
        if (DailyQuestManager::ClaimState(index) == 1) {
            if (engine::Button* b = listQuest[static_cast<size_t>(index - 1)].btnClaim.get()) b->SetInteractable(false);
            StartCoroutine(ReleaseClaim(index));
        }
        return;
    }
    if (state != 1) return;
    // The claim is recorded before the gold is paid: a second press, or a restart in between,
    // can never pay the quest twice.
    engine::Prefs::SetInt(stored_keys::PREF_CLAIM_ITEM_QUEST + std::to_string(index), 2);
    QuestItem& item = listQuest[static_cast<size_t>(index - 1)];
    if (engine::Button* b = item.btnClaim.get()) b->SetInteractable(false);
    if (engine::Text* t = item.txtClaim.get()) t->SetText(Localize("btn_done"));
    GoldInapp::UpdateGold(kQuestPay, CollectGold::DailyQuest);
    if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->ShowGold(kQuestPay, false);
    PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::DailyQuest, kClanPointsPerQuest);
    AnalysticManager::Instance()->LogEvent("DailyTaskDone",
                                           {{"Taskid", std::to_string(DailyQuestManager::QuestId(index))}});
    // The stored 2 has just raised the count, so a milestone may open now.
    CheckComplete();
    if (UIQuest* quest = UIQuest::instance.get()) quest->CheckNotiDailyQuest();
}

// Reads the state again after the wait, so a quest claimed in the meantime stays off.
engine::Routine UIDailyQuest::ReleaseClaim(int index) {
    co_await engine::WaitForSeconds{kClaimAfterPageSeconds};
    if (engine::Button* b = listQuest[static_cast<size_t>(index - 1)].btnClaim.get()) {
        b->SetInteractable(DailyQuestManager::ClaimState(index) != 2);
    }
}

// Pays first and then shows the reward, so a missing popup does not stop the payment. isX2Reward
// doubles nothing here; it only changes the reason booked with gold or crystals. The doubling
// comes from a second call with the same value.
void UIDailyQuest::GetReward(int value, bool isX2Reward) {
    const RewardCode code = Decode(value);
    UIRewardAll* popup = UIRewardAll::instance.get();
    switch (code.kind) {
        case RewardKind::Gold:
            GoldInapp::UpdateGold(code.amount, isX2Reward ? CollectGold::DailyQuestX2 : CollectGold::DailyQuest);
            if (popup) popup->ShowGold(code.amount, false);
            break;
        case RewardKind::Chest:
            ItemManager::AddNormalChest(code.amount, "DailyQuest");
            if (popup) popup->ShowItem({reward_kind::NORMAL_CHEST}, {code.amount});
            break;
        case RewardKind::Crystal:
            GoldInapp::UpdateCrystal(code.amount, isX2Reward ? CollectCrystal::DailyQuestX2 : CollectCrystal::DailyQuest);
            if (popup) popup->ShowCrystal(code.amount, false);
            break;
        case RewardKind::None: break;
    }
}

// Step 3, for example, pays valueRewardQuest[1]; an unknown step pays nothing. The claimed flag is
// not checked here, so the caller must do it.
void UIDailyQuest::ShowRewardDailyQuest(int step, bool isX2Reward) {
    const int i = MilestoneIndex(step);
    if (i < 0) return;
    GetReward(valueRewardQuest[static_cast<size_t>(i)], isX2Reward);
}

// Only players below VIP 1 can get the offer, at steps 3 and 5, each with its own switch.
bool UIDailyQuest::CheckShowButtonX2Reward(int step) {
    if (DecodeData::Get(GAMESTATE::VIP, 0) >= 1) return false;
    if (step == 3) return ItemManager::on_off_DailyTask_X2Reward_Task3 == 1;
    if (step == 5) return ItemManager::on_off_DailyTask_X2Reward_Task5 == 1;
    return false;
}

void UIDailyQuest::ClickClaimDailyQuest(int step) {
    const int i = MilestoneIndex(step);
    // A milestone pays once, and only once that many quests are claimed; the flag is stored
    // before the payment so a second press or a restart in between pays nothing more.
    if (i < 0 || MilestoneClaimed(step) || CountQuestDone() < step) return;
    engine::Prefs::SetInt(stored_keys::PREF_CLAIM_DAILY_QUEST + std::to_string(step), 1);
    if (engine::Button* b = btnClaimStep[static_cast<size_t>(i)].get()) b->SetInteractable(false);
    ShowRewardDailyQuest(step, false);
    // The offer needs its switch on and a draw below the rate, so a rate of 0 never offers it.
    if (CheckShowButtonX2Reward(step) && engine::Random::Range(0, 100) < ItemManager::rate_DailyTask_X2Reward) {
        if (UIRewardAll* popup = UIRewardAll::instance.get()) {
            // The second helping is paid from the value shown now, whatever the panel holds later.
            const int value = valueRewardQuest[static_cast<size_t>(i)];
            popup->ShowVideoX2(
                [value] {
                    ItemManager::SetDailyVideoWatched(1);
                    AnalysticManager::Instance()->LogEvent("Video_Watched", {{"Where", "X2DailyQuest"}});
                    GetReward(value, true);
                },
                "X2DailyQuest", true);
        }
    }
    if (UIQuest* quest = UIQuest::instance.get()) quest->CheckNotiDailyQuest();
}

// The shop comes first when both places are open; the spin is suggested only while the free-gold
// countdown still runs.
int UIDailyQuest::VideoWhereAvailable() {
    const DateTime now = ItemManager::Now();
    if (ItemManager::ReadTimestamp(k::COUNT_DOWN_FREE_GOLD, now) <= now) return 1;
    if (engine::Prefs::GetInt(k::CLAIM_VIDEO_NEW, 0) == 0) return 2;
    return 0;
}

void UIDailyQuest::ClickClaimVideo(int index) {
    PlayClickSound();
    if (index < 0 || index > 2) return;
    // Tested before the video count, so a claimed stage neither pays again nor sends the player
    // off to watch more.
    if (ItemManager::GetDailyVideoClaimed(index) != 0) return;
    if (ItemManager::GetDailyVideoWatched() < VideosNeeded(index)) {
        switch (VideoWhereAvailable()) {
            case 1:
                if (auto* shop = DialogInapp::Instance()) shop->Show(0, true);
                break;
            case 2:
                if (auto* spin = SpinController::Instance()) spin->Show();
                break;
            default: WaitScene::Instance()->LoadScene(scene_names::kChoseLevel); break;
        }
        return;
    }
    // Marked before paying, so a second press stops at the claimed check above.
    ItemManager::SetDailyVideoClaimed(index, 1);
    const int reward = liveops::SplitInts(ItemManager::daily_video_reward, 3)[static_cast<size_t>(index)];
    UIRewardAll* popup = UIRewardAll::instance.get();
    if (reward > 10) {
        GoldInapp::UpdateGold(reward, CollectGold::DailyVideoReward);
        if (popup) popup->ShowGold(reward, false);
    } else {
        GoldInapp::UpdateCrystal(reward, CollectCrystal::DailyVideoReward);
        if (popup) popup->ShowCrystal(reward, false);
    }
    if (UIQuest* quest = UIQuest::instance.get()) quest->CheckNotiDailyQuest();
    AnalysticManager::Instance()->LogEvent("ClaimVideoRewardDaily", {{"stageVideo", std::to_string(index)}});
    // Runs after the mark is stored, so the claimed stage's button goes off.
    SetInfoVideoReward();
}

namespace {

// The social pages a "go" code opens: the quest it counts, the key that stops offering it and
// the page, handed to the device's browser. The quest counts on the press, not on what the
// player then does on the page.
constexpr const char* kSocialGroupPage = "https://www.facebook.com/groups/voidrushgame";
// `quest` is the quest id credited on the press. `openedKey` and `page` may be null, and GoToScene
// then skips that step.
struct SocialGo {
    int go, quest;
    const char* openedKey;
    const char* page;
};
// Code 19 has neither key nor page because GoToScene shows a popup for it; its quest still counts.
constexpr SocialGo kSocialGo[] = {
    {7, 34, k::LIKE_FACEBOOK_FANPAGE, ButtonActions::kSocialPage},
    {16, 41, k::JOIN_FACEBOOK_GROUP, kSocialGroupPage},
    {17, 43, k::RATE_GAME_STORE, ButtonActions::kStorePage},
    {18, 42, k::SUBCRIBE_YOUTUBE, UIService::kVideoChannelPage},
    {19, 44, nullptr, nullptr},
    {21, 45, k::FOLLOW_TWITTER, UIService::kMicroblogPage},
};

// Codes that set a flag for the screen they lead to, then load it.
struct SceneGo {
    int go;
    bool* flag;
    const char* scene;
};

}  // namespace

// Looks `go` up in the social table, the scene table and then the switch, stopping at the first
// match, so a code belongs in just one of them.
void UIDailyQuest::GoToScene(int go) {
    namespace s = scene_names;
    using D = DailyQuestManager;
    for (const SocialGo& social : kSocialGo) {
        if (social.go != go) continue;
        // Counted before the page opens and before returning, because ClickClaimItemQuest reads
        // the claim state straight after this call.
        D::UpdateData(1, TypeDailyQuest::SOCIAL, social.quest);
        if (social.openedKey) engine::Prefs::SetInt(social.openedKey, 1);
        if (go == 19) {
            VASKPlugins::MoreAdsControllerPopup::Show();
            return;
        }
        if (social.page) ButtonActions::OpenUrl(social.page);
        return;
    }
    const SceneGo scenes[] = {
        {1, nullptr, s::kChoseLevel},      {2, &D::isGoBoss, s::kChoseLevel},  {3, &D::isGoEndless, s::kChoseLevel},
        {4, nullptr, s::kEndlessChose},    {5, nullptr, s::kUpgrade},          {6, &D::isGoSpin, s::kHome},
        {8, &D::isGoInvite, s::kHome},     {10, &D::isGoChest, s::kHome},      {12, &D::isGoMiniship, s::kUpgrade},
        {13, nullptr, s::kHome},           {14, &D::isGoBossWorld, s::kHome},  {15, &D::isGoChat, s::kHome},
    };
    for (const SceneGo& sg : scenes) {
        if (sg.go != go) continue;
        // Raised before the load, so the flag is already set when the new scene starts.
        if (sg.flag) *sg.flag = true;
        WaitScene::Instance()->LoadScene(sg.scene);
        return;
    }
    switch (go) {
        case 9:
            D::isGoVideo = true;
            if (auto* shop = DialogInapp::Instance()) shop->Show(0, true);
            break;
        case 11:
            if (auto* shop = DialogInapp::Instance()) shop->Show(3, true);
            break;
        case 20:
            // Without a stored id the player is asked for a name; otherwise the stored id and name
            // are copied into GAMESTATE.
            if (engine::Prefs::GetString(k::CURRENT_ID, "").empty()) {
                if (auto* input = UIInputName::Instance()) input->Show(nullptr);
            } else {
                GAMESTATE::user_id = engine::Prefs::GetString(k::CURRENT_ID, "");
                GAMESTATE::name = engine::Prefs::GetString(k::NAME_USER, "");
                engine::Log::Info("DailyQuest: the clan screens open with the clan service");
            }
            break;
        default: break;  // codes outside 1..21 do nothing
    }
}
