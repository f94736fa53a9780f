/*
 * Reads the player's score from the server, turns it into the state of a reward ladder and grants
 * the rewards whose claims succeed. Start sends the read; CallBackUserPVP stores the points and
 * passes them to SetInfoUser, which sizes the bar and lets CheckStageClaim choose the buttons.
 * Progress claims leave a stored flag per stage, while season claims name no stage and move
 * currentClaimSeason on from the reply. Both paths look up the points under PVP_POINT, so that
 * value has to be stored before they run. Update redraws the countdown from timeEnd, and
 * RegisterTemplate builds the objects that the other methods switch on and off.
 */
#include "pvp/UIPVPReward.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "backend/RequestMananger.h"
#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PvPRewardClaim.h"
#include "backend/messages/PvPRewards.h"
#include "services/CrossAdsManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The special rewards' info buttons: the three skins' and the wing's.
constexpr int kSpecialInfos = 4;

using VaskClientLib::Message::Impl::ClaimPvPRewardResponse;
using VaskClientLib::Message::Impl::ReadPvPUserScoreResponse;

using screenkit::Localize;

// An empty ref is skipped, so callers can switch objects without testing them first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Flips the object's own flag, so the button that opens an info panel also closes it.
void Toggle(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) o->SetActive(!o->activeSelf());
}

// May be null. The grant methods change the player's holdings without it, and only the display of
// the reward is then skipped.
UIRewardAll* Rewards() { return UIRewardAll::instance.get(); }

// The reward popup takes parallel lists of kinds and amounts; this passes one entry in each.
void ShowItem(int kind, int amount) {
    if (UIRewardAll* r = Rewards()) r->ShowItem({kind}, {amount});
}

// The skin number is appended to the key prefix, so skin 23 has its own entry ending in "23".
// Setting it again changes nothing.
void UnlockSkin(int skin) { DecodeData::Set(std::string(stored_keys::SKIN) + std::to_string(skin), 1); }

// Raises a card to at least `level`.
void CardAtLeast(const char* key, int level) {
    // Writes only upwards: a card already at level 3 stays there when a reward asks for level 1,
    // while a missing card counts as 0 and is raised.
    if (DecodeData::Get(key, 0) < level) DecodeData::Set(key, level);
}

// Three two-digit fields need 8 characters and the terminator, so 16 is enough for normal values,
// and snprintf cuts anything longer.
std::string Clock(const TimeSpan& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return text;
}

}  // namespace

// Stages count from 0 here, as in the progress rewards. The key marks a stage as taken on this
// device, so changing its form would bring taken stages back as claimable.
std::string UIPVPReward::StageKey(int stage) { return std::string(stored_keys::CLAIM_STAGE_PVP_REWARD) + std::to_string(stage); }

// Each level is worth 150 units, the height of one ladder row in RegisterTemplate, so the two must
// change together. The result is 0 below level 1 and kProgressFull from level 15 up.
float UIPVPReward::ProgressHeight(int points) {
    const auto& p = PVPPointCalculator::PointDatas;
    const int level = PVPPointCalculator::GetLevelPvP(points);
    if (level <= 0) return 0.0f;
    if (level >= kStages) return kProgressFull;
    // Measures the points against the step that ends at this level's threshold. p must rise
    // strictly here, or the divisor is zero.
    const float c = static_cast<float>(points - p[level - 1]) / static_cast<float>(p[level] - p[level - 1]);
    // Both forms come to 150 * (level - 1 + c). At level 3 with exactly p[3] points, c is 1 and
    // the height is 450, the top of the third row.
    return c > 1.0f ? (c - 1.0f) * 150.0f + 150.0f * level : c * 150.0f + 150.0f * level - 150.0f;
}

// Counts the thresholds reached, at most four, and expects them in rising order. With 100, 200,
// 300, 400 a power of 250 gives 2 and 400 gives 4. A shorter list lowers the highest possible
// result.
int UIPVPReward::LeagueIndex(const std::vector<float>& thresholds, int cp) {
    // -1 matches no badge index, so Start then leaves all the league badges off.
    if (thresholds.empty() || cp < 0) return -1;
    int k = 0;
    while (k < 4 && k < static_cast<int>(thresholds.size()) && static_cast<float>(cp) >= thresholds[k]) ++k;
    return k;
}

std::string UIPVPReward::TimeText(TimeSpan left, bool seasonRuns) {
    // Once the moment has passed the line is blank instead of showing a negative clock.
    if (left.ticks <= 0) return "";
    if (seasonRuns) return Localize("txt_reward_time", "\n" + Clock(left));
    // The day line is left out when less than one day remains, so the text never starts with a
    // zero count of days.
    if (left.Days() < 1) return Localize("txt_end_time", "\n" + Clock(left));
    return Localize("txt_end_time", "\n" + Localize("txt_event_day", std::to_string(left.Days())) + "\n" + Clock(left));
}

void UIPVPReward::Start() {
    // The shifts below are added to the current positions, so a second run would move the groups
    // again and send another read.
    if (started_) return;
    started_ = true;
    if (ItemManager::isIpad) {
        if (auto* left = groupLeft.get()) left->SetAnchoredPosition(left->anchoredPosition() + engine::Vector2{-60, 0});
        if (auto* right = groupRight.get()) right->SetAnchoredPosition(right->anchoredPosition() + engine::Vector2{60, 0});
    }
    // The ratio is height over width, with the width held to at least 1 against division by zero.
    // A 1080x1920 screen gives 1.78 and keeps the template's layout, 1080x2160 gives 2.0 and
    // raises the list's lower edge by 150, and 1080x2340 gives 2.17 and raises it by 240.
    const float ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(1, engine::Screen::width()));
    if (auto* scroll = rectScrollRight.get()) {
        if (ratio > 1.8f && ratio < 2.1f) scroll->SetOffsetMin(scroll->offsetMin() + engine::Vector2{0, 150});
        if (ratio >= 2.1f) scroll->SetOffsetMin(scroll->offsetMin() + engine::Vector2{0, 240});
    }
    if (ratio >= 2.1f)
        if (auto* content = rectContent.get()) content->SetAnchoredPosition(content->anchoredPosition() + engine::Vector2{0, -50});

    // Switched on before the request goes out, because the callbacks are what switch it off again.
    SetActive(loading, true);
    // The callbacks test this ref before use, since the answer may come after the popup is gone.
    engine::Ref<UIPVPReward> self(this);
    RequestMananger::Instance()->ReadPvPUserScoreBehaviour->ReadPvP(
        GAMESTATE::user_id, [self](const ReadPvPUserScoreResponse& r) { if (self) self->CallBackUserPVP(r); },
        [self](const std::string& e) { if (self) self->CallBackUserPVPError(e); });

    // Without a config the list is empty, LeagueIndex returns -1 and no badge lights up.
    combatList = VASKPlugins::CrossAdsManager::config ? VASKPlugins::CrossAdsManager::config->combatPowerPvPRanges : std::vector<float>{};
    const int league = LeagueIndex(combatList, ItemManager::combatPower);
    for (int k = 0; k < kLeagues; ++k) SetActive(currentLeague[k], k == league);
}

void UIPVPReward::CallBackUserPVP(const ReadPvPUserScoreResponse& response) {
    SetActive(loading, false);
    // A player without a score entry counts as 0 points, and a negative score is raised to 0.
    const int points = response.mine ? std::max(0, response.mine->pvpPoint) : 0;
    // Must come before SetInfoUser: CheckStageClaim, which that calls, reads the points back from
    // this entry rather than taking them as an argument.
    DecodeData::Set(stored_keys::PVP_POINT, points);
    SetInfoUser(points);

    // The number of season stages taken is also the index of the next one to claim. The clamp
    // keeps the loop below inside the 15-entry arrays whatever the server sends.
    currentClaimSeason = std::clamp(response.claimed, 0, kStages);
    for (int k = 0; k < currentClaimSeason; ++k) SetActive(claimedSeason[k], true);
    // With the feature disabled the points and the marks of past claims still show, but no end
    // time is set and no season claim is offered.
    if (!response.enable) return;
    if (response.ontime) {
        // timeEnd has two meanings, told apart by isShowTimeEnd: the end of the running season
        // here, the start of the next one in the other branch.
        timeEnd = ItemManager::ConvertTimestampToUTCtime(response.tillEndMs);
        isShowTimeEnd = true;
        SetActive(bgRewardSeason, true);
        // SetInfoUser has just set levelRank, so this tests the fresh score: below the first
        // league level there is nothing to claim.
        if (levelRank != 0) ShowSeasonButtonIfReached(points);
    } else {
        timeEnd = ItemManager::ConvertTimestampToUTCtime(response.tillNextMs);
        isShowTimeEnd = false;
        SetActive(bgRewardSeason, false);
    }
}

void UIPVPReward::ShowSeasonButtonIfReached(int points) {
    // Stage i needs PointDatas[i + 1]. With 2 stages taken, the row of index 2 gets its button at
    // PointDatas[3] points. The first test stops the lookup once all 15 are taken. Only one season
    // button is offered at a time, which keeps the claims in order.
    if (currentClaimSeason < kStages && points >= PVPPointCalculator::PointDatas[currentClaimSeason + 1])
        SetActive(btnClaimSeason[currentClaimSeason], true);
}

void UIPVPReward::SetInfoUser(int points) {
    if (auto* t = txtPVPPoint.get()) t->SetText(screenkit::Thousands(points));
    levelRank = PVPPointCalculator::GetLevelPvP(points);
    if (auto* bar = progress.get()) bar->SetSizeDelta({kProgressWidth, ProgressHeight(points)});
    CheckStageClaim();
}

// Can be run again at any time: it derives the buttons and marks from the stored points and flags
// alone. Claims call it again after storing a flag.
void UIPVPReward::CheckStageClaim() {
    const int points = DecodeData::Get(stored_keys::PVP_POINT, 0);
    for (int i = 0; i < kStages; ++i) {
        // Rows not yet reached are left as they are, which is hidden, as the template made them.
        if (points < PVPPointCalculator::PointDatas[i + 1]) continue;
        const bool done = DecodeData::Get(StageKey(i), 0) == 1;
        SetActive(btnClaimStage[i], !done);
        if (done) SetActive(claimed[i], true);
    }
}

// Sends the claim for one progress stage, counted from 0. The reward and the stored flag wait for
// the answer, so a claim that fails leaves the stage open for another try.
void UIPVPReward::ClickClaimProgress(int index) {
    if (index < 0 || index >= kStages) {
        DecodeData::Set(StageKey(index), 1);
        CheckStageClaim();
        return;
    }
    // The stored flag shows it taken; the server's record is what pays once: a stage already
    // taken, not reached, or still being claimed pays nothing here.
    if (DecodeData::Get(StageKey(index), 0) == 1 ||
        DecodeData::Get(stored_keys::PVP_POINT, 0) < PVPPointCalculator::PointDatas[index + 1] ||
        pvp_reward_claim::Out(pvp_rewards::kProgress, index))
        return;
    engine::Ref<UIPVPReward> self(this);
    // Paid grants the reward and sets the flag. TakenBefore sets only the flag, which brings this
    // device in line with the server without paying twice. NoAnswer and NotReached set neither and
    // show a message.
    const bool sent = pvp_reward_claim::Claim(pvp_rewards::kProgress, index, [self, index](pvp_reward_claim::Outcome outcome, int32_t amount) {
        using pvp_reward_claim::Outcome;
        // The grant is static and stands outside the test of self, so a paid reward still reaches
        // the player when the popup has gone before the answer.
        if (outcome == Outcome::Paid) GrantProgressStage(index, amount);
        if (outcome == Outcome::Paid || outcome == Outcome::TakenBefore) DecodeData::Set(StageKey(index), 1);
        if (outcome == Outcome::NoAnswer || outcome == Outcome::NotReached) {
            DialogConfirm::Instance()->Show(Localize(outcome == Outcome::NoAnswer ? "msg_no_answer_yet" : "res_stt02"));
        }
        // Has to follow the writing of the flag, since it reads the flag to swap the claim button
        // for the claimed mark.
        if (self) self->CheckStageClaim();
    });
    // Claim returned false, so the request did not go out; the stage keeps its button and the
    // player is told to check the connection.
    if (!sent) DialogConfirm::Instance()->Show(Localize("msg_check_internet"));
}

// Gold, crystals and chests use the amount from the claim's answer; the skins and the wing are
// single unlocks and ignore it. The row captions in RegisterTemplate are fixed text, so a change
// to a stage's reward has to be made there as well.
void UIPVPReward::GrantProgressStage(int stage, int amount) {
    UIRewardAll* shown = Rewards();
    switch (stage) {
        case 0: case 1: case 2: case 3:
            GoldInapp::UpdateGold(amount, CollectGold::PVPReward);
            if (shown) shown->ShowGold(amount, false);
            return;
        case 4: case 5: case 7:
            GoldInapp::UpdateCrystal(amount, CollectCrystal::PVPReward);
            if (shown) shown->ShowCrystal(amount, false);
            return;
        case 6: UnlockSkin(23); ShowItem(reward_kind::SKIN_SHIP_23, 0); return;
        case 8: case 10:
            ItemManager::AddNormalChest(amount, "PVPReward");
            ShowItem(reward_kind::NORMAL_CHEST, amount);
            return;
        case 9:
            // The wing is unlocked first and then put on, so claiming this stage also changes the
            // player's equipped wing.
            ItemManager::SetSuperWing(6, 1);
            ItemManager::SetSuperWingUsing(6);
            ShowItem(reward_kind::SUPER_WING_6, 0);
            return;
        case 11: case 12: case 13:
            ItemManager::AddEpicChest(amount, "PVPReward");
            ShowItem(reward_kind::EPIC_CHEST, amount);
            return;
        case 14: UnlockSkin(73); ShowItem(reward_kind::SKIN_SHIP_73, 0); return;
        default: return;
    }
}

void UIPVPReward::ClickClaimSeason() {
    PlayClickSound();
    SetActive(loading, true);
    engine::Ref<UIPVPReward> self(this);
    // No stage is sent: the server decides which one is next, and the reply's claimed count tells
    // which reward to grant.
    RequestMananger::Instance()->ClaimPvPRewardBehaviour->ClaimPvPReward(
        GAMESTATE::user_id, [self](const ClaimPvPRewardResponse& r) { if (self) self->CallBackClaimSeason(r); },
        [self](const std::string& e) { if (self) self->CallBackClaimError(e); });
}

void UIPVPReward::CallBackClaimSeason(const ClaimPvPRewardResponse& response) {
    SetActive(loading, false);
    // A refusal leaves the button and the count as they were and grants nothing.
    if (!response.accept) {
        DialogConfirm::Instance()->Show(Localize("res_stt02"));
        return;
    }
    // Uses the old count, so it must run before the reply replaces it. With 2 stages taken and a
    // reply of 3, row 2 turns from button to claimed mark, row 3 is offered if the points reach
    // PointDatas[4], and GrantSeasonStage(3) pays.
    if (currentClaimSeason < kStages) {
        SetActive(btnClaimSeason[currentClaimSeason], false);
        SetActive(claimedSeason[currentClaimSeason], true);
    }
    // A reply of 15 means the ladder is finished: the count is not moved on and no further button
    // is offered, but the last reward is still granted below.
    if (response.claimed >= 0 && response.claimed <= 14) {
        currentClaimSeason = response.claimed;
        ShowSeasonButtonIfReached(DecodeData::Get(stored_keys::PVP_POINT, 0));
    }
    GrantSeasonStage(response.claimed);
}

// Takes the count after the claim, so stages run from 1 to 15 here, one more than the row index
// and unlike GrantProgressStage. The amounts are fixed in this switch and do not come from the
// server.
void UIPVPReward::GrantSeasonStage(int claimedStages) {
    UIRewardAll* shown = Rewards();
    switch (claimedStages) {
        case 1: ++ItemManager::numPower; ItemManager::UpdateNumPower(false); ShowItem(reward_kind::ITEM_POWER, 1); return;
        case 2: case 3: case 4:
            GoldInapp::UpdateGold(1000, CollectGold::PVPReward);
            if (shown) shown->ShowGold(1000, false);
            return;
        case 5: ++ItemManager::numSuper; ItemManager::UpdateNumSuper(false); ShowItem(reward_kind::ITEM_SUPER, 1); return;
        case 6: ++ItemManager::numShield; ItemManager::UpdateNumShield(false); ShowItem(reward_kind::ITEM_SHIELD, 1); return;
        case 7: ++ItemManager::numBoom; ItemManager::UpdateNumBoom(false); ShowItem(reward_kind::ITEM_BOMB, 1); return;
        // The card rewards set a minimum level through CardAtLeast, so a better card the player
        // already owns is not lowered.
        case 8: CardAtLeast(stored_keys::CARD_SLOW_ENEMY, 1); ShowItem(reward_kind::CARD_BRONZE_ENEMY_SLOW, 0); return;
        case 9: ++ItemManager::numLife; ItemManager::UpdateNumLife(false); ShowItem(reward_kind::ITEM_LIFE, 1); return;
        case 10:
            GoldInapp::UpdateCrystal(1, CollectCrystal::PVPReward);
            if (shown) shown->ShowCrystal(1, false);
            return;
        case 11: CardAtLeast(stored_keys::CARD_DRONE_TIME, 2); ShowItem(reward_kind::CARD_SILVER_DRONE_TIME, 0); return;
        case 12: ItemManager::SetTicketMiniship(1); ShowItem(reward_kind::TICKET_MINISHIP, 1); return;
        case 13: ItemManager::AddPiece(1); ShowItem(reward_kind::PIECE, 1); return;
        case 14: CardAtLeast(stored_keys::CARD_SHEILD_TIME, 3); ShowItem(reward_kind::CARD_GOLD_SHIELD, 0); return;
        case 15: UnlockSkin(33); ShowItem(reward_kind::SKIN_SHIP_33, 0); return;
        default: return;
    }
}

// Serves failed season claims too, through CallBackClaimError, so a claim that fails also closes
// the popup.
void UIPVPReward::CallBackUserPVPError(const std::string& error) {
    if (error.empty()) return;
    SetActive(loading, false);
    // The text is captured by value because the callback handed to Hide may run after this
    // reference has ended. The message is passed along with the hiding rather than shown at once.
    Hide([error] { DialogConfirm::Instance()->Show(error); });
}

void UIPVPReward::Update() {
    TimeFromToGoogle* clock = TimeFromToGoogle::Existing();
    // Until a time source exists nothing is drawn and shownSecond_ stays unchanged, so the text is
    // written on the first frame that has one.
    if (!clock || !txtTimeReward) return;
    const TimeSpan left = timeEnd - clock->TimeGoogle();
    // The text changes once a second; rebuilding it only then keeps the frames free of allocations.
    const int64_t second = left.ticks <= 0 ? 0 : left.ticks / engine::Clock::TicksPerSecond + 1;
    if (second == shownSecond_) return;
    shownSecond_ = second;
    txtTimeReward->SetText(TimeText(left, isShowTimeEnd));
}

void UIPVPReward::ClickShowInfo(int index) {
    PlayClickSound();
    // The numbers start at 1 and follow the btnInfo1 to btnInfo4 buttons; the order here must
    // match the labels in kInfoButtons.
    switch (index) {
        case 1: Toggle(infoSkin23); break;
        case 2: Toggle(infoSkin33); break;
        case 3: Toggle(infoSkin73); break;
        case 4: Toggle(infoWingPVP); break;
        default: break;
    }
}

void UIPVPReward::ClickHelp() {
    PlayClickSound();
    Toggle(infoPVP);
}

void UIPVPReward::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIPVPReward::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    // Fills the refs of p while building the tree below root. The child names matter, because the
    // layout tables and the Find calls look the objects up by them.
    VASKPlugins::RegisterPopupTemplate<UIPVPReward>([](engine::GameObject& root, UIPVPReward& p) {
        engine::Ref<UIPVPReward> self(&p);
        AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        AddButton(root, "btnHelp", [self] { if (self) self->ClickHelp(); });
        const auto rect = [](engine::GameObject* o) { return engine::Ref<engine::RectTransform>(o->GetComponent<engine::RectTransform>()); };
        engine::GameObject* left = AddUiChild(root, "groupLeft", {400, 1400});
        engine::GameObject* right = AddUiChild(root, "groupRight", {560, 1400});
        p.groupLeft = rect(left);
        p.groupRight = rect(right);
        engine::GameObject* scroll = AddUiChild(*right, "rectScrollRight", {560, 1200});
        p.rectScrollRight = rect(scroll);
        engine::GameObject* content = AddUiChild(*scroll, "rectContent", {560, 2300});
        p.rectContent = rect(content);
        // Starts with no height; SetInfoUser sizes it when the score arrives.
        p.progress = rect(AddUiChild(*content, "progress", {kProgressWidth, 0}));
        p.txtPVPPoint = AddText(*left, "txtPVPPoint");
        p.txtTimeReward = AddText(*left, "txtTimeReward", {400, 200});
        for (int k = 0; k < kLeagues; ++k) {
            p.currentLeague[k] = AddUiChild(*left, "currentLeague" + std::to_string(k), {200, 200});
            // Hidden until Start has worked out the player's league and lights one of them.
            p.currentLeague[k]->SetActive(false);
        }
        // One row per league level, the first at the bottom: the points it takes and its progress
        // reward with that reward's claim, and the season's claim at the right.
        static constexpr const char* kStageRewards[kStages] = {
            "1,000 gold",   "2,000 gold",     "4,000 gold",     "8,000 gold",     "1 crystal",
            "1 crystal",    "Skin 2-3",       "1 crystal",      "1 chest",        "Super wing",
            "2 chests",     "1 epic chest",   "2 epic chests",  "3 epic chests",  "Skin 7-3",
        };
        // The claim button and its claimed mark share one spot, for the progress reward and for
        // the season alike. This works because the code shows one of the two at a time.
        static constexpr screenkit::Spot kStageRow[] = {
            {"txtPoints", -200, 0, 150, 60},       {"txtReward", -10, 30, 220, 50},
            {"btnClaimStage", -10, -35, 200, 64},  {"claimed", -10, -35, 200, 64},
            {"btnClaimSeason", 190, 0, 160, 80},   {"claimedSeason", 190, 0, 160, 80},
        };
        for (int i = 0; i < kStages; ++i) {
            const std::string n = std::to_string(i);
            engine::GameObject* row = AddUiChild(*content, "stage" + n, {560, 150});
            // The row index is captured by value, as each progress claim names its stage. The
            // season button below captures none, since the server picks the stage.
            p.btnClaimStage[i] = AddButton(*row, "btnClaimStage", [self, i] { if (self) self->ClickClaimProgress(i); })->gameObject();
            p.claimed[i] = AddUiChild(*row, "claimed", {120, 120});
            p.btnClaimSeason[i] = AddButton(*row, "btnClaimSeason", [self] { if (self) self->ClickClaimSeason(); })->gameObject();
            p.claimedSeason[i] = AddUiChild(*row, "claimedSeason", {120, 120});
            // CheckStageClaim and the season callbacks switch these on later; until the score
            // arrives no row offers a claim.
            for (auto* o : {p.btnClaimStage[i].get(), p.claimed[i].get(), p.btnClaimSeason[i].get(), p.claimedSeason[i].get()}) o->SetActive(false);
            engine::Text* points = AddText(*row, "txtPoints");
            points->SetText(screenkit::Thousands(PVPPointCalculator::PointDatas[static_cast<size_t>(i) + 1]));
            points->SetAlignment(engine::TextAnchor::MiddleCenter);
            engine::Text* reward = AddText(*row, "txtReward");
            reward->SetText(kStageRewards[i]);
            reward->SetAlignment(engine::TextAnchor::MiddleCenter);
            screenkit::Caption(*AddText(*p.claimed[i], "txtClaimed", {200, 64}), "txt_claimed");
            screenkit::Caption(*AddText(*p.claimedSeason[i], "txtClaimed", {160, 80}), "txt_claimed");
            screenkit::LayOut(*row, kStageRow);
            screenkit::AddLabel("btn_claim", *row, "btnClaimStage");
            screenkit::AddLabel("btn_claim", *row, "btnClaimSeason");
            // Rows stand 150 apart, the same step as ProgressHeight. The first centre, -1075, is
            // half of the content's 2300 below the middle plus half a row, so row 0 begins at
            // -1150; row 14 ends up at 1025.
            screenkit::Place(row, {0, -1075.0f + 150.0f * i}, {560, 150});
        }
        // The ladder scrolls inside its view.
        auto* scrolling = scroll->AddComponent<engine::ScrollRect>();
        scrolling->SetHorizontal(false);
        // Cuts off the rows that reach beyond the 1200-high view, as the content is 2300 high.
        scroll->AddComponent<engine::RectMask2D>();
        scrolling->SetContent(engine::RectTransform::Of(content));
        // Pairs the address of each ref with its object name, so that one loop creates the panel,
        // stores it and hides it until its button is pressed.
        for (auto [field, name] : {std::pair{&p.infoPVP, "infoPVP"}, {&p.infoSkin23, "infoSkin23"}, {&p.infoSkin33, "infoSkin33"},
                                   {&p.infoSkin73, "infoSkin73"}, {&p.infoWingPVP, "infoWingPVP"}}) {
            *field = AddUiChild(root, name, {800, 600});
            (*field)->SetActive(false);
        }
        // Counts from 1 because k goes straight into ClickShowInfo, whose cases start there.
        for (int k = 1; k <= kSpecialInfos; ++k) AddButton(*left, "btnInfo" + std::to_string(k), [self, k] { if (self) self->ClickShowInfo(k); });
        p.bgRewardSeason = AddUiChild(*right, "bgRewardSeason", {560, 1400});
        p.bgRewardSeason->SetActive(false);
        p.loading = AddUiChild(root, "loading", {200, 200});
        p.loading->SetActive(false);
        // The info panels say what the special rewards are.
        constexpr std::pair<const char*, const char*> kInfos[] = {
            {"infoPVP", "txt_pvp_reward_help"},      {"infoSkin23", "txt_pvp_info_skin23"}, {"infoSkin33", "txt_pvp_info_skin33"},
            {"infoSkin73", "txt_pvp_info_skin73"}, {"infoWingPVP", "txt_pvp_info_wing"},
        };
        for (const auto& [name, key] : kInfos) {
            // The result of Find is used without a test, so every name in kInfos must be one of
            // the panels created above.
            engine::GameObject* info = root.transform()->Find(name)->gameObject();
            screenkit::Caption(*AddText(*info, "txtInfo", {760, 560}), key);
        }
        for (int k = 0; k < kLeagues; ++k) {
            engine::GameObject* league = p.currentLeague[k].get();
            league->AddComponent<engine::Image>()->SetSprite("League" + std::to_string(k + 1));
            // The fifth league has a caption key of its own; the others are numbered from 1. The
            // temporary string behind c_str() lives until this call ends, so the pointer must not
            // be kept beyond it.
            screenkit::Caption(*AddText(*league, "txtLeague", {380, 60}), k == 4 ? "txt_super_league" : ("title_league_" + std::to_string(k + 1)).c_str());
        }
        screenkit::Caption(*AddText(root, "txtTitle"), "txt_pvp_season_rewards");
        screenkit::Caption(*AddText(*left, "txtPointsTitle"), "txt_pvp_your_points");
        screenkit::Caption(*AddText(*right, "txtHeader"), "txt_pvp_reward_header");
        // Title with help and close on top; at the left the player's points, the season's clock,
        // the combat-power league and the special rewards' info buttons; at the right the ladder.
        static constexpr screenkit::Spot kLayout[] = {
            {"txtTitle", 0, 860, 600, 100},       {"btnClose", 460, 860, 120, 120}, {"btnHelp", -460, 860, 120, 120},
            {"groupLeft", -300, -40, 400, 1400},  {"groupRight", 230, -40, 560, 1400},
            {"groupLeft/txtPointsTitle", 0, 640, 380, 60}, {"groupLeft/txtPVPPoint", 0, 570, 380, 80},
            {"groupLeft/txtTimeReward", 0, 400, 380, 200},
            screenkit::Rows("groupLeft/btnInfo{}", 0, -120, 340, 100, kSpecialInfos, 120, 1),
            {"groupRight/txtHeader", 0, 650, 560, 60}, {"groupRight/rectScrollRight", 0, -40, 560, 1200},
            {"groupRight/bgRewardSeason", 0, -40, 560, 1200},
        };
        // Runs after the objects named in the table have been created, since it finds them by
        // path; a renamed child needs its path changed here too.
        screenkit::LayOut(root, kLayout);
        for (int k = 0; k < kLeagues; ++k) {
        screenkit::AddBackdrop(root, "Backdrop", {0, 0}, {1080, 1920});
            screenkit::Place(p.currentLeague[k].get(), {0, 130}, {200, 200});
            screenkit::Place(p.currentLeague[k]->transform()->Find("txtLeague")->gameObject(), {0, -130}, {380, 60});
        }
        constexpr std::pair<const char*, const char*> kInfoButtons[] = {
            {"txt_pvp_skin_23", "btnInfo1"}, {"txt_pvp_skin_33", "btnInfo2"}, {"txt_pvp_skin_73", "btnInfo3"}, {"txt_pvp_wing", "btnInfo4"}};
        // These paths are relative to the left group, unlike the ones in kLayout, which start at
        // the root.
        for (const auto& [key, path] : kInfoButtons) screenkit::AddLabel(key, *left, path);
    });
}
