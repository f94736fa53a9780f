/*
 * Builds the ranking screen and runs its two boards, the player's card and the claiming of league
 * rewards. The builder wires fields and buttons, Start picks the player's league and opens the
 * global tab, and each tab switch redraws the card and asks two sources for rows. Both sources
 * write through the same row setters, with a flag for each board that decides which source wins.
 * The league level and the stage on offer are shared state: OwnerRank refreshes the level,
 * ShowRewardRank chooses the stage from it, and a claim works on that stage before looking for the
 * next.
 */
#include "pvp/UIPVPRanking.h"

#include <algorithm>

#include "backend/PvPBehaviours.h"
#include "backend/RequestMananger.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "pvp/OwnerRank.h"
#include "competitions/boards/PvPBoards.h"
#include "pvp/PvPRewardClaim.h"
#include "backend/messages/PvPRewards.h"
#include "pvp/UIPlayerElement.h"
#include "social/Avatars.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"


namespace {

using screenkit::Localize;
using screenkit::Thousands;

// Puts the grouped number where the translated text has its {0} mark. A translation without the
// mark gets the number appended after a space, so the points still show.
std::string PointText(int points) {
    std::string text = Localize("pvp_title_point");
    const auto at = text.find("{0}");
    if (at == std::string::npos) return text + " " + Thousands(points);
    return text.replace(at, 3, Thousands(points));
}

// An empty id gets the default picture at once; with an id the downloader is handed the image to
// fill. A missing image is skipped.
void SetAvatar(engine::Image* image, const std::string& id) {
    if (!image) return;
    if (id.empty()) image->SetSprite(UIPlayerElement::kDefaultAvatar);
    else FBAvatarDownloader::Instance()->DownloadAvatar(image, id);
}

// Rows of both boards, one under another.
constexpr float kRowPitch = 112.0f;

// Indexed by the league's badge index, so the order here has to follow the numbering of the rank_N
// sprites.
constexpr const char* kTitles[UIPVPRanking::kBadges] = {"title_rank_bronze", "title_rank_silver", "title_rank_gold", "title_rank_platinum",
                                                       "title_rank_diamond"};

}  // namespace

// --- the screen ---

std::string UIPVPRanking::BadgeSprite(int badgeIndex) { return "rank_" + std::to_string(badgeIndex); }

// More than a getter: each call also refreshes levelRank, which ShowRewardRank and CheckRewardRank
// read without working it out again.
VaskClientLib::Data::PvPUserScore UIPVPRanking::OwnerRank() {
    VaskClientLib::Data::PvPUserScore owner = pvp_rank::OwnerRank();
    levelRank = pvp_rank::LeagueOf(owner.pvpPoint).level;
    return owner;
}

// The order matters: OwnerRank sets levelRank for ShowRewardRank at the end, and randomBadge has
// to be set before the league board's rows can be drawn.
void UIPVPRanking::Start() {
    const pvp_rank::League league = pvp_rank::LeagueOf(OwnerRank().pvpPoint);
    const int b = std::clamp(league.badgeIndex, 0, kBadges - 1);
    // Kept one higher than the badge index; SetData2 takes the one off again. Badge index 2 is
    // stored as 3 and drawn as rank_2.
    randomBadge = b + 1;
    if (txtCurrentRank) txtCurrentRank->SetText(Localize(kTitles[b]));
    if (imgCurrentRank) imgCurrentRank->SetSprite(BadgeSprite(b));
    ActiveTabPVP(true);
    ShowRewardRank();
}

void UIPVPRanking::ShowRewardRank() {
    // Stage r pays the reward of league level r + 1; the stages are taken from the top down.
    const int top = std::min(levelRank - 1, static_cast<int>(costRewardRank.size()) - 1);
    // At league level 5, with enough stages in the table, the walk tries stages 4, 3, 2 and 1,
    // whose claim flags are numbered 5, 4, 3 and 2. Stage 0 is not offered, so at level 1 the loop
    // does not run and the panel is hidden.
    for (int r = top; r >= 1; --r) {
        if (ItemManager::GetRewardPVPRank(r + 1) == 0) {
            // This is the stage ClaimRewardRank will send, so it is set together with showing the
            // panel.
            currentRankCheck = r;
            if (rewardRank) rewardRank->SetActive(true);
            return;
        }
    }
    if (rewardRank) rewardRank->SetActive(false);
}

// Tapping the tab that is already open plays the sound but sends no new board requests.
void UIPVPRanking::ClickGlobal() {
    PlayClickSound();
    if (!isGlobal) ActiveTabPVP(true);
}

void UIPVPRanking::ClickRank() {
    PlayClickSound();
    if (isGlobal) ActiveTabPVP(false);
}

// Redraws the card, switches the tab looks and contents, then asks both sources for the board. The
// two answers may come in either order. Each callback captures the tab it was asked for instead of
// reading isGlobal, so an answer that arrives after another switch still fills its own board.
void UIPVPRanking::ActiveTabPVP(bool isActiveGlobal) {
    if (loadingStatus) loadingStatus->SetActive(true);
    SetInfoOwnerRank();
    const VaskClientLib::Data::PvPUserScore owner = OwnerRank();
    if (btnGlobal) {
        if (auto* img = btnGlobal->gameObject()->GetComponent<engine::Image>()) img->SetSprite(isActiveGlobal ? "sprSelect" : "sprDeselect");
    }
    if (btnRank) {
        if (auto* img = btnRank->gameObject()->GetComponent<engine::Image>()) img->SetSprite(isActiveGlobal ? "sprDeselect" : "sprSelect");
    }
    if (contentGlobal) contentGlobal->SetActive(isActiveGlobal);
    if (contentRank) contentRank->SetActive(!isActiveGlobal);
    isGlobal = isActiveGlobal;
    // The callbacks hold this reference and test it before touching the screen, which may be gone
    // when an answer arrives.
    engine::Ref<UIPVPRanking> self(this);
    // The realtime tree keeps its own small board of this tab: reading it hands the player's
    // entry to it, and its rows stand in while the backend's board has answered with none (it
    // could not be read, or lists nobody).
    const PvPRankUser me(owner.id, owner.nickname, owner.userId, owner.pvpPoint, owner.stars, owner.badge);
    VeVUzUDuvevuRezid::Instance()->ReadPvPLeaderboard(
        me, isActiveGlobal, false, [self, isActiveGlobal](const std::vector<PvPRankUser>& users, int) {
            // Slot 0 is the global board and slot 1 the league board. Once the backend has filled
            // a board, a later realtime answer must not overwrite its rows.
            if (!self || users.empty() || self->backendRows_[isActiveGlobal ? 0 : 1]) return;
            for (size_t i = 0; i < users.size(); ++i) {
                const PvPRankUser& u = users[i];
                if (isActiveGlobal) self->SetData(static_cast<int>(i), u.userId, u.nickname, u.pvpPoint);
                else self->SetData2(static_cast<int>(i), u.userId, u.nickname, u.pvpPoint, u.stars);
            }
            self->FitBoard(isActiveGlobal);
        });
    // The backend's board query keeps the run's cache of both boards.
    RequestMananger* requests = RequestMananger::Instance();
    if (!requests || !requests->QueryPvPLeaderboardBehaviour) return;
    requests->QueryPvPLeaderboardBehaviour->RequestLeaderboard(
        isActiveGlobal, owner,
        [self, isActiveGlobal](const QueryPvPLeaderboardBehaviour::Records& records, const std::string& rank) {
            if (!self) return;
            // Done before the check for empty records, so an answer with no rows also ends the
            // loading sign.
            if (self->loadingStatus) self->loadingStatus->SetActive(false);
            // Leaving here keeps the flag unset, so realtime rows already drawn stay and ones
            // still on their way are accepted. The player's place is not written either.
            if (records.empty()) return;
            self->backendRows_[isActiveGlobal ? 0 : 1] = true;
            for (size_t i = 0; i < records.size(); ++i) {
                const auto& r = records[i];
                if (isActiveGlobal) self->SetData(static_cast<int>(i), r.userId, r.nickname, r.pvpPoint);
                else self->SetData2(static_cast<int>(i), r.userId, r.nickname, r.pvpPoint, r.stars);
            }
            // Rows the realtime board filled past the backend's last one go.
            auto& rows = isActiveGlobal ? self->listPlayerGlobal : self->listPlayerRank;
            // With 40 records after 60 realtime rows, rows 40 to 59 are switched off; the first 40
            // were overwritten by the loop above.
            for (size_t i = records.size(); i < rows.size(); ++i)
                if (rows[i]) rows[i]->gameObject()->SetActive(false);
            // Comes after the surplus rows are hidden, because the length of the board follows the
            // rows that are showing.
            self->FitBoard(isActiveGlobal);
            self->SetOwnerRank(rank);
        },
        false);
}

// Draws the card from the player's current points. Both star groups are switched off first, since
// an earlier draw or a claim may have left more of them lit than this league has.
void UIPVPRanking::SetInfoOwnerRank() {
    for (auto& star : listStarUser)
        if (star) star->SetActive(false);
    for (auto& star : listStarUserNext)
        if (star) star->SetActive(false);
    const VaskClientLib::Data::PvPUserScore owner = OwnerRank();
    // Without a user id the picture is left as it is, not replaced by the default one.
    if (!GAMESTATE::user_id.empty()) SetAvatar(imgAvatarUser.get(), GAMESTATE::user_id);
    const pvp_rank::League league = pvp_rank::LeagueOf(owner.pvpPoint);
    if (txtNameUser) txtNameUser->SetText(owner.nickname);
    if (txtPointUser) txtPointUser->SetText(std::to_string(owner.pvpPoint));
    // The second bound stops a larger star count from running past the third star.
    for (int i = 0; i < league.stars && i < 3; ++i)
        if (listStarUser[static_cast<size_t>(i)]) listStarUser[static_cast<size_t>(i)]->SetActive(true);
    // Three league levels share a badge, and the right-hand badge is that of the next level. Level
    // 6 gives 5/3 = 1 and 6/3 = 2, so the badge changes with the next step; level 7 gives 2 and 2,
    // so it stays the same.
    SetMedalForUser((league.level - 1) / 3, league.level / 3);
    // The bar shows the way through the current league level to the next one; full at the top.
    if (progressBarPoint) {
        // Full is the starting value, so a player at the top keeps a full bar without a special
        // case.
        float fill = 1.0f;
        // The level test also keeps the read of level + 1 within index 15 of the points table.
        if (owner.pvpPoint < kPvPLeaguePoints[15] && league.level < 15) {
            const int from = kPvPLeaguePoints[league.level];
            const int to = kPvPLeaguePoints[league.level + 1];
            // If a level ran from 100 to 300 points, 150 points would give 50/200 = 0.25. The
            // casts matter, as dividing the integers would give 0 anywhere below the next level.
            fill = static_cast<float>(owner.pvpPoint - from) / static_cast<float>(to - from);
        }
        progressBarPoint->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
}

// The two indexes are treated differently: the left one is clamped so a badge is drawn, while a
// right one out of range means there is no next badge. At league level 15 the right index is 5,
// past the five titled badges, so the next badge is hidden.
void UIPVPRanking::SetMedalForUser(int left, int right) {
    engine::Log::Info("SetMedalForUser:" + std::to_string(left) + " " + std::to_string(right));
    if (imgBadgeUser) imgBadgeUser->SetSprite(BadgeSprite(std::clamp(left, 0, kBadges - 1)));
    if (!imgBadgeUserNext) return;
    const bool hasNext = right >= 0 && right < kBadges;
    imgBadgeUserNext->gameObject()->SetActive(hasNext);
    if (hasNext) imgBadgeUserNext->SetSprite(BadgeSprite(right));
}

// Fills one row of the global board. The index counts from 0 and the place shown is one more.
// Entries past the built rows are dropped, so a longer answer than the board holds is cut off.
void UIPVPRanking::SetData(int i, const std::string& userId, const std::string& nickname, int pvpPoint) {
    if (i < 0 || i >= static_cast<int>(listPlayerGlobal.size()) || !listPlayerGlobal[static_cast<size_t>(i)]) return;
    UIPlayerElement& row = *listPlayerGlobal[static_cast<size_t>(i)];
    row.gameObject()->SetActive(true);
    if (row.txtName) row.txtName->SetText(nickname.empty() ? "UnName" : nickname);
    if (row.txtPointPVP) row.txtPointPVP->SetText(PointText(pvpPoint));
    // On this board the players come from different leagues, so badge and stars are worked out
    // from each row's points.
    const pvp_rank::League league = pvp_rank::LeagueOf(pvpPoint);
    if (row.imgRank && league.badgeIndex >= 0 && league.badgeIndex < kBadges) row.imgRank->SetSprite(BadgeSprite(league.badgeIndex));
    if (!userId.empty()) SetAvatar(row.imgAvatar.get(), userId);
    row.LightStars(league.stars);
    row.facebookId = userId;
    row.id = i + 1;
    if (row.txtNumber) row.txtNumber->SetText(std::to_string(row.id));
}

// Fills one row of the league board. Unlike SetData, it takes the stars from the record and gives
// each row the player's own league badge.
void UIPVPRanking::SetData2(int i, const std::string& userId, const std::string& nickname, int pvpPoint, int stars) {
    if (i < 0 || i >= static_cast<int>(listPlayerRank.size()) || !listPlayerRank[static_cast<size_t>(i)]) return;
    UIPlayerElement& row = *listPlayerRank[static_cast<size_t>(i)];
    row.gameObject()->SetActive(true);
    if (row.txtName) row.txtName->SetText(nickname.empty() ? "UnName" : nickname);
    if (row.txtPointPVP) row.txtPointPVP->SetText(PointText(pvpPoint));
    // Takes off the one that Start added; the clamp also covers a randomBadge of 0.
    if (row.imgRank) row.imgRank->SetSprite(BadgeSprite(std::clamp(randomBadge - 1, 0, kBadges - 1)));
    if (userId.empty()) row.ResetAvatar();
    else SetAvatar(row.imgAvatar.get(), userId);
    row.LightStars(stars);
    row.facebookId = userId;
    row.id = i + 1;
    if (row.txtNumber) row.txtNumber->SetText(std::to_string(row.id));
}

void UIPVPRanking::FitBoard(bool global) {
    // The board is as long as the rows it shows: a board of fewer than a hundred ends at its last
    // player, with no blank rows to drag into past it.
    if (engine::GameObject* content = (global ? contentGlobal : contentRank).get()) screenkit::FitScrollRows(*content, kRowPitch);
}

void UIPVPRanking::SetOwnerRank(const std::string& rank) {
    if (txtRankUser) txtRankUser->SetText(Localize("txt_rank") + ": " + rank);
}

void UIPVPRanking::ClickShare() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(" Hey, This is my pvp ranking in Voidrush \n" + std::string(boards::kGamePageUrl));
}

namespace {

// Grants rank reward `r` by the amount the server recorded, with its reward popup.
void GrantRankReward(int r, int amount) {
    // The popup only displays the reward. The balance or chest count is changed before the popup
    // is tested, so a missing popup does not cost the player anything.
    UIRewardAll* popup = UIRewardAll::instance.get();
    if (r >= 1 && r <= 4) {
        // The stage picks the kind of reward: 1 to 4 pay gold, 5 to 8 crystal, 9 to 11 normal
        // chests and 12 to 14 epic chests. A stage outside 1 to 14 grants nothing.
        GoldInapp::UpdateGold(amount, CollectGold::PVPReward);
        if (popup) popup->ShowGold(amount, false);
    } else if (r >= 5 && r <= 8) {
        GoldInapp::UpdateCrystal(amount, CollectCrystal::PVPReward);
        if (popup) popup->ShowCrystal(amount, false);
    } else if (r >= 9 && r <= 11) {
        ItemManager::AddNormalChest(amount);
        if (popup) popup->ShowItem({24}, {amount});
    } else if (r >= 12 && r <= 14) {
        ItemManager::AddEpicChest(amount);
        if (popup) popup->ShowItem({25}, {amount});
    }
}

}  // namespace

// Sends a claim for the stage on offer and settles it in the callback. The sound plays before the
// checks, so a refused tap is heard too.
void UIPVPRanking::ClaimRewardRank() {
    // Copied now and captured by the callback, so payment and flag belong to the stage that was
    // sent even if currentRankCheck has moved on by then.
    const int r = currentRankCheck;
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_SUCCESS);
    if (r < 1 || r >= static_cast<int>(costRewardRank.size()) || ItemManager::GetRewardPVPRank(r + 1) != 0) return;
    // Stops another tap from sending the same stage again while its claim is out.
    if (pvp_reward_claim::Out(pvp_rewards::kRank, r)) return;
    // Paid when the server says it recorded the claim, by its amount; without an answer nothing
    // is paid and the reward stays offered.
    engine::Ref<UIPVPRanking> self(this);
    const bool sent = pvp_reward_claim::Claim(pvp_rewards::kRank, r, [self, r](pvp_reward_claim::Outcome outcome, int32_t amount) {
        using pvp_reward_claim::Outcome;
        // Payment and flag do not use the screen, so they also happen when the player has left it
        // before the answer.
        if (outcome == Outcome::Paid) GrantRankReward(r, amount);
        // TakenBefore sets the flag without paying, which ends the offer of a reward the server
        // already has on record. The flag number is the stage plus one, as in ShowRewardRank:
        // stage 4 sets flag 5.
        if (outcome == Outcome::Paid || outcome == Outcome::TakenBefore) ItemManager::SetRewardPVPRank(r + 1);
        UIPVPRanking* screen = self.get();
        // In both cases the flag stays unset and the panel stays up, so the player can try the
        // same stage again.
        if (outcome == Outcome::NoAnswer || outcome == Outcome::NotReached) {
            if (DialogConfirm* dialog = DialogConfirm::Instance()) {
                dialog->Show(Localize(outcome == Outcome::NoAnswer ? "msg_no_answer_yet" : "res_stt02"));
            }
            return;
        }
        // From here on only the display changes, so a closed screen can end the callback.
        if (!screen) return;
        // Hidden first; ShowRewardRank below brings the panel back if a lower stage is still
        // unclaimed.
        if (screen->rewardRank) screen->rewardRank->SetActive(false);
        if (outcome == Outcome::Paid) ++screen->countClaim;
        // CheckRewardRank has to run first, because it draws the card from the stage just settled
        // and ShowRewardRank may then replace currentRankCheck.
        screen->CheckRewardRank();
        screen->ShowRewardRank();
    });
    // Nothing went out, so the callback is not relied on to tell the player.
    if (!sent) {
        if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(Localize("msg_check_internet"));
    }
}

// Redraws the card as the step belonging to the settled stage: level r - 1 on the left, level r on
// the right. For r = 5 both badges are index 1, with one star on the left and two on the right.
void UIPVPRanking::CheckRewardRank() {
    if (levelRank <= 1) return;
    const int r = currentRankCheck;
    // Moves down one stage; ShowRewardRank sets the value again when it finds a stage to offer.
    currentRankCheck = r - 1;
    // The card now shows a step already passed, so the current points are hidden and the bar is
    // full.
    if (txtPointUser) txtPointUser->gameObject()->SetActive(false);
    if (progressBarPoint) progressBarPoint->SetFillAmount(1.0f);
    SetMedalForUser((r - 2) / 3, (r - 1) / 3);
    // Place within a badge's three levels. A remainder of 0 means the left side is the last level
    // of the badge before: r = 4 lights three stars beside badge 0 and one beside badge 1.
    const int c = (r - 1) % 3;
    for (auto& s : listStarUser)
        if (s) s->SetActive(false);
    for (auto& s : listStarUserNext)
        if (s) s->SetActive(false);
    for (int i = 0; i < (c == 0 ? 3 : c) && i < 3; ++i)
        if (listStarUser[static_cast<size_t>(i)]) listStarUser[static_cast<size_t>(i)]->SetActive(true);
    for (int i = 0; i < c + 1 && i < 3; ++i)
        if (listStarUserNext[static_cast<size_t>(i)]) listStarUserNext[static_cast<size_t>(i)]->SetActive(true);
}

// Goes back to the PvP hub, not to the home screen.
void UIPVPRanking::ClickClose() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kEndLessChose);
}

namespace {

// Creates one hidden board row and returns its element for the caller's list. The index sets its
// height on the board, so it must match the row's position in that list.
UIPlayerElement* BuildRow(engine::GameObject& parent, const std::string& name, int index) {
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    engine::GameObject* rowObject = VASKPlugins::AddUiChild(parent, name, {1000, 110});
    auto* row = rowObject->AddComponent<UIPlayerElement>();
    row->txtNumber = AddText(*rowObject, "txtNumber", {100, 80});
    row->txtName = AddText(*rowObject, "txtName", {400, 80});
    row->txtPointPVP = AddText(*rowObject, "txtPointPVP", {300, 80});
    row->imgRank = AddImage(*rowObject, "imgRank", {90, 90});
    engine::Ref<UIPlayerElement> r(row);
    engine::Button* avatar = VASKPlugins::AddButton(*rowObject, "imgAvatar", [r] { if (r) r->OnAvatarClick(); });
    row->imgAvatar = avatar->gameObject()->GetComponent<engine::Image>();
    // The row setters draw the player's picture through this image, so one is added if the button
    // came without it.
    if (!row->imgAvatar) row->imgAvatar = avatar->gameObject()->AddComponent<engine::Image>();
    for (int s = 0; s < UIPVPRanking::kStars; ++s) row->imgStar[static_cast<size_t>(s)] = AddImage(*rowObject, "imgStar" + std::to_string(s), {40, 40});
    // The row's figures side by side: place, league badge, avatar, name and stars, points.
    static constexpr screenkit::Spot kRow[] = {
        {"txtNumber", -440, 0, 100, 80}, {"imgRank", -340, 0, 90, 90},   {"imgAvatar", -230, 0, 100, 100},
        {"txtName", 30, 20, 380, 60},
        screenkit::Grid("imgStar{}", -70, -32, 36, 36, UIPVPRanking::kStars, UIPVPRanking::kStars, 40, 0),
        {"txtPointPVP", 350, 0, 260, 80},
    };
    // Places the children by name, so renaming one above means changing its entry in the table
    // too. The star entry stands for imgStar0, imgStar1 and so on.
    screenkit::LayOut(*rowObject, kRow);
    // Rows are 110 high at a pitch of 112, which leaves a gap of 2 between neighbours.
    screenkit::Place(rowObject, {0, screenkit::RowY(index, QueryPvPLeaderboardBehaviour::kBoardRows, kRowPitch)}, {1000, 110});
    rowObject->SetActive(false);  // shown as the board's records arrive
    return row;
}

}  // namespace

// Builds the scene in an order that later steps rely on: objects first, then the board views and
// their rows, then layout and labels, which find the objects by name.
void BuildPvPRankingScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("PvPRanking");
    // The root stays off until everything is built. Start skips fields that are null, so anything
    // wired after it ran would be left blank.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* screen = root->AddComponent<UIPVPRanking>();
    // The buttons capture this reference and test it, so a click does nothing once the screen is
    // gone.
    engine::Ref<UIPVPRanking> s(screen);
    AddButton(*root, "btnClose", [s] { if (s) s->ClickClose(); });
    screen->btnGlobal = AddButton(*root, "btnGlobal", [s] { if (s) s->ClickGlobal(); });
    screen->btnRank = AddButton(*root, "btnRank", [s] { if (s) s->ClickRank(); });
    screen->btnShare = AddButton(*root, "btnShare", [s] { if (s) s->ClickShare(); });
    screen->loadingStatus = AddUiChild(*root, "loadingStatus", {200, 200});
    screen->txtCurrentRank = AddText(*root, "txtCurrentRank", {400, 80});
    screen->imgCurrentRank = AddImage(*root, "imgCurrentRank", {120, 120});
    engine::GameObject* card = AddUiChild(*root, "ownerCard", {1000, 260});
    screen->imgAvatarUser = AddImage(*card, "imgAvatarUser", {160, 160});
    screen->imgBadgeUser = AddImage(*card, "imgBadgeUser", {120, 120});
    screen->imgBadgeUserNext = AddImage(*card, "imgBadgeUserNext", {120, 120});
    screen->txtNameUser = AddText(*card, "txtNameUser", {400, 80});
    screen->txtPointUser = AddText(*card, "txtPointUser", {300, 80});
    screen->txtRankUser = AddText(*card, "txtRankUser", {300, 80});
    screen->progressBarPoint = AddImage(*card, "progressBarPoint", {500, 30});
    for (int i = 0; i < UIPVPRanking::kStars; ++i) {
        screen->listStarUser[static_cast<size_t>(i)] = AddUiChild(*card, "starUser" + std::to_string(i), {40, 40});
        screen->listStarUserNext[static_cast<size_t>(i)] = AddUiChild(*card, "starUserNext" + std::to_string(i), {40, 40});
        // The stars get their picture once here; later code just switches the objects on and off.
        for (engine::GameObject* star : {screen->listStarUser[static_cast<size_t>(i)].get(), screen->listStarUserNext[static_cast<size_t>(i)].get()})
            star->AddComponent<engine::Image>()->SetSprite("IconStar");
    }
    screen->rewardRank = AddUiChild(*root, "rewardRank", {600, 300});
    AddButton(*screen->rewardRank, "btnClaim", [s] { if (s) s->ClaimRewardRank(); });
    // Stays hidden until ShowRewardRank finds an unclaimed stage.
    screen->rewardRank->SetActive(false);
    // Each board scrolls in a view of its own; the tabs switch the boards.
    for (const char* view : {"viewGlobal", "viewRank"}) screenkit::Place(AddUiChild(*root, view), {0, -300}, {1000, 1200});
    // The views made in the loop above must exist by now, since the result of Find is used without
    // a check.
    screen->contentGlobal = screenkit::ScrollRows(*root->transform()->Find("viewGlobal")->gameObject(),
                                               QueryPvPLeaderboardBehaviour::kBoardRows, kRowPitch);
    screen->contentRank = screenkit::ScrollRows(*root->transform()->Find("viewRank")->gameObject(),
                                             QueryPvPLeaderboardBehaviour::kBoardRows, kRowPitch);
    screen->contentGlobal->SetName("contentGlobal");
    screen->contentRank->SetName("contentRank");
    // Both boards get their full set of rows up front, and answers only fill, show or hide them.
    // List index i is the row for place i + 1.
    for (int i = 0; i < QueryPvPLeaderboardBehaviour::kBoardRows; ++i) {
        screen->listPlayerGlobal.emplace_back(BuildRow(*screen->contentGlobal, "row" + std::to_string(i), i));
        screen->listPlayerRank.emplace_back(BuildRow(*screen->contentRank, "row" + std::to_string(i), i));
    }
    screenkit::Caption(*AddText(*root, "txtTitle"), "txt_pvp_ranking");
    // Title, share and close on top; the two tabs; the player's own card (avatar, name, rank and
    // points, this league's badge and stars and the next one's, the bar between them); the league
    // the player's board is of; then the board.
    static constexpr screenkit::Spot kLayout[] = {
        {"txtTitle", 0, 860, 600, 100},
        {"btnClose", 460, 860, 120, 120},
        {"btnShare", -460, 860, 120, 120},
        {"btnGlobal", -250, 740, 480, 97},
        {"btnRank", 250, 740, 480, 97},
        {"ownerCard", 0, 555, 1000, 260},
        {"ownerCard/imgAvatarUser", -400, 20, 160, 160},
        {"ownerCard/txtNameUser", -110, 80, 380, 70},
        {"ownerCard/txtRankUser", -110, 15, 380, 60},
        {"ownerCard/txtPointUser", -110, -50, 380, 60},
        {"ownerCard/imgBadgeUser", 230, 40, 120, 120},
        {"ownerCard/imgBadgeUserNext", 420, 40, 120, 120},
        screenkit::Grid("ownerCard/starUser{}", 190, -45, 36, 36, UIPVPRanking::kStars, UIPVPRanking::kStars, 40, 0),
        screenkit::Grid("ownerCard/starUserNext{}", 380, -45, 36, 36, UIPVPRanking::kStars, UIPVPRanking::kStars, 40,
                        0),
        {"ownerCard/progressBarPoint", 100, -105, 640, 24},
        {"imgCurrentRank", -260, 375, 80, 80},
        {"txtCurrentRank", 20, 375, 420, 70},
        {"loadingStatus", 0, -300, 200, 200},
        {"rewardRank", 0, 0, 600, 300},
        {"rewardRank/btnClaim", 0, -80, 320, 110},
    };
    // Entries with a slash name a child inside another object, such as a part of the owner's card.
    // The sizes in this table differ from some given at creation: the progress bar is made 500 by
    // 30 and listed here as 640 by 24.
    screenkit::LayOut(*root, kLayout);
    screenkit::AddLabel("btn_global", *root, "btnGlobal");
    screenkit::AddLabel("txt_pvp_my_league", *root, "btnRank");
    screenkit::AddLabel("btn_claim", *root, "rewardRank/btnClaim");
    root->SetActive(true);
}

// The panel offers the amounts the server pays.
static_assert(UIPVPRanking::costRewardRank == pvp_rewards::kRankAmounts, "the rank rewards differ from the server's");
