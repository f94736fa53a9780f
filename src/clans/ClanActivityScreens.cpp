/*
 * Builds and runs the clan boss home with its hour editor, the clan tournament home with its
 * boards, and the small screen where a clan fight ends. A BuildScene creates the objects, then
 * places and captions them by path, so the names used there must match the tables. What the
 * screens show comes from the request components of PeyroRequestBehaviour and from GAMESTATE.
 * Answers come later, so a callback that touches a screen tests an engine::Ref or looks the screen
 * up again. Update counts against TrustedNow() and changes the state when the time runs out.
 */
#include "clans/ClanActivityScreens.h"
#include "engine/ui/Image.h"
#include "social/Avatars.h"

#include <cstdio>
#include <numeric>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanUi.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/dialogs/UIWating.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "clans/ClanHomeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DialogInapp.h"
#include "services/RewardedVideo.h"
#include "engine/Prefs.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIQuickPlay.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/VideoStateAutoCheck.h"

namespace {

using namespace clan_ui;

}  // namespace

// The whole days of the span are not in the text: 1 day 02:03:04 reads "02:03:04". A caller whose
// span can pass a day has to print the days itself, as ClanTourManager::Update does.
std::string ClanClock(const TimeSpan& span) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", span.Hours(), span.Minutes(), span.Seconds());
    return text;
}

// No scene is loaded here: the opening is left to InitClanBoss, which the hour editor also calls
// after a changed hour.
void OpenClanBoss() {
    Click();
    PeyroRequestBehaviour::InitClanBoss();
}

// Two gates stand before the tournament: the configuration must allow it, and the boards must have
// been read. The scene is loaded only from the success callback, so a failed read leaves the
// player on the present screen with the reason in a dialog. The button on the fight-over screen
// comes through here too and meets the same gates.
void OpenClanTour() {
    Click();
    const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
    // A missing component and a configuration with `enable` off end alike, in the "coming soon"
    // message.
    if (!read || !read->config.enable) {
        if (auto* dialog = DialogConfirm::Instance()) dialog->Show(Localize("msg_coming_soon"), nullptr, nullptr, "Clan");
        return;
    }
    auto& top = PeyroRequestBehaviour::mReadTopClanTour;
    if (!top) return;
    top->Request(
        [](const std::string& text) {
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, "");
        },
        [](const Clan::ReadTopClanTourResponse&) { WaitScene::Instance()->LoadScene(scene_names::kClanTour); });
}

// --- the clan boss home ---

void ClanBossHome::Start() { SetUp(); }

// The boss last read: the registry keeps the whole record (id and window).
static Clan::ClanBossInfo KeptBoss() {
    // The record is returned by value, and as a default one when there is no read component, so
    // the callers need no null test.
    const auto& read = PeyroRequestBehaviour::mReadConfigBoss;
    return read ? read->boss : Clan::ClanBossInfo{};
}

// Picks the panel from the boss's window and the time now. Start calls it, and Update calls it
// again when a count runs out, which is how an open screen goes from waiting to fighting and back.
// Both times are read anew from the kept record on each call, so the day added below never piles
// up. With a window of 10:00 to 12:00, at 13:00 the beginning moves to 10:00 tomorrow and the
// clock shows 21:00:00.
void ClanBossHome::SetUp() {
    const Clan::ClanBossInfo boss = KeptBoss();
    beginTime = ItemManager::ConvertTimestampToUTCtime(boss.beginTime);
    endTime = ItemManager::ConvertTimestampToUTCtime(boss.endTime);
    const DateTime now = TrustedNow();
    // The beginning belongs to the window and the end does not: with 10:00 to 12:00, exactly 10:00
    // is already open and exactly 12:00 no longer is.
    if ((beginTime - now).TotalSeconds() <= 0 && (endTime - now).TotalSeconds() > 0) {
        state = ClanBossState::OnGoing;
        SetActive(onGoing, true);
        SetActive(wating, false);
        ShowOngoing();
        return;
    }
    // Today's window is over: the next one opens a day later.
    if ((endTime - now).TotalSeconds() < 0) beginTime = beginTime + TimeSpan::FromWholeSeconds(86400);
    state = ClanBossState::Waiting;
    SetActive(onGoing, false);
    SetActive(wating, true);
    ShowWaiting();
}

// Counts to the beginning while waiting and to the end while the fight is open; both use the same
// `count` and differ only in the text they write to.
void ClanBossHome::Update() {
    // SetUp sets only OnGoing or Waiting, so in Other there is no time to count towards.
    if (state == ClanBossState::Other) return;
    const DateTime now = TrustedNow();
    count = state == ClanBossState::Waiting ? beginTime - now : endTime - now;
    // The return comes before the text is written, so a count of zero or less is never printed;
    // the next frame shows the count of the newly chosen state.
    if (count.TotalSeconds() <= 0) {
        SetUp();
        return;
    }
    SetText(state == ClanBossState::Waiting ? txtTimeWaiting : txtTimeRemaining, ClanClock(count));
}

// Fills the open panel in two independent steps: first the boss's life, then the price of entry.
// The second step runs for a beaten boss as well, so whatever the first one hides must not be
// something the second shows again.
void ClanBossHome::ShowOngoing() {
    const Clan::ClanBossInfo boss = KeptBoss();
    // The life is held as arrays, now and at the start; the screen works only with their sums.
    const int64_t current = PeyroRequestBehaviour::SumLongArray(boss.currHp);
    const int64_t start = PeyroRequestBehaviour::SumLongArray(boss.startHp);
    SetText(txtMyScore, N0(GAMESTATE::mScore));
    if (current < 1) {
        SetActive(defeatedBanner, true);
        SetText(txtHpFrame, "0/" + N0(start));
        if (hpFrame) hpFrame->SetFillAmount(0.0f);
        SetActive(btnPlay, false);
        // The entry step below can still show the video button when no free turn is left, so its
        // listeners are taken away here: a press must not start a fight against a beaten boss.
        if (videoFree) videoFree->onClick.RemoveAllListeners();
    } else {
        SetActive(defeatedBanner, false);
        SetText(txtHpFrame, N0(current) + "/" + N0(start));
        // The cast comes before the division, since whole numbers would give 0 for every life
        // below the full one: 750 of 1000 has to fill 0.75 of the bar.
        if (hpFrame) hpFrame->SetFillAmount(static_cast<float>(current) / static_cast<float>(start));
    }
    // The entry: a free turn, else crystals or the one turn a video earns.
    if (GAMESTATE::freeTurn < 1) {
        SetText(txtEntry, "0");
        SetActive(feePlay, true);
        // The saved flag is 1 once a video's turn has been taken, so the button is offered only
        // while it is 0 and the free turns are used up.
        if (videoFree) videoFree->gameObject()->SetActive(engine::Prefs::GetInt(kFreeTurnByVideo, 0) == 0);
    } else {
        SetText(txtEntry, N0(GAMESTATE::freeTurn));
        SetActive(feePlay, false);
        if (videoFree) videoFree->gameObject()->SetActive(false);
        // Free turns in hand clear the flag, so when they are used up the video can be offered
        // once more. With 2 turns the text shows "2" and the flag drops to 0; at 0 turns the
        // button appears, and after a video the flag is 1 and hides it.
        engine::Prefs::SetInt(kFreeTurnByVideo, 0);
    }
}

// The button lives on the waiting panel and shows only where CheckLeaderClan() holds, so the hour
// editor cannot be opened from here while the fight is on.
void ClanBossHome::ShowWaiting() { SetActive(btnModifyBoss, PeyroRequestBehaviour::CheckLeaderClan()); }

// Three ways out, tried in order: a free turn, too few crystals, a paid turn. The free way does
// not wait for the server and goes on even without a join component; the paid way needs that
// component, because its answer decides whether anything is paid.
void ClanBossHome::PlayBossClan() {
    Click();
    auto& join = PeyroRequestBehaviour::mJoinClanBoss;
    if (GAMESTATE::freeTurn >= 1) {
        // A free fight starts at once; the next read of the boss brings the turns left.
        if (join) join->Request();
        WaitScene::Instance()->LoadScene(scene_names::kClanBossPlay);
        return;
    }
    if (!GoldInapp::CheckCrystal(kCrystalFee)) {
        if (auto* d = UIDialogBuyItem::Instance()) {
            // The dialog is told what is missing, not the whole fee: with a fee of 10 and 4
            // crystals held it gets 6. The balance is kept encoded, hence the read through
            // DecodeData.
            d->ShowEnough(TypeEnough::CRYSTAL, kCrystalFee - DecodeData::Get(GAMESTATE::CRYSTAl, 0), 0, [] {
                if (auto* shop = DialogInapp::Instance()) shop->Show(3, false);
            });
        }
        return;
    }
    if (!join) return;
    // A paid fight is paid once the server has let the player in: a refused join (the boss beaten,
    // the window closed, the day's fights used) costs nothing.
    if (auto* waiting = UIWating::Instance()) waiting->Show();
    // On success the waiting dialog goes first, then the crystals are taken, then the scene
    // changes. Neither callback holds the screen, so the payment does not depend on the screen
    // still being there when the answer comes.
    join->Request(
        [] {
            if (auto* waiting = UIWating::Current()) waiting->Hide(nullptr, "");
            GoldInapp::UpdateCrystal(-kCrystalFee, SpendCrystal::PlayClanBoss);
            WaitScene::Instance()->LoadScene(scene_names::kClanBossPlay);
        },
        [](const std::string& text) {
            // The refusal's text goes to the waiting dialog itself; the success above passes null
            // and an empty title, so nothing is left on view.
            if (auto* waiting = UIWating::Instance()) waiting->Hide(text, nullptr, Localize("clan_txt120"));
        });
}

void ClanBossHome::FreeTurnByVideo() {
    // Without a video to show the player is told so and no turn is granted.
    RewardedVideo::Request([] {
        ItemManager::SetDailyVideoWatched(1);
        // Written before the fight is loaded, because ShowOngoing reads it on the next visit and
        // must find the video's turn already taken.
        engine::Prefs::SetInt(kFreeTurnByVideo, 1);
        Click();
        if (auto& join = PeyroRequestBehaviour::mJoinClanBoss) join->Request();
        WaitScene::Instance()->LoadScene(scene_names::kClanBossPlay);
    });
}

void ClanBossHome::TopScore() {
    Click();
    auto& top = PeyroRequestBehaviour::mReadTopClanBoss;
    if (!top) return;
    // The player may leave before the answer comes. The reference then tests false and the records
    // are dropped; the failure text needs no screen and is shown either way.
    engine::Ref<ClanBossHome> self(this);
    top->Request(
        [self](const std::vector<Clan::TopClanBossRecord>& records) {
            if (self) self->ShowRanking(records);
        },
        [](const std::string& text) {
            if (auto* dialog = DialogConfirm::Instance()) dialog->Show(text, nullptr, nullptr, Localize("clan_txt120"));
        });
}

// The rows were all made in BuildScene and are only filled here. Records beyond the number of rows
// are not shown, and rows beyond the records are hidden, so a shorter list leaves no one from the
// last reading on view. With 3 records, Rank0 to Rank2 show and the rest are switched off.
void ClanBossHome::ShowRanking(const std::vector<Clan::TopClanBossRecord>& records) {
    for (size_t i = 0; i < rankRows.size(); ++i) {
        const bool shown = i < records.size();
        rankRows[i]->gameObject()->SetActive(shown);
        if (shown) rankRows[i]->Show(records[i], static_cast<int>(i));
    }
    SetActive(popupTop, true);
    // Comes last, when it is settled which rows show, so that the scrolled content ends at the
    // last filled one.
    clan_ui::FitRows(rankList);
}

// `top` counts from 0, so the first row prints "1". The tournament rows differ: their rank arrives
// already counted from 1.
void TopClanBoss::Show(const Clan::TopClanBossRecord& user, int top) {
    SetText(txtTop, std::to_string(top + 1));
    SetText(txtName, user.name.value_or(""));
    SetText(txtScore, N0(user.score));
    userId = user.userId.value_or("");
    if (avatar) {
        // The row is used again for other people. Without the default picture first, the last
        // person's face would stay beside the new name until the download ends, or for good when
        // the record has no id.
        avatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
        if (!userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(avatar, userId);
    }
}

// A record without an id has no profile to open. The picture the row shows at this moment,
// downloaded or default, is handed on with the id.
void TopClanBoss::ClickAvatar() {
    if (userId.empty()) return;
    UIFriendLeaderboard::ShowById(userId, avatar ? avatar->sprite() : engine::SpriteRef{});
}

void ClanBossHome::ModifyClan() {
    Click();
    if (popupModify) popupModify->Show();
}

// Closes one layer per press: the top list, then the hour editor, and only with both shut does it
// leave for the clan home.
void ClanBossHome::Back() {
    if (popupTop && popupTop->activeSelf()) {
        popupTop->SetActive(false);
        return;
    }
    if (popupModify && popupModify->gameObject()->activeSelf()) {
        popupModify->Hide();
        return;
    }
    WaitScene::Instance()->LoadScene(scene_names::kClanHome);
}

namespace {

// The clan boss: back at the top, the boss's life and the clan's round, the scores, and play with
// the top scores and the free turn beside it at the bottom; the top list and the hour editor open
// over it.
constexpr screenkit::Spot kClanBossLayout[] = {
    {"BtnBack", -450, 840, 130, 120},
    {"OnGoing", 0, 0, 1000, 1500},
    {"OnGoing/TxtHpFrame", 0, 560, 800, 60},
    {"OnGoing/HpFrame", 0, 490, 800, 40},
    {"OnGoing/DefeatedBanner", 0, 300, 800, 200},
    {"OnGoing/LblTimeRemaining", -220, -250, 400, 60},
    {"OnGoing/TxtTimeRemaining", 220, -250, 400, 60},
    {"OnGoing/LblMyScore", -220, -320, 400, 60},
    {"OnGoing/TxtMyScore", 220, -320, 400, 60},
    {"OnGoing/LblEntry", -220, -390, 400, 60},
    {"OnGoing/TxtEntry", 220, -390, 400, 60},
    {"OnGoing/BtnTopScore", -330, -540, 300, 120},
    {"OnGoing/VideoFree", 330, -540, 300, 120},
    {"OnGoing/FeePlay", 0, -620, 400, 50},
    {"OnGoing/BtnPlay", 0, -540, 320, 130},
    {"Wating", 0, 0, 1000, 1500},
    {"Wating/LblTimeWaiting", 0, 290, 860, 70},
    {"Wating/TxtTimeWaiting", 0, 200, 860, 80},
    {"Wating/BtnModifyBoss", -200, -540, 360, 120},
    {"Wating/BtnTopScore", 200, -540, 360, 120},
    {"PopupTopClanBoss", 0, 0, 800, 1200},
    {"PopupTopClanBoss/BtnClose", 350, 540, 110, 110},
    screenkit::Rows("PopupTopClanBoss/List/Content/Rank{}", 0, 0, 740, 100, ClanBossHome::kRankRows),
    screenkit::Rows("PopupTopClanBoss/List/Content/Rank{}/TxtTop", -320, 0, 80, 60, ClanBossHome::kRankRows),
    screenkit::Rows("PopupTopClanBoss/List/Content/Rank{}/BtnAvatar", -220, 0, 90, 90, ClanBossHome::kRankRows),
    screenkit::Rows("PopupTopClanBoss/List/Content/Rank{}/TxtName", 0, 0, 320, 60, ClanBossHome::kRankRows),
    screenkit::Rows("PopupTopClanBoss/List/Content/Rank{}/TxtScore", 260, 0, 200, 60, ClanBossHome::kRankRows),
    {"PopupModifyClanBoss", 0, 0, 800, 700},
    {"PopupModifyClanBoss/BtnClose", 350, 290, 110, 110},
    {"PopupModifyClanBoss/TxtTitle", -40, 290, 560, 80},
    {"PopupModifyClanBoss/TimeUtc", 0, 190, 600, 60},
    {"PopupModifyClanBoss/BtnLeft", -300, 40, 120, 120},
    {"PopupModifyClanBoss/TimeSelect", 0, 40, 420, 80},
    {"PopupModifyClanBoss/BtnRight", 300, 40, 120, 120},
    {"PopupModifyClanBoss/BtnApply", 0, -200, 340, 130},
    {"TxtTitle", 0, 840, 640, 90},
};

// The names are aligned right and BuildScene aligns their values left, so each pair meets in the
// middle: boxes 400 wide centred at -220 and 220 end at -20 and begin at 20, which leaves a gap of
// 40.
constexpr clan_ui::Caption kClanBossCaptions[] = {
    {"TxtTitle", "txt_clan_boss"},
    {"OnGoing/LblTimeRemaining", "txt_boss_time_left", engine::TextAnchor::MiddleRight},
    {"OnGoing/LblMyScore", "txt_boss_my_score", engine::TextAnchor::MiddleRight},
    {"OnGoing/LblEntry", "txt_free_turns_left", engine::TextAnchor::MiddleRight},
    {"Wating/LblTimeWaiting", "txt_boss_arrives_in"},
    {"OnGoing/BtnPlay", "btn_play"},
    {"OnGoing/VideoFree", "txt_free_turn"},
    {"OnGoing/BtnTopScore", "txt_top_scores"},
    {"Wating/BtnModifyBoss", "txt_boss_hour"},
    {"Wating/BtnTopScore", "txt_top_scores"},
    {"PopupModifyClanBoss/BtnLeft", "txt_arrow_less"},
    {"PopupModifyClanBoss/BtnRight", "txt_arrow_more"},
    {"PopupModifyClanBoss/BtnApply", "txt_apply"},
    {"PopupModifyClanBoss/TxtTitle", "txt_boss_hour_title"},
};

// The clan tournament: back, title and rules at the top, the clan's and the player's standing,
// play and the boards at the bottom; the rules and the boards open over it.
constexpr screenkit::Spot kClanTourLayout[] = {
    {"BtnBack", -450, 840, 130, 120},
    {"TxtTitle", -20, 840, 520, 90},
    {"BtnDetail", 420, 840, 180, 110},
    {"TxtTime", 0, 730, 800, 60},
    {"TxtClanName", 0, 560, 800, 70},
    {"LblClanWins", -220, 480, 400, 60},
    {"TxtClanWinount", 220, 480, 400, 60},
    {"TxtUserName", 0, 300, 800, 70},
    {"OjWinCount", 0, 180, 900, 140},
    {"OjWinCount/LblWins", -220, 35, 400, 60},
    {"OjWinCount/TxtUserWin", 220, 35, 400, 60},
    {"OjWinCount/LblStreak", -220, -35, 400, 60},
    {"OjWinCount/TxtUserWinStreak", 220, -35, 400, 60},
    {"OjReward", 0, 40, 900, 80},
    {"OjReward/LblReward", -220, 0, 400, 60},
    {"OjReward/TxtReward", 220, 0, 400, 60},
    {"LblPrice", -240, -560, 360, 60},
    {"PriceGold", -20, -560, 60, 60},
    {"TxtPrice", 140, -560, 240, 60},
    {"BtnLeaderboard", 0, -820, 420, 120},
    {"BtnPlay", 0, -660, 460, 140},
    {"PopupDetaiClanTour", 0, 0, 800, 1100},
    {"PopupDetaiClanTour/BtnClose", 350, 490, 110, 110},
    {"PopupDetaiClanTour/TxtRules", 0, -40, 760, 900},
    {"PopupLeaderBoard", 0, 0, 1000, 1600},
    {"PopupLeaderBoard/BtnClose", 440, 730, 110, 110},
    {"PopupLeaderBoard/BtnTrai", -330, 600, 120, 110},
    {"PopupLeaderBoard/NameLeaderboard", 0, 600, 480, 80},
    {"PopupLeaderBoard/BtnPhai", 330, 600, 120, 110},
    {"PopupLeaderBoard/OjTopClan", 0, -90, 960, 1200},
    screenkit::Rows("PopupLeaderBoard/OjTopClan/Row{}", 0, 540, 960, 110, PopupLeaderBoard::kRows, 120),
    screenkit::Rows("PopupLeaderBoard/OjTopClan/Row{}/TxtRank", -420, 0, 100, 60, PopupLeaderBoard::kRows),
    screenkit::Rows("PopupLeaderBoard/OjTopClan/Row{}/BtnClickAvatar", -300, 0, 100, 100, PopupLeaderBoard::kRows),
    screenkit::Rows("PopupLeaderBoard/OjTopClan/Row{}/TxtName", -20, 0, 420, 60, PopupLeaderBoard::kRows),
    screenkit::Rows("PopupLeaderBoard/OjTopClan/Row{}/TxtWinCount", 350, 0, 200, 60, PopupLeaderBoard::kRows),
    {"PopupLeaderBoard/OjTopMember", 0, -90, 960, 1200},
    {"PopupLeaderBoard/OjTopUserWin", 0, -90, 960, 1200},
    {"PopupLeaderBoard/OjTopUserWinStreak", 0, -90, 960, 1200},
    {"PopupLeaderBoard/ClanInfor", 0, 0, 800, 1000},
    {"PopupLeaderBoard/ClanInfor/BtnClose", 350, 440, 110, 110},
    {"PopupLeaderBoard/ClanInfor/TxtInfor", 0, -40, 740, 820},
};

// One row of the three player boards (members, wins, win streaks), laid on each of them: rank,
// face, name over clan name, the clan's badge, wins and streak.
constexpr screenkit::Spot kPlayerBoardLayout[] = {
    screenkit::Rows("Row{}", 0, 540, 960, 110, PopupLeaderBoard::kRows, 120),
    screenkit::Rows("Row{}/TxtRank", -430, 0, 80, 60, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/ImgAvatar", -330, 0, 100, 100, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/TxtName", -120, 25, 300, 50, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/ImgClanAvatar", 70, 0, 90, 90, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/TxtClanName", -120, -25, 300, 40, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/TxtWinCount", 230, 0, 140, 60, PopupLeaderBoard::kRows),
    screenkit::Rows("Row{}/TxtWinStreak", 390, 0, 140, 60, PopupLeaderBoard::kRows),
};
// The members' board is left out on purpose: its rows hang under List/Content, so these paths
// would not find them, and it takes kMemberBoardLayout instead.
constexpr const char* kPlayerBoards[] = {"PopupLeaderBoard/OjTopUserWin", "PopupLeaderBoard/OjTopUserWinStreak"};

// The own clan's members' board: the same rows in a view as tall as ten of them, laid one under
// another as they are filled.
constexpr screenkit::Spot kMemberBoardLayout[] = {
    {"List", 0, 0, 960, 1200},
    screenkit::Rows("List/Content/Row{}", 0, 0, 960, 110, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/TxtRank", -430, 0, 80, 60, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/ImgAvatar", -330, 0, 100, 100, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/TxtName", -120, 25, 300, 50, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/ImgClanAvatar", 70, 0, 90, 90, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/TxtClanName", -120, -25, 300, 40, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/TxtWinCount", 230, 0, 140, 60, PopupLeaderBoard::kMemberRows),
    screenkit::Rows("List/Content/Row{}/TxtWinStreak", 390, 0, 140, 60, PopupLeaderBoard::kMemberRows),
};

// "TxtTitle" has no caption here, because ClanTourManager writes it itself and changes it with the
// state of the tournament.
constexpr clan_ui::Caption kClanTourCaptions[] = {
    {"LblClanWins", "txt_clan_wins", engine::TextAnchor::MiddleRight},
    {"OjWinCount/LblWins", "txt_my_wins", engine::TextAnchor::MiddleRight},
    {"OjWinCount/LblStreak", "txt_my_win_streak", engine::TextAnchor::MiddleRight},
    {"OjReward/LblReward", "txt_last_reward", engine::TextAnchor::MiddleRight},
    {"LblPrice", "txt_entry_fee", engine::TextAnchor::MiddleRight},
    {"BtnDetail", "txt_rules"},
    {"BtnPlay", "btn_play"},
    {"BtnLeaderboard", "title_leaderboard"},
    {"PopupLeaderBoard/BtnTrai", "txt_arrow_less"},
    {"PopupLeaderBoard/BtnPhai", "txt_arrow_more"},
};

// Where a clan tournament match that has no room to go back to ends: what happened, the way on
// into the tournament, and back to the clan home.
constexpr screenkit::Spot kClanFightHomeLayout[] = {
    {"BtnBack", -450, 840, 130, 120},
    {"TxtTitle", 0, 840, 640, 90},
    {"TxtExplain", 0, 200, 900, 300},
    {"BtnClanTour", 0, -660, 460, 140},
};

constexpr clan_ui::Caption kClanFightHomeCaptions[] = {
    {"TxtTitle", "txt_power_tour"},
    {"TxtExplain", "txt_clan_fight_over"},
    {"BtnClanTour", "btn_tournament"},
};

}  // namespace

// Creates the whole screen in code: the open panel, the waiting panel, the top list and the hour
// editor. Final places come from kClanBossLayout at the end, found by path, so a child renamed
// here must be renamed in the layout and caption tables too. The panels' state is not decided
// here; Start does that through SetUp.
void ClanBossHome::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddImage;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kBossClan);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* home = root->AddComponent<ClanBossHome>();
    engine::Ref<ClanBossHome> self(home);
    // Makes a click handler out of a member function. It holds a reference instead of the bare
    // pointer, so a press that arrives after the screen is gone does nothing.
    const auto on = [self](void (ClanBossHome::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    AddButton(*root, "BtnBack", on(&ClanBossHome::Back));
    home->onGoing = AddUiChild(*root, "OnGoing", {800, 1000});
    home->txtHpFrame = AddText(*home->onGoing, "TxtHpFrame");
    home->hpFrame = AddImage(*home->onGoing, "HpFrame", {600, 40});
    home->txtTimeRemaining = AddText(*home->onGoing, "TxtTimeRemaining");
    home->txtMyScore = AddText(*home->onGoing, "TxtMyScore");
    home->txtEntry = AddText(*home->onGoing, "TxtEntry");
    home->defeatedBanner = AddUiChild(*home->onGoing, "DefeatedBanner");
    home->feePlay = AddUiChild(*home->onGoing, "FeePlay");
    home->btnPlay = AddButton(*home->onGoing, "BtnPlay", on(&ClanBossHome::PlayBossClan))->gameObject();
    home->videoFree = AddButton(*home->onGoing, "VideoFree", on(&ClanBossHome::FreeTurnByVideo));
    VideoStateAutoCheck::AddTo(*home->videoFree, VideoPlace::ClanBoss);
    AddButton(*home->onGoing, "BtnTopScore", on(&ClanBossHome::TopScore));
    home->wating = AddUiChild(*root, "Wating", {800, 1000});
    home->txtTimeWaiting = AddText(*home->wating, "TxtTimeWaiting");
    home->txtTimeWaiting->SetAlignment(engine::TextAnchor::MiddleCenter);
    AddUiChild(*home->wating, "LblTimeWaiting");
    // These labels are created without words; AddCaptions finds them by path at the end and fills
    // them in.
    for (const char* name : {"LblTimeRemaining", "LblMyScore", "LblEntry"}) AddUiChild(*home->onGoing, name);
    for (engine::Text* value : {home->txtTimeRemaining, home->txtMyScore, home->txtEntry}) value->SetAlignment(engine::TextAnchor::MiddleLeft);
    home->btnModifyBoss = AddButton(*home->wating, "BtnModifyBoss", on(&ClanBossHome::ModifyClan))->gameObject();
    AddButton(*home->wating, "BtnTopScore", on(&ClanBossHome::TopScore));
    home->popupTop = AddUiChild(*root, "PopupTopClanBoss", {700, 1000});
    home->rankList = clan_ui::AddScrollList(*home->popupTop, "List", {0, -40}, {740, 1000});
    // All rows exist from the start and stay hidden until ShowRanking fills them. They are pushed
    // in rank order, so the index in rankRows is the place in the list, and the names Rank0, Rank1
    // and so on are what the "Rank{}" patterns of the layout look for.
    for (int i = 0; i < kRankRows; ++i) {
        engine::GameObject* rowObject = AddUiChild(*home->rankList, "Rank" + std::to_string(i));
        auto* row = rowObject->AddComponent<TopClanBoss>();
        engine::Ref<TopClanBoss> r(row);
        row->txtTop = AddText(*rowObject, "TxtTop");
        row->clickAvatar = AddButton(*rowObject, "BtnAvatar", [r] { if (r) r->ClickAvatar(); });
        // The button's own image is the face, so the picture and the area to press are one object.
        row->avatar = row->clickAvatar->gameObject()->GetComponent<engine::Image>();
        row->txtName = AddText(*rowObject, "TxtName");
        row->txtName->SetAlignment(engine::TextAnchor::MiddleLeft);
        row->txtScore = AddText(*rowObject, "TxtScore");
        row->txtScore->SetAlignment(engine::TextAnchor::MiddleRight);
        rowObject->SetActive(false);
        home->rankRows.push_back(row);
    }
    AddButton(*home->popupTop, "BtnClose", [self] {
        if (self && self->popupTop) self->popupTop->SetActive(false);
    });
    home->popupTop->SetActive(false);
    home->defeatedBanner->SetActive(false);

    engine::GameObject* modify = AddUiChild(*root, "PopupModifyClanBoss", {700, 700});
    auto* editor = modify->AddComponent<PopupModifyClanBoss>();
    engine::Ref<PopupModifyClanBoss> popup(editor);
    // The same wrapper as above, bound to the editor instead of the screen.
    const auto act = [popup](void (PopupModifyClanBoss::*action)()) {
        return [popup, action] {
            if (popup) (popup.get()->*action)();
        };
    };
    editor->timeSelect = AddText(*modify, "TimeSelect");
    editor->timeUtc = AddText(*modify, "TimeUtc");
    editor->timeSelect->SetAlignment(engine::TextAnchor::MiddleCenter);
    editor->timeUtc->SetAlignment(engine::TextAnchor::MiddleCenter);
    AddButton(*modify, "BtnLeft", act(&PopupModifyClanBoss::Previous));
    AddButton(*modify, "BtnRight", act(&PopupModifyClanBoss::Next));
    AddButton(*modify, "BtnApply", act(&PopupModifyClanBoss::Apply));
    AddButton(*modify, "BtnClose", [popup] {
        if (!popup) return;
        Click();
        popup->Hide();
    });
    modify->SetActive(false);
    home->popupModify = editor;
    AddUiChild(*modify, "TxtTitle");
    // The screen's name under its panels.
    AddUiChild(*root, "TxtTitle")->transform()->SetAsFirstSibling();
    // Layout and captions run only when every object exists, since both look theirs up by path;
    // something created after this point would keep its first place and have no words.
    screenkit::LayOut(*root, kClanBossLayout);
    AddCaptions(*root, kClanBossCaptions);
    Backdrop(*home->popupTop);
    Backdrop(*modify);
}

// --- the hour editor ---

std::string PopupModifyClanBoss::HourText(int hour) {
    // Only whole hours can be chosen, so minutes and seconds are fixed at zero: hour 7 reads
    // "07:00:00 UTC".
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d UTC", hour, 0, 0);
    return text;
}

// Each entry holds its own index, so `indexTime` and the hour are the same number. The table has
// to be filled before Show or Apply reads it.
void PopupModifyClanBoss::Awake() {
    for (int h = 0; h < 24; ++h) time[static_cast<size_t>(h)] = h;
}

// Keeps the present UTC time beside the chosen hour, which is also in UTC, so the two can be
// compared directly.
void PopupModifyClanBoss::Update() {
    if (!timeUtc) return;
    const DateTime now = TrustedNow();
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d UTC", now.Hour(), now.Minute(), now.Second());
    timeUtc->SetText(text);
}

// Each opening starts at 00:00:00 UTC; neither the last choice nor the boss's present hour is
// carried in.
void PopupModifyClanBoss::Show() {
    indexTime = 0;
    ShowHour();
    gameObject()->SetActive(true);
}

void PopupModifyClanBoss::Hide() { gameObject()->SetActive(false); }

void PopupModifyClanBoss::ShowHour() { SetText(timeSelect, HourText(time[static_cast<size_t>(indexTime)])); }

// Steps back around the clock, 0 to 23. Together with Next it keeps `indexTime` within 0 to 23,
// which ShowHour and Apply rely on, as they index the table without a check.
void PopupModifyClanBoss::Previous() {
    indexTime = indexTime == 0 ? 23 : indexTime - 1;
    ShowHour();
}

void PopupModifyClanBoss::Next() {
    indexTime = indexTime == 23 ? 0 : indexTime + 1;
    ShowHour();
}

// Sends the chosen hour and keeps the editor open until the server agrees, so after a refusal the
// choice is still there to try again.
void PopupModifyClanBoss::Apply() {
    Click();
    auto& modify = PeyroRequestBehaviour::mModifyClanBoss;
    if (!modify) return;
    if (auto* waiting = UIWating::Instance()) waiting->Show();
    engine::Ref<PopupModifyClanBoss> self(this);
    modify->Request(
        SentHour(time[static_cast<size_t>(indexTime)]),
        [self](bool ok) {
            // A refusal ends here without a word; its reason is shown by the text callback below.
            if (!ok) return;
            if (auto* waiting = UIWating::Current()) waiting->Hide(nullptr, "");
            // Runs whether or not the editor still exists, because the hour has changed on the
            // server either way; only the hiding below needs the editor.
            PeyroRequestBehaviour::InitClanBoss();
            if (self) self->Hide();
        },
        [](const std::string& text) {
            if (auto* waiting = UIWating::Instance()) waiting->Hide(text, nullptr, "Clan");
        });
}

// --- the clan tournament ---

int64_t ClanTourManager::LatestReward(const std::vector<Clan::ClanTourHistoryUser>& userRecs) {
    // Adds up the gold of every record that carries the first record's time, so several prizes
    // from one tournament count together. It relies on the latest record standing first. Times
    // 300, 300, 200 with gold 50, 30, 20 give 80; no records give 0.
    if (userRecs.empty()) return 0;
    int64_t reward = 0;
    for (const Clan::ClanTourHistoryUser& r : userRecs) {
        if (r.time == userRecs.front().time) reward += r.gold;
    }
    return reward;
}

// Chooses between two faces of the screen by `ontime`: a running tournament counts to its end and
// offers play, otherwise the clock counts to the next one. Without a read component the default
// configuration stands in. The connection is asked for at once, and its answer may come long after
// the rest is set up.
void ClanTourManager::Start() {
    const Clan::ReadClanTourConfigResponse config =
        PeyroRequestBehaviour::mReadClanTourConfig ? PeyroRequestBehaviour::mReadClanTourConfig->config : Clan::ReadClanTourConfigResponse{};
    // The matches are one-against-one: the multiplayer service is reached while the screen shows.
    PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
    flow->SetPhotoEventCallback(PVPMode::PVPSingle);
    engine::Ref<ClanTourManager> self(this);
    flow->Connect(
        [self](bool) {
            const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
            // Asks again at the time of the answer: the tournament may have ended while
            // connecting. Update clears `startCountTime` at the end, so a late connection cannot
            // bring the play button back.
            if (self && read && read->config.ontime && self->startCountTime) SetActive(self->btnPlay, true);
        },
        kConnectDelay);
    Time = ItemManager::ConvertTimestampToUTCtime(config.ontime ? config.tillEndMs : config.tillNextMs);
    SetText(txtTitle, Localize(config.ontime ? "title_ongoing" : "title_next_tournament"));
    SetActive(btnPlay, config.ontime);
    // Set only after `Time` has its value, because Update starts counting as soon as this is true.
    startCountTime = true;
    InformationView();
}

// Fills the fee, the names and the standing, then stops if the tournament is running. Between
// tournaments it also reads the past prizes and, once they arrive, puts the last reward in place
// of the win count.
void ClanTourManager::InformationView() {
    const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
    const Clan::ReadClanTourConfigResponse config = read ? read->config : Clan::ReadClanTourConfigResponse{};
    // The boards as last read, with the wins a match's end dialog has added since.
    const Clan::ReadTopClanTourResponse& info = GAMESTATE::clanTourInfo;
    SetText(txtPrice, N0(config.goldCost));
    SetText(txtUserName, GAMESTATE::name);
    SetText(txtUserWin, std::to_string(info.mine.winCount));
    SetText(txtUserWinStreak, N0(info.mine.winStreak));
    SetText(txtClanName, GAMESTATE::clanInfo.name.value_or(""));
    SetText(txtClanWinount, N0(info.myClan.winCount));
    SetActive(ojReward, false);
    if (config.ontime) return;
    SetActive(btnPlay, false);
    auto& history = PeyroRequestBehaviour::mReadClanTourHistory;
    if (!history) return;
    engine::Ref<ClanTourManager> self(this);
    // The win count is hidden only inside the answer. A failed read is silent, so in that case the
    // win count simply stays on view.
    history->Request([self](const Clan::ReadClanTourHistoryResponse& answer) {
        if (!self) return;
        SetText(self->txtReward, N0(LatestReward(answer.userRecs)));
        SetActive(self->ojWinCount, false);
        SetActive(self->ojReward, true);
    });
}

// Writes the time left every frame until it falls below zero. That ending runs once, since
// clearing `startCountTime` makes every later call return at the top.
void ClanTourManager::Update() {
    if (!startCountTime) return;
    countTime = Time - TrustedNow();
    if (countTime.TotalSeconds() < 0) {
        SetText(txtTitle, Localize("title_next_tournament"));
        SetText(txtTime, "");
        SetActive(btnPlay, false);
        startCountTime = false;
        return;
    }
    if (countTime.Days() < 1) {
        SetText(txtTime, ClanClock(countTime));
        return;
    }
    // The number of days is put in front by hand, so a "{0}" in the localised word has to go, all
    // 3 characters of it. With the word "{0}d ", 2 days 03:04:05 reads "2 d 03:04:05".
    std::string day = Localize("title_day");
    if (const size_t at = day.find("{0}"); at != std::string::npos) day.erase(at, 3);
    SetText(txtTime, std::to_string(countTime.Days()) + " " + day + ClanClock(countTime));
}

// Checks that the player can pay the bet, then asks for the room filters and starts the search
// from their answer. Nothing is taken here, so a search that finds no one has cost nothing at this
// point.
void ClanTourManager::Fight() {
    Click();
    const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
    const int goldCost = read ? read->config.goldCost : 0;
    if (!GoldInapp::CheckGold(goldCost)) {
        if (auto* d = UIDialogBuyItem::Instance()) d->CallShowGoldEnough(goldCost);
        return;
    }
    // A one-against-one match found by random matchmaking; the match flow takes and settles the
    // gold bet as for every gold match.
    engine::Log::Info("ClanTour: a tournament match for " + std::to_string(goldCost) + " gold");
    // Both values are shared by all modes, so what another mode left in them is overwritten before
    // the match is set up.
    ItemManager::maxPlayer = 2;
    GameManager::difficultLevelCampaign = 0;
    PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, goldCost, BetType::Gold, "", PVPType::PVP1vs1ClanTour, 3);
    // The filters come through a callback, so the configuration is copied into it and completed
    // there; `mutable` is what allows that copy to be changed. QuickPlay comes after the filters
    // are in, as it takes the configuration as it stands.
    UIQuickPlay1vs1::GetQuickRoomFilter(config, ItemManager::combatPower, [config](std::vector<int32_t> filters) mutable {
        ItemManager::ParsePvPRandomConfig(config);
        config.roomFilters = std::move(filters);
        PvPGameFlowHandler::Instance()->QuickPlay(config);
        AnalysticManager::Instance()->PlayMode(ModePlay::ClanTour);
    });
}

// The boards get the first say: their Back returns true when it has closed something, and this
// press then ends. The rules come next, and only with nothing open is the screen left. The close
// button of the rules uses this same method.
void ClanTourManager::Back() {
    if (popupLeaderBoard && popupLeaderBoard->Back()) return;
    if (popupDetail && popupDetail->activeSelf()) {
        popupDetail->SetActive(false);
        return;
    }
    WaitScene::Instance()->LoadScene(scene_names::kClanHome);
}

void ClanTourManager::ShowLeaderBoard() {
    Click();
    if (popupLeaderBoard) popupLeaderBoard->Show();
}

void ClanTourManager::ShowDetail() {
    Click();
    SetActive(popupDetail, true);
}

// --- the tournament boards ---

namespace {

// A clan's whole information, read and shown over the boards; a failed read shows nothing.
void OpenClanInfor(int32_t clanId) {
    Click();
    auto& read = PeyroRequestBehaviour::mReadFullClanInfor;
    if (!read) return;
    // Both callbacks hide it again; if the failure one did not, a failed read would leave the
    // waiting dialog over the boards.
    if (auto* waiting = UIWating::Instance()) waiting->Show();
    read->Request(
        "", clanId,
        [](const Clan::ReadFullClanInfoResponse& data) {
            if (auto* waiting = UIWating::Current()) waiting->Hide(nullptr, "");
            // The tournament screen is looked up when the answer comes, since it may have closed
            // meanwhile; the answer is then dropped.
            if (ClanTourManager* tour = ClanTourManager::Existing(); tour && tour->popupLeaderBoard) tour->popupLeaderBoard->ShowClanInfor(data);
        },
        [](bool) {
            if (auto* waiting = UIWating::Current()) waiting->Hide(nullptr, "");
        });
}

}  // namespace

// Keeps the whole record, because a later press on the badge needs its clan id. The row also
// switches itself on, as rows are created hidden and may have been hidden by a shorter board.
void UiShowClanTourInfor::Show(const Clan::ClanTourRecord& record, int rank) {
    data = record;
    SetText(txtName, record.name.value_or(""));
    SetText(txtWinCount, N0(record.winCount));
    SetText(txtRank, std::to_string(rank));
    if (imgAvatar) imgAvatar->SetSprite(GAMESTATE::Instance()->GetAvatarClan(record.avatar, record.avatarVip));
    gameObject()->SetActive(true);
}

void UiShowClanTourInfor::ClickAvatar() { OpenClanInfor(data.clanId); }

// One kind of row serves the three player boards. Wins and streak are filled on each of them, and
// only the list the records come from differs. The record is kept for the two pictures, which open
// the player and the clan.
void UiShowUserTourInfor::Show(const Clan::ClanTourRecordUser& record, int rank) {
    data = record;
    SetText(txtClanName, record.clanName.value_or(""));
    SetText(txtName, record.name.value_or(""));
    SetText(txtWinCount, N0(record.winCount));
    // The best streak, on every player board.
    SetText(txtWinStreak, N0(record.maxWinStreak));
    SetText(txtRank, std::to_string(rank));
    if (imgClanAvatar) imgClanAvatar->SetSprite(GAMESTATE::Instance()->GetAvatarClan(record.clanAvatar, record.clanAvatarVip));
    if (imgAvatar) {
        // The stand-in face until the player's own picture arrives.
        imgAvatar->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
        if (const std::string id = record.userId.value_or(""); !id.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(imgAvatar, id);
    }
    gameObject()->SetActive(true);
}

void UiShowUserTourInfor::ClickAvatar() {
    Click();
    UIFriendLeaderboard::ShowById(data.userId.value_or(""), engine::SpriteRef{});
}

void UiShowUserTourInfor::ClickClanAvatar() { OpenClanInfor(data.clanId); }

// Forgets which boards were filled, so each opening reads GAMESTATE::clanTourInfo again and shows
// wins added since the last one. It starts at the clans' board and shuts a clan's information left
// open before.
void PopupLeaderBoard::Show() {
    filled.fill(false);
    currentType = 0;
    gameObject()->SetActive(true);
    SetActive(clanInfor, false);
    ShowBoard(0);
}

void PopupLeaderBoard::Hide() { gameObject()->SetActive(false); }

// Closes the clan's information first, then the boards. The result tells the screen's own Back
// whether the press was used up; false means the boards were not open.
bool PopupLeaderBoard::Back() {
    if (clanInfor && clanInfor->activeSelf()) {
        clanInfor->SetActive(false);
        return true;
    }
    if (!gameObject()->activeSelf()) return false;
    Hide();
    return true;
}

// The arrows pass -1 or 1, and the ends join: from 3 one step on gives 4 and so 0, from 0 one step
// back gives -1 and so 3. ShowBoard needs this range, since it indexes its tables with the number.
void PopupLeaderBoard::NextLeaderBoard(int index) {
    currentType += index;
    if (currentType < 0) currentType = 3;
    if (currentType > 3) currentType = 0;
    ShowBoard(currentType);
}

// `k` is 0 for clans, 1 for members, 2 for wins and 3 for win streaks, and indexes the titles, the
// boards and `filled` alike. A board gets its rows on its first showing after an opening; going
// back to it only switches it on, so pictures are not asked for again.
void PopupLeaderBoard::ShowBoard(int k) {
    SetText(nameLeaderboard, Localize(kTitles[static_cast<size_t>(k)]));
    for (size_t i = 0; i < boards.size(); ++i) SetActive(boards[i], static_cast<int>(i) == k);
    if (!filled[static_cast<size_t>(k)]) {
        const Clan::ReadTopClanTourResponse& info = GAMESTATE::clanTourInfo;
        // Each board holds all its source sends. Rows past the records are hidden: a board read
        // again shorter (a member gone since the last opening) shows no one twice.
        if (k == 0) {
            for (size_t i = 0; i < topClan.size(); ++i) {
                if (!topClan[i]) continue;
                if (i < info.topClan.size()) topClan[i]->Show(info.topClan[i], static_cast<int>(i) + 1);
                else topClan[i]->gameObject()->SetActive(false);
            }
        } else {
            const std::vector<Clan::ClanTourRecordUser>& list = k == 1 ? info.topMember : k == 2 ? info.topUser : info.topWinStreak;
            // The clans' board has rows of its own, so the player boards are stored one place
            // lower: board 2, the wins, uses topUsers[1].
            auto& rows = topUsers[static_cast<size_t>(k - 1)];
            for (size_t i = 0; i < rows.size(); ++i) {
                if (!rows[i]) continue;
                if (i < list.size()) rows[i]->Show(list[i], static_cast<int>(i) + 1);
                else rows[i]->gameObject()->SetActive(false);
            }
            // The members' board scrolls: its content ends at its last member, its top in view.
            if (k == 1 && !rows.empty() && rows.front()) clan_ui::FitRows(rows.front()->transform()->parent()->gameObject());
        }
        filled[static_cast<size_t>(k)] = true;
    }
}

void PopupLeaderBoard::ShowClanInfor(const Clan::ReadFullClanInfoResponse& data) {
    SetText(txtClanInfor, ClanInforText(data));
    SetActive(clanInfor, true);
}

// Creates the tournament home, its rules and its four boards with every row they can show. Nothing
// is filled here: Start writes the standing and ShowBoard the rows. As on the boss screen, the
// names given here are the keys of the layout and caption tables.
void ClanTourManager::BuildScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create(scene_names::kClanTour);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* tour = root->AddComponent<ClanTourManager>();
    // Takes the match flow's call to open the tournament's waiting room.
    root->AddComponent<PvPModeManager>()->isPvpClanTour = true;
    engine::Ref<ClanTourManager> self(tour);
    const auto on = [self](void (ClanTourManager::*action)()) {
        return [self, action] {
            if (self) (self.get()->*action)();
        };
    };
    AddButton(*root, "BtnBack", on(&ClanTourManager::Back));
    tour->txtTitle = AddText(*root, "TxtTitle");
    tour->txtTime = AddText(*root, "TxtTime");
    tour->btnPlay = AddButton(*root, "BtnPlay", on(&ClanTourManager::Fight))->gameObject();
    tour->txtUserName = AddText(*root, "TxtUserName");
    tour->ojWinCount = AddUiChild(*root, "OjWinCount");
    tour->txtUserWin = AddText(*tour->ojWinCount, "TxtUserWin");
    tour->txtUserWinStreak = AddText(*tour->ojWinCount, "TxtUserWinStreak");
    tour->ojReward = AddUiChild(*root, "OjReward");
    tour->txtReward = AddText(*tour->ojReward, "TxtReward");
    tour->txtClanName = AddText(*root, "TxtClanName");
    tour->txtClanWinount = AddText(*root, "TxtClanWinount");
    tour->txtPrice = AddText(*root, "TxtPrice");
    AddButton(*root, "BtnLeaderboard", on(&ClanTourManager::ShowLeaderBoard));
    AddButton(*root, "BtnDetail", on(&ClanTourManager::ShowDetail));
    // The names beside the standing's numbers, and the coin beside the entry fee.
    for (const char* name : {"LblClanWins", "LblPrice"}) AddUiChild(*root, name);
    for (const char* name : {"LblWins", "LblStreak"}) AddUiChild(*tour->ojWinCount, name);
    AddUiChild(*tour->ojReward, "LblReward");
    VASKPlugins::AddImage(*root, "PriceGold", {60, 60})->SetSprite("IconGold");
    // Values are aligned left to meet their right-aligned names.
    for (engine::Text* value : {tour->txtClanWinount, tour->txtUserWin, tour->txtUserWinStreak, tour->txtReward, tour->txtPrice}) {
        value->SetAlignment(engine::TextAnchor::MiddleLeft);
    }
    for (engine::Text* heading : {tour->txtTitle, tour->txtTime, tour->txtClanName, tour->txtUserName}) {
        heading->SetAlignment(engine::TextAnchor::MiddleCenter);
    }

    // The rules.
    tour->popupDetail = AddUiChild(*root, "PopupDetaiClanTour", {800, 1100});
    VASKPlugins::AddUiChild(*tour->popupDetail, "TxtRules", {760, 900});
    screenkit::AddLabel("clan_tour_rules", *tour->popupDetail, "TxtRules");
    AddButton(*tour->popupDetail, "BtnClose", on(&ClanTourManager::Back));
    tour->popupDetail->SetActive(false);

    // The boards.
    engine::GameObject* boardsObj = AddUiChild(*root, "PopupLeaderBoard", {900, 1500});
    boardsObj->SetActive(false);
    auto* boards = boardsObj->AddComponent<PopupLeaderBoard>();
    tour->popupLeaderBoard = boards;
    engine::Ref<PopupLeaderBoard> popup(boards);
    boards->nameLeaderboard = AddText(*boardsObj, "NameLeaderboard");
    boards->nameLeaderboard->SetAlignment(engine::TextAnchor::MiddleCenter);
    AddButton(*boardsObj, "BtnTrai", [popup] {
        if (popup) popup->NextLeaderBoard(-1);
    });
    AddButton(*boardsObj, "BtnPhai", [popup] {
        if (popup) popup->NextLeaderBoard(1);
    });
    AddButton(*boardsObj, "BtnClose", [popup] {
        if (popup) popup->Hide();
    });
    // The order is the board number used everywhere: the loop index below is the `k` of ShowBoard.
    // Moving a name here without moving its title and its list would put one board's records under
    // another's heading.
    static constexpr std::array<const char*, 4> kGroups{"OjTopClan", "OjTopMember", "OjTopUserWin", "OjTopUserWinStreak"};
    for (size_t b = 0; b < kGroups.size(); ++b) {
        engine::GameObject* group = AddUiChild(*boardsObj, kGroups[b], {960, 1200});
        boards->boards[b] = group;
        // Only the members' board scrolls and has kMemberRows rows; the other three have kRows
        // rows placed directly on the group.
        const bool members = b == 1;
        engine::GameObject* rowsParent = group;
        if (members) {
            rowsParent = clan_ui::AddScrollList(*group, "List", {0, 0}, {960, 1200});
            // The rows' words take no touch: the view itself takes the finger that drags it.
            rowsParent->transform()->parent()->gameObject()->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
        }
        const int rowCount = members ? PopupLeaderBoard::kMemberRows : PopupLeaderBoard::kRows;
        for (int i = 0; i < rowCount; ++i) {
            // The names Row0, Row1 and so on are what the "Row{}" patterns look for, under
            // List/Content on the members' board and right under the group elsewhere.
            engine::GameObject* rowObj = AddUiChild(*rowsParent, "Row" + std::to_string(i), {800, 100});
            if (b == 0) {
                auto* row = rowObj->AddComponent<UiShowClanTourInfor>();
                row->txtRank = AddText(*rowObj, "TxtRank");
                row->txtName = AddText(*rowObj, "TxtName");
                row->txtWinCount = AddText(*rowObj, "TxtWinCount");
                engine::Ref<UiShowClanTourInfor> r(row);
                // The button's image doubles as the clan's badge, so pressing the badge opens that
                // clan.
                row->imgAvatar = AddButton(*rowObj, "BtnClickAvatar", [r] {
                    if (r) r->ClickAvatar();
                })->gameObject()->GetComponent<engine::Image>();
                // Written by index and not pushed, so topClan must already have room for kRows
                // entries.
                boards->topClan[static_cast<size_t>(i)] = row;
            } else {
                auto* row = rowObj->AddComponent<UiShowUserTourInfor>();
                row->txtRank = AddText(*rowObj, "TxtRank");
                row->txtName = AddText(*rowObj, "TxtName");
                row->txtClanName = AddText(*rowObj, "TxtClanName");
                row->txtWinCount = AddText(*rowObj, "TxtWinCount");
                row->txtWinStreak = AddText(*rowObj, "TxtWinStreak");
                engine::Ref<UiShowUserTourInfor> r(row);
                row->imgAvatar = AddButton(*rowObj, "ImgAvatar", [r] {
                    if (r) r->ClickAvatar();
                })->gameObject()->GetComponent<engine::Image>();
                row->imgClanAvatar = AddButton(*rowObj, "ImgClanAvatar", [r] {
                    if (r) r->ClickClanAvatar();
                })->gameObject()->GetComponent<engine::Image>();
                // Pushed in rank order; board 3 goes to topUsers[2], the same shift by one that
                // ShowBoard makes when it reads them.
                boards->topUsers[b - 1].push_back(row);
            }
            // Hidden until a record fills it, so a board with fewer records than rows shows no
            // empty lines.
            rowObj->SetActive(false);
        }
    }
    boards->clanInfor = AddUiChild(*boardsObj, "ClanInfor", {700, 900});
    boards->txtClanInfor = AddText(*boards->clanInfor, "TxtInfor");
    AddButton(*boards->clanInfor, "BtnClose", [popup] {
        if (popup) popup->Back();
    });
    boards->clanInfor->SetActive(false);
    screenkit::LayOut(*root, kClanTourLayout);
    // The paths in kPlayerBoardLayout begin at the board, so one table fits both. The result of
    // Find is used without a test, so each name in kPlayerBoards must match a group created above.
    for (const char* board : kPlayerBoards) screenkit::LayOut(*root->transform()->Find(board)->gameObject(), kPlayerBoardLayout);
    screenkit::LayOut(*boards->boards[1], kMemberBoardLayout);
    AddCaptions(*root, kClanTourCaptions);
    Backdrop(*tour->popupDetail);
    Backdrop(*boardsObj);
    Backdrop(*boards->clanInfor);
}

// A plain screen without a component of its own: it keeps no state, and its two buttons only lead
// away. The way into the tournament is OpenClanTour, so a closed tournament or a failed read of
// the boards is told to the player here too.
void BuildClanFightHome() {
    auto* root = engine::GameObject::Create(scene_names::kClanFightHome);
    VASKPlugins::AddScreenCanvas(*root, 0);
    VASKPlugins::AddButton(*root, "BtnBack", [] {
        Click();
        WaitScene::Instance()->LoadScene(scene_names::kClanHome);
    });
    VASKPlugins::AddUiChild(*root, "TxtTitle");
    VASKPlugins::AddUiChild(*root, "TxtExplain");
    VASKPlugins::AddButton(*root, "BtnClanTour", OpenClanTour);
    screenkit::LayOut(*root, kClanFightHomeLayout);
    AddCaptions(*root, kClanFightHomeCaptions);
}
