/*
 * Builds and drives three scenes: the tournament itself, the all-time board and the choice of
 * league. TournamentManager starts TournamentHandler, listens to its state changes and shows the
 * view that fits the state; the views take their standing from the UITourInfo passed along and
 * their clock texts from the handler's ticks. The scenes share ItemManager::activeTourCP, the
 * league looked at, which the choice of league writes and the tournament compares with the
 * player's own. The builders create objects, wire buttons and then place everything from tables by
 * object name, so the names in both have to match.
 */
#include "competitions/tournament/TournamentScreens.h"

#include "framework/time/AsynDateTime.h"
#include "competitions/tournament/TournamentEntry.h"

#include <algorithm>

#include "competitions/boards/BoardText.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "framework/ImageChange.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "social/Avatars.h"
#include "social/Share.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/time/AsynDateTime.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "hangar/hooks/PvPScreens.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// A reference that is not set is passed over, so a view can be filled even when one of its texts
// is missing.
void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}
void Active(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}
// For a component this switches the whole object it sits on, children included.
template <class T>
void Active(const engine::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject()->SetActive(on);
}
// OnLeagueClick stores 1 to 5 here. Compared with tournamentLeague, it tells whether the player
// looks at their own league.
int LookedAtLeague() { return static_cast<int>(ItemManager::activeTourCP); }

// The all-time board's rows, one under another.
constexpr float kTourBoardPitch = 70.0f;

}  // namespace

// --- rows ---

void BaseRankItem::SetData(const std::string& nickname, const RewardInfo* /*reward*/, int rankNumber) {
    Set(nickName, nickname);
    ChangeBackground(rankNumber);
    ChangeTopIcon(rankNumber);
    if (engine::Text* r = rank.get()) {
        // The first three places show a badge where the others show their number. The text is set
        // either way, so it is right whenever the row is used for a lower place.
        r->gameObject()->SetActive(rankNumber > 3);
        r->SetText(std::to_string(rankNumber));
    }
}

// Ranks 1 to 3 take pictures 0 to 2 and any other rank takes picture 3: rank 2 gives index 1, rank
// 7 gives index 3. If the list is shorter than that, the background stays as it was.
void BaseRankItem::ChangeBackground(int rankNumber) {
    const size_t k = rankNumber >= 1 && rankNumber <= 3 ? static_cast<size_t>(rankNumber - 1) : 3;
    if (engine::Image* b = background.get(); b && k < backgrounds.size()) b->SetSprite(backgrounds[k]);
}

void BaseRankItem::ChangeTopIcon(int rankNumber) {
    engine::Image* icon = topIcon.get();
    if (!icon) return;
    const size_t k = rankNumber >= 1 && rankNumber <= 3 ? static_cast<size_t>(rankNumber - 1) : 3;
    // A missing or empty entry hides the badge's object, so a row used again for a lower rank does
    // not keep the badge of an earlier one.
    const bool shown = k < topIcons.size() && !topIcons[k].empty();
    if (shown) icon->SetSprite(topIcons[k]);
    icon->gameObject()->SetActive(shown);
}

void TourUserRankItem::SetPlayer(const PlayerInfo& player, const RewardInfo* rewardInfo, int rankNumber) {
    // A listed player past the rank tables wins nothing: the row shows no prize.
    const RewardInfo none{};
    const RewardInfo& r = rewardInfo ? *rewardInfo : none;
    if (engine::Text* c = chess.get()) {
        // A count below 1 hides the text, and with it the picture of the kind, which the builder
        // makes its child. A count of 2 reads "2X".
        c->gameObject()->SetActive(r.rewardChess >= 1);
        c->SetText(std::to_string(r.rewardChess) + "X");
    }
    if (ImageChange* kind = chessType.get()) kind->ChangeImageUI(static_cast<int>(r.chessType), false);
    Set(rewardScore, GoldInapp::FormatBalance(r.rewardScore));
    Set(reward, GoldInapp::FormatBalance(r.rewardGoldOrCrystal));
    Set(wave, std::to_string(player.wave));
    Set(time, player.maTime);
    // The unit comes from the handler and not from the single prize, so all rows of a standing
    // show the same one.
    if (engine::Image* unit = rewardUnitIcon.get()) unit->SetSprite(GetRewardIconSprite(TournamentHandler::RewardBonusType()));
    // The name, the rank, the background and the badge are common to both kinds of row and are
    // left to the base class.
    SetData(player.nickname, rewardInfo, rankNumber);
}

// Only Gold takes the first picture and any other type the second, in the order the builder fills
// the list.
std::string TourUserRankItem::GetRewardIconSprite(BonusType type) const {
    const size_t k = type == BonusType::Gold ? 0 : 1;
    return k < rewardIconSprites.size() ? rewardIconSprites[k] : "";
}

// Changes the record it is given: the name is shortened in place, so the caller's list holds the
// short form afterwards.
void TourTopUserRankItem::SetRecord(TopPlayerInfo& record, int rankNumber) {
    record.nickname = boards::Cut(record.nickname, 10);
    Set(totalScore, GoldInapp::FormatBalance(record.score));
    ChangeFlagCountry(record.countryCode.empty() ? FlagManager::kUnknown : record.countryCode);
    // A row shown again for another player never keeps the last one's picture or profile.
    facebookId = record.userId;
    if (engine::Image* a = avatar.get()) {
        // The default goes on before the download is asked for, so it is what the row shows
        // without an id or while the picture is on its way.
        a->SetSprite(kDefaultAvatar);
        if (!facebookId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(a, facebookId);
    }
    SetData(record.nickname, nullptr, rankNumber);
}

void TourTopUserRankItem::ChangeFlagCountry(const std::string& code) {
    if (engine::Image* f = flagCountry.get()) {
        if (auto flag = FlagManager::Instance()->GetCountryFlag(code)) f->SetSprite(flag);
    }
}

// A row whose player has no id does not react to the tap. Otherwise the picture now on the row
// goes along to the profile, or null when there is none.
void TourTopUserRankItem::OnAvatarClick() {
    if (facebookId.empty()) return;
    UIFriendLeaderboard::ShowById(facebookId, avatar ? avatar->sprite() : nullptr);
}

namespace VaDOduriveved {

// --- the on-going view ---

int OnGoingTournament::Subscribe() {
    // The callback outlives this call, so it holds a Ref and drops ticks that come when the view
    // is gone. The returned token is the only means of ending the subscription.
    engine::Ref<OnGoingTournament> self(this);
    return TournamentHandler::AddRewardTimeTick([self](const std::string& t) {
        if (self) Set(self->clock, t);
    });
}

// Subscribes at each enable, paired with the removal in OnDisable, so a hidden view gets no ticks
// and one shown again does not get them twice.
void OnGoingTournament::OnEnable() { tickToken_ = Subscribe(); }
// The token is swapped for 0 as it is handed over, so the same subscription cannot be removed a
// second time through it.
void OnGoingTournament::OnDisable() { TournamentHandler::Remove(std::exchange(tickToken_, 0)); }

// The play button and the player's own line depend on this. The standing of any other league is
// there only to be read.
bool OnGoingTournament::OwnLeague() const { return LookedAtLeague() == ItemManager::tournamentLeague; }

// Fills the whole view from one state change: counts and fee, the rows, the player's own line and
// the league's badge. OnTournamentStateChange has switched off the other views before it calls
// this.
void OnGoingTournament::Show(const UITourInfo& info) {
    gameObject()->SetActive(true);
    UpdateTourInfo(info);
    // The players may be absent from the info. Null is passed on then, and the rows stay hidden
    // while the counts are still shown.
    OnReceivedData(info.players ? &*info.players : nullptr, info.playerRewardInfos);
    UpdateMyInfo(TournamentHandler::AsynUserInfo());
    // Leagues count from 1 and the badge pictures from 0, so league 3 shows entry 2. The lower
    // bound keeps a league of 0 at entry 0 instead of -1.
    const int league = std::max(0, LookedAtLeague() - 1);
    for (const auto& icon : leagueIcon) {
        if (ImageChange* i = icon.get()) i->ChangeImageUI(league, true);
    }
}

void OnGoingTournament::UpdateTourInfo(const UITourInfo& info) {
    Set(players, GoldInapp::FormatBalance(info.totalUsers));
    Set(rewards, GoldInapp::FormatBalance(info.totalRewards));
    if (engine::Image* unit = rewardUnitIcon.get()) unit->SetSprite(GetRewardIconSprite(info.bonusType));
    Set(playButtonText, GoldInapp::FormatBalance(info.requiredQuality));
    // The fee on the button is counted in the same unit as the round's rewards, both taken from
    // info.bonusType.
    if (engine::Image* unit = playButtonRewardUnitIcon.get()) unit->SetSprite(GetRewardIconSprite(info.bonusType));
    Active(playButton, OwnLeague());
}

// Hides all rows first and then shows as many as there are both players and rows, so nothing of a
// longer, earlier list is left: four players in ten rows leave six hidden. Players past the last
// row are not shown. The lists are expected in ranking order, since the position becomes the rank.
void OnGoingTournament::OnReceivedData(const std::vector<PlayerInfo>* playerList, const std::vector<RewardInfo>* rewardList) {
    for (auto& row : listRankItem) Active(row, false);
    if (!playerList) return;
    for (size_t i = 0; i < playerList->size() && i < listRankItem.size(); ++i) {
        Active(listRankItem[i], true);
        // The table of prizes can end before the players do. Such a player gets null here, which
        // SetPlayer takes as no prize.
        const RewardInfo* r = rewardList && i < rewardList->size() ? &(*rewardList)[i] : nullptr;
        listRankItem[i]->SetPlayer((*playerList)[i], r, static_cast<int>(i) + 1);
    }
}

void OnGoingTournament::UpdateMyInfo(const PlayerInfo& player) {
    Set(myName, player.nickname);
    Set(myWave, std::to_string(player.wave));
    Set(myTime, player.maTime);
    Active(Me, OwnLeague());
}

std::string OnGoingTournament::GetRewardIconSprite(BonusType type) const {
    // The test is the other way round from the one in TourUserRankItem: here only Crystal takes
    // the second picture and any other type the first. For Gold and Crystal both give the same
    // answer.
    const size_t k = type == BonusType::Crystal ? 1 : 0;
    return k < rewardIconSprites.size() ? rewardIconSprites[k] : "";
}

void OnGoingTournament::OnPlayNowButtonClick() {
    // Tested again at the click, since the button was shown or hidden when the view was last
    // filled.
    if (!OwnLeague()) return;
    engine::Ref<OnGoingTournament> self(this);
    // The button comes back when the server did not record the entry.
    const bool sent = TournamentHandler::EnterRound([self](bool entered) {
        if (self && !entered) Active(self->playButton, true);
    });
    // Hidden only when EnterRound says the entry was sent, so one that did not go out can be tried
    // again at once. While the answer is awaited, the hidden button keeps a second entry from
    // being sent.
    if (sent) Active(playButton, false);
}

// --- the reward view ---

int OnRewardingTournament::Subscribe() {
    // The reward view counts down to the end of the round's pay-out, so it listens to the end-time
    // tick where the on-going view takes the reward-time tick.
    engine::Ref<OnRewardingTournament> self(this);
    return TournamentHandler::AddEndTimeTick([self](const std::string& t) {
        if (self) Set(self->clock, t);
    });
}

// Draws the standing through the base method and then copies the player's own result from the
// handler. The copies have to be made before UpdateClaimInfo, which shows them and does not ask
// for the amounts again.
void OnRewardingTournament::OnReceivedData(const std::vector<PlayerInfo>* playerList,
                                           const std::vector<RewardInfo>* rewardList) {
    OnGoingTournament::OnReceivedData(playerList, rewardList);
    claimRewardQuality = TournamentHandler::MyClaimReward();
    claimRewardChess = TournamentHandler::MyClaimRewardChess();
    claimRewardChessType = TournamentHandler::MyClaimRewardChessType();
    topIndex = TournamentHandler::MyTopPosition();
    UpdateClaimInfo();
}

// Runs when the standing arrives and again after a pay-out. The button follows the handler's
// present answer each time, while the amounts are the ones copied last by OnReceivedData.
void OnRewardingTournament::UpdateClaimInfo() {
    Active(claimButton, TournamentHandler::IsShowClaimButton());
    Set(claimRewardText, GoldInapp::FormatBalance(claimRewardQuality));
    if (engine::Image* unit = claimRewardUnitIcon.get()) unit->SetSprite(GetRewardIconSprite(TournamentHandler::RewardBonusType()));
    // Exactly one of the two groups is shown: one chest or more gives GroupChest, none gives
    // GroupNoChest.
    const bool chest = claimRewardChess >= 1;
    Active(groupChest, chest);
    Active(groupNoChest, !chest);
    if (engine::Text* c = contentChest.get()) {
        c->gameObject()->SetActive(chest);
        c->SetText(std::to_string(claimRewardChess) + " X");
    }
    // As an unsigned number a negative kind becomes huge, so the single bound check below turns
    // away both ends. The picture then stays as it was.
    const auto kind = static_cast<size_t>(claimRewardChessType);
    if (engine::Image* t = typeChest.get(); t && kind < allChest.size()) t->SetSprite(allChest[kind]);
}

void OnRewardingTournament::OnClaimClick() {
    // Two reasons to ignore the click: there is nothing to claim, or an earlier pay-out still
    // waits for its answer. Without the second test another pay-out could be asked for before the
    // first is settled.
    if (!TournamentHandler::IsShowClaimButton() || TournamentHandler::PayOutWaiting()) return;
    // Hidden before PayOut and not after it: the callback decides afresh whether the button shows,
    // and a callback that came at once would otherwise be overruled.
    Active(claimButton, false);
    // The button comes back when the claim could not be settled (no server, no answer).
    engine::Ref<OnRewardingTournament> self(this);
    TournamentHandler::PayOut([self] {
        if (self) self->UpdateClaimInfo();
    });
}

// --- the wait view ---

void OnWaitNextTournament::OnEnable() {
    // The same pattern as in the round views, with the start-time tick: this view counts down to
    // the next tournament.
    engine::Ref<OnWaitNextTournament> self(this);
    tickToken_ = TournamentHandler::AddStartTimeTick([self](const std::string& t) {
        if (self) Set(self->clock, t);
    });
}
void OnWaitNextTournament::OnDisable() { TournamentHandler::Remove(std::exchange(tickToken_, 0)); }
void OnWaitNextTournament::Show() { gameObject()->SetActive(true); }

// --- the scene ---

void TournamentManager::OnEnable() {
    // The listener is set before InitAfter calls Init, at least half a second after Start, so the
    // states that follow from Init reach the scene.
    engine::Ref<TournamentManager> self(this);
    stateToken_ = TournamentHandler::AddStateListener([self](EventState s, const UITourInfo* info) {
        if (self) self->OnTournamentStateChange(s, info);
    });
}

void TournamentManager::OnDisable() { TournamentHandler::Remove(std::exchange(stateToken_, 0)); }

// The id and the nickname are read before the coroutine starts, because it hands both to Init. The
// loading text stays until the first state change switches it off.
void TournamentManager::Start() {
    id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    // "NoName" stands in when no name has been stored.
    nickname = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    Active(loading, true);
    StartCoroutine(InitAfter(0.5f));
}

// The round's day and times come from the web clock: the configuration is read once the clock has
// synced, or has had its try. Read on the device's own date (no answer from the clock), it is read
// again as soon as the clock syncs, so a wrong device date does not end the tournament for the run.
engine::Routine TournamentManager::InitAfter(float delay) {
    co_await engine::WaitForSeconds{delay};
    AsynDateTime* clock = AsynDateTime::Instance();
    // No callback is given; the coroutine watches the clock's own flags instead.
    clock->AsynInternetTime(nullptr);
    engine::Ref<AsynDateTime> watched(clock);
    // Ends when the request is over, whether or not it brought a time, and also when the clock
    // itself is gone. Without the test of `watched`, the flag would be read through an empty Ref.
    co_await engine::WaitWhile{[watched] { return watched && watched->isRequesting; }};
    const bool trusted = watched && watched->syncTimeSuccess;
    TournamentHandler::Init(id, GAMESTATE::user_id, nickname, ItemManager::tournamentLeague, createDatabase);
    if (trusted) co_return;
    co_await engine::WaitUntil{[watched] { return !watched || watched->syncTimeSuccess; }};
    // The wait above also ends when the clock goes away. There is no synced time to read the
    // configuration by then, so the first Init stands.
    if (!watched) co_return;
    engine::Log::Info("Tournament: the web clock synced; the configuration is read again");
    TournamentHandler::Init(id, GAMESTATE::user_id, nickname, ItemManager::tournamentLeague, createDatabase);
}

// Switches everything off and then shows the view of the new state, so at most one is visible
// whatever order the states come in. A state that needs `info` but comes without it, or whose view
// is missing, ends at the bottom with the end view.
void TournamentManager::OnTournamentStateChange(EventState state, const UITourInfo* info) {
    engine::Log::Info("OnTournamentStateChange to : " + std::to_string(static_cast<int>(state)));
    ++stateEvents;
    // Holds the state that arrived, and is put to Ended below when its view could not be shown, so
    // it always matches what is on the screen for the two round states.
    shown = state;
    Active(loading, false);
    Active(tournamentOnGoingUI, false);
    Active(tournamentOnRewardUI, false);
    Active(tournamentWaitNextUI, false);
    Active(tournamentEndUI, false);
    switch (state) {
        case EventState::Coming:
            // Coming needs no `info` and returns either way, so it does not reach the end view
            // even when the wait view is missing.
            if (tournamentWaitNextUI) tournamentWaitNextUI->Show();
            return;
        case EventState::OnRewarding:
            // Returning the void call leaves the method, so only a `break` leads to the end view
            // below.
            if (tournamentOnRewardUI && info) return tournamentOnRewardUI->Show(*info);
            break;
        case EventState::OnGoing:
            if (tournamentOnGoingUI && info) return tournamentOnGoingUI->Show(*info);
            break;
        case EventState::Ended: break;
    }
    shown = EventState::Ended;
    Active(tournamentEndUI, true);
}

void TournamentManager::OnLeaderBoardClick() { WaitScene::Instance()->LoadScene(scene_names::kTourLeaderBoard); }
void TournamentManager::OnOtherLeagueClick() { WaitScene::Instance()->LoadScene(scene_names::kTournamentLeague); }

// From another league's standing it leads to the choice of leagues, where that league was picked.
void TournamentManager::OnCloseClick() {
    // The player's own league closes to where the tournament was entered from.
    WaitScene::Instance()->LoadScene(LookedAtLeague() == ItemManager::tournamentLeague ? tournament_entry::enteredFrom
                                                                                        : scene_names::kTournamentLeague);
}

}  // namespace VaDOduriveved

// --- the all-time board ---

void TourLeaderboard::Start() {
    // The loader stays until the answer is shown. The callback checks its Ref first, as the board
    // may have been closed while the list was being read.
    Active(loader, true);
    engine::Ref<TourLeaderboard> self(this);
    TournamentHandler::ReadTopAllTournamentUser(
        [self](const std::vector<TopPlayerInfo>& list, const std::string& rankText) {
            if (self) self->OnReceivedData(list, rankText);
        },
        false);
}

// Hides all rows, fills the ones that have a record, fits the scrolled area and then writes the
// player's own line. The loader goes last, once everything under it is in place. An empty list
// leaves no row visible but still fills the player's line.
void TourLeaderboard::OnReceivedData(const std::vector<TopPlayerInfo>& list, const std::string& rankText) {
    for (auto& row : listRankItem) Active(row, false);
    for (size_t i = 0; i < list.size() && i < listRankItem.size(); ++i) {
        Active(listRankItem[i], true);
        // The cached board keeps the shortened name too.
        TopPlayerInfo& record = i < TournamentHandler::mTopPlayerInfo.size() ? TournamentHandler::mTopPlayerInfo[i]
                                                                            : const_cast<TopPlayerInfo&>(list[i]);
        listRankItem[i]->SetRecord(record, static_cast<int>(i) + 1);
    }
    // The board ends at its last player: no blank rows to drag into past a short one.
    if (!listRankItem.empty() && listRankItem.front() && listRankItem.front()->transform()->parent()) {
        screenkit::FitScrollRows(*listRankItem.front()->transform()->parent()->gameObject(), kTourBoardPitch);
    }
    SetMyInfo(rankText);
    Active(loader, false);
}

void TourLeaderboard::SetMyInfo(const std::string& rankText) {
    const PlayerInfo& me = TournamentHandler::AsynUserInfo();
    Set(myName, me.nickname);
    Set(myRank, rankText);
    // The player's total is read from the local store and not from the list, so it shows even when
    // the player is not among the listed ones.
    Set(myScore, GoldInapp::FormatBalance(TournamentHandler::GetLocalTotalScare()));
    // Without a user id no download starts and the default picture set by the builder stays.
    if (engine::Image* a = myAvatar.get(); a && !me.userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(a, me.userId);
    if (engine::Image* f = myFlag.get()) {
        // Until the player's country is known (or when it never is) the unknown country's flag.
        FlagSpriteRef flag = FlagManager::Instance()->GetMyContryFlag();
        if (!flag) flag = FlagManager::Instance()->GetCountryFlag(FlagManager::kUnknown);
        // Even the unknown country's flag may be missing; the image is left alone then.
        if (flag) f->SetSprite(flag);
    }
}

void TourLeaderboard::ClickShare() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(" Hey, This is my tournament ranking in Voidrush \n" + std::string(boards::kGamePageUrl));
}

void TourLeaderboard::OnCloseClick() { WaitScene::Instance()->LoadScene(scene_names::kTournament); }

void TourLeague::OnLeagueClick(int league) {
    // Held to 1 to 5 before the cast, so 0 becomes 1 and 9 becomes 5. It has to be stored before
    // the scene is loaded, because the tournament reads it to tell which league to show.
    ItemManager::activeTourCP = static_cast<CPRange>(std::clamp(league, 1, 5));
    WaitScene::Instance()->LoadScene(scene_names::kTournament);
}

void TourLeagueItem::Start() {
    // One test decides the whole look of the item: the player's own league gets the word for
    // joining and stronger colours, the others the word for viewing and a dim look.
    const bool own = LeagueType == ItemManager::tournamentLeague;
    if (engine::Text* t = buttonText.get()) t->SetText(screenkit::Localize(own ? "btn_join" : "btn_view"));
    const std::vector<std::string> names = pvp_screens::leagueNames();  // already in the player's language
    // Leagues count from 1 and the names from 0, so league 2 takes entry 1. A league outside the
    // list leaves the text as it was.
    if (engine::Text* t = champions.get(); t && LeagueType >= 1 && LeagueType <= static_cast<int>(names.size())) {
        t->SetText(names[static_cast<size_t>(LeagueType - 1)]);
    }
    // Colour parts run from 0 to 1, so the byte value 107 is divided by 255 and gives about 0.42.
    // The other leagues use this one alpha for background, name and badge, while the own league
    // has about 0.59, 1 and 0.78.
    const engine::Color dim{1.0f, 1.0f, 1.0f, 107.0f / 255.0f};
    if (engine::Image* i = itemBackground.get()) i->SetColor(own ? engine::Color{1.0f, 1.0f, 1.0f, 150.0f / 255.0f} : dim);
    if (engine::Text* t = champions.get()) t->SetColor(own ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : dim);
    if (engine::Image* i = icon.get()) i->SetColor(own ? engine::Color{1.0f, 1.0f, 1.0f, 200.0f / 255.0f} : dim);
}

// --- scene builders ---

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// The standing of a round, the same while it runs and while it pays: its clock and counts, its ten
// best with their wave, time and prize, and the player's own line under them. Laid on both phases.
constexpr screenkit::Spot kStandingLayout[] = {
    {"Clock", 0, 640, 800, 70},
    {"League", -470, 640, 110, 110},
    {"Players", -250, 570, 480, 60},
    {"Rewards", 230, 570, 420, 60},
    {"RewardUnit", 480, 570, 50, 50},
    {"List", 0, -40, 1000, 1000},
    screenkit::Rows("List/Row{}", 0, 450, 1000, 90, TourConst::MAX_TOUR_TOP_USER, 100, 1),
    screenkit::Rows("List/Row{}/Background", 0, 0, 1000, 90, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Rank", -455, 0, 90, 60, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/TopIcon", -455, 0, 56, 56, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Name", -250, 0, 300, 60, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Wave", -30, 0, 130, 60, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Time", 110, 0, 150, 60, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Reward", 285, 18, 130, 40, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/RewardUnit", 203, 18, 32, 32, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/RewardScore", 270, -22, 160, 40, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Chess", 410, 0, 80, 60, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    screenkit::Rows("List/Row{}/Chess/ChessType", 64, 0, 44, 44, TourConst::MAX_TOUR_TOP_USER, 0, 1),
    {"Me", 0, -590, 1000, 90},
    {"Me/MyName", -250, 0, 440, 70},
    {"Me/MyWave", 100, 0, 200, 70},
    {"Me/MyTime", 330, 0, 240, 70},
};
// The names BuildTournamentScene gives the two round views. It looks them up by these strings and
// uses the result without a test, so a name has to be changed in both places at once.
constexpr const char* kStandingPhases[] = {"OnGoing", "OnRewarding"};
constexpr float kBadgeSize = 110.0f;
constexpr const char* kGoldIcon = "icon.gold";
// The first three places wear the gold, silver and bronze badges.
constexpr const char* kMedals[] = {"icon.badge.2", "icon.badge.1", "icon.badge.0"};
constexpr const char* kCrystalIcon = "icon.crystal";
// The extra reward's kinds, in the order of their numbers: normal chest, epic chest, crystals.
constexpr const char* kChestPictures[] = {"ChestNormal", "ChestEpic", "IconCrystal"};

// The tournament: close at the top, the round's clock and counts, its ten best in a table with the
// player's own line under it, play or claim above the board and other-league buttons.
constexpr screenkit::Spot kTournamentLayout[] = {
    {"Title", 0, 840, 700, 100},
    {"BtnClose", 460, 840, 120, 120},
    {"Loading", 0, 0, 800, 100},
    {"OnGoing", 0, 0, 1080, 1600},
    {"OnRewarding", 0, 0, 1080, 1600},
    {"OnGoing/BtnPlay", 0, -710, 460, 120},
    {"OnGoing/BtnPlay/Fee", 30, 0, 320, 70},
    {"OnGoing/BtnPlay/FeeUnit", -160, 0, 56, 56},
    {"OnRewarding/BtnClaim", 0, -710, 460, 120},
    {"OnRewarding/BtnClaim/Prize", -30, 0, 340, 70},
    {"OnRewarding/BtnClaim/PrizeUnit", 170, 0, 50, 50},
    {"OnRewarding/GroupChest", 0, 500, 1000, 60},
    {"OnRewarding/GroupChest/Chests", -50, 0, 300, 60},
    {"OnRewarding/GroupChest/TypeChest", 80, 0, 60, 60},
    {"OnRewarding/GroupNoChest", 0, 500, 1000, 60},
    {"WaitNext", 0, 0, 1080, 1600},
    {"WaitNext/Clock", 0, 0, 800, 80},
    {"End", 0, 0, 1080, 1600},
    {"BtnLeaderBoard", -250, -840, 420, 120},
    {"BtnOtherLeague", 250, -840, 420, 120},
};

// The all-time board: close at the top, the server's hundred best scrolling in the middle, the
// player's own line at the bottom.
constexpr int kBoardRows = 100;
// The row distance has to be one and the same in this layout, in ScrollRows and in the
// FitScrollRows call of OnReceivedData, or the scrolled area would not end at the last row.
constexpr float kBoardPitch = kTourBoardPitch;
// The first row's height is half the span of all rows: 0.5 * 70 * 99 = 3465. The hundred rows thus
// lie evenly round the middle of the content, the last one at -3465.
constexpr screenkit::Spot kTourBoardLayout[] = {
    {"Title", 0, 840, 700, 100},
    {"BtnClose", 460, 840, 120, 120},
    {"Loader", 0, 0, 600, 100},
    {"List", 0, 20, 1000, 1400},
    screenkit::Rows("List/Content/Row{}", 0, 0.5f * kBoardPitch * (kBoardRows - 1), 1000, 64, kBoardRows, kBoardPitch, 1),
    screenkit::Rows("List/Content/Row{}/Background", 0, 0, 1000, 64, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/Rank", -430, 0, 100, 56, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/TopIcon", -430, 0, 56, 56, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/Avatar", -340, 0, 60, 60, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/Name", -110, 0, 380, 56, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/TotalScore", 240, 0, 240, 56, kBoardRows, 0, 1),
    screenkit::Rows("List/Content/Row{}/Flag", 430, 0, 60, 40, kBoardRows, 0, 1),
    {"MyRank", -430, -800, 100, 70},
    {"MyAvatar", -340, -800, 70, 70},
    {"MyName", -110, -800, 380, 70},
    {"MyScore", 240, -800, 240, 70},
    {"MyFlag", 430, -800, 60, 40},
    {"BtnShare", -380, 840, 200, 100},
};

// The five leagues one over another under the title and close: each with its badge at the left,
// its title in the middle and the word of its button at the right.
constexpr int kLeagues = 5;
// Five buttons 240 apart, starting at 480, stand at 480, 240, 0, -240 and -480, evenly round the
// middle.
constexpr screenkit::Spot kTourLeagueLayout[] = {
    {"Title", 0, 840, 700, 100},
    {"BtnClose", 460, 840, 120, 120},
    screenkit::Rows("BtnLeague{}", 0, 480, 900, 200, kLeagues, 240, 1),
};
// Laid on each league button by itself, so these places are measured from the button and not from
// the screen.
constexpr screenkit::Spot kLeagueItemLayout[] = {
    {"Badge", -340, 0, 160, 160},
    {"Champions", 20, 0, 460, 80},
    {"Word", 320, 0, 200, 80},
};

// `count` rows under `list`, hidden until a standing fills them.
template <class Row>
std::vector<engine::Ref<Row>> Rows(engine::GameObject& list, int count) {
    std::vector<engine::Ref<Row>> rows;
    for (int i = 0; i < count; ++i) {
        auto* object = AddUiChild(list, "Row" + std::to_string(i + 1));
        Row* row = object->AddComponent<Row>();
        row->nickName = AddText(*object, "Name");
        row->rank = AddText(*object, "Rank");
        row->topIcon = AddImage(*object, "TopIcon", {56, 56});
        // Pictures that are only there to be seen take no part in hit tests, so they do not catch
        // touches meant for something else. The same is done for the other icons in this scene
        // code.
        row->topIcon->SetRaycastTarget(false);
        row->topIcon->gameObject()->SetActive(false);
        // kMedals runs from first place to third although the badge numbers in it fall, because
        // ChangeTopIcon uses the rank minus 1 as the index.
        row->topIcons = {kMedals[0], kMedals[1], kMedals[2], ""};
        // The row's backdrop under everything it shows, set apart for the first three places.
        row->background = AddImage(*object, "Background");
        row->background->SetRaycastTarget(false);
        // Siblings are drawn in order and the background is made after the name, the rank and the
        // badge, so without this move it would cover them.
        row->background->transform()->SetAsFirstSibling();
        // The fourth entry serves all ranks past the third. It is also the picture a row starts
        // with.
        row->backgrounds = {"UI/Board/RowFirst", "UI/Board/RowSecond", "UI/Board/RowThird", "UI/Board/Row"};
        row->background->SetSprite(row->backgrounds.back());
        // Decided at compile time, because the two kinds of row have different fields: the branch
        // not taken is dropped for that Row type and need not fit it. Anything other than
        // TourUserRankItem has to offer the fields of the all-time row.
        if constexpr (std::is_same_v<Row, TourUserRankItem>) {
            row->wave = AddText(*object, "Wave");
            row->time = AddText(*object, "Time");
            row->reward = AddText(*object, "Reward");
            row->rewardScore = AddText(*object, "RewardScore");
            row->chess = AddText(*object, "Chess");
            {
                // The extra reward's kind at the right of its count, shown and hidden with it.
                engine::Image* kind = AddImage(*row->chess->gameObject(), "ChessType", {44, 44});
                kind->SetRaycastTarget(false);
                auto* pictures = kind->gameObject()->AddComponent<ImageChange>();
                // ImageChange is given the image it works on and then its pictures in the order of
                // kChestPictures, because SetPlayer passes the chest kind as the number of the
                // picture.
                pictures->tmp = kind;
                for (const char* picture : kChestPictures) {
                    engine::Sprite sprite{picture};
                    // The size is in units and not in pixels, so the 44 pixels are divided by the
                    // sprite's own scale: at 100 pixels per unit it would be 0.44.
                    sprite.size = {44.0f / sprite.pixelsPerUnit, 44.0f / sprite.pixelsPerUnit};
                    pictures->listSprite.push_back(std::make_shared<const engine::Sprite>(std::move(sprite)));
                }
                row->chessType = pictures;
            }
            row->rewardUnitIcon = AddImage(*object, "RewardUnit", {32, 32});
            row->rewardUnitIcon->SetRaycastTarget(false);
            // Gold first and crystal second, the order both versions of GetRewardIconSprite count
            // on.
            row->rewardIconSprites = {kGoldIcon, kCrystalIcon};
        } else {
            row->totalScore = AddText(*object, "TotalScore");
            row->flagCountry = VASKPlugins::AddImage(*object, "Flag", {60, 40});
            engine::Ref<TourTopUserRankItem> r(row);
            engine::Button* face = AddButton(*object, "Avatar", [r] {
                if (r) r->OnAvatarClick();
            });
            // The avatar is the button's own image, so the downloaded picture appears on the very
            // thing the player taps.
            row->avatar = face->gameObject()->GetComponent<engine::Image>();
            row->avatar->SetSprite(TourTopUserRankItem::kDefaultAvatar);
        }
        object->SetActive(false);
        rows.emplace_back(row);
    }
    return rows;
}

// Makes the parts that both round views have in common and returns the view, so the caller can add
// the play button or the claim parts. It fits OnRewardingTournament too, as that view builds on
// OnGoingTournament and has the same fields.
template <class View>
View* BuildRoundView(engine::GameObject& root, const char* name) {
    auto* object = AddUiChild(root, name, {1080, 1600});
    // Off from the start; TournamentManager switches a view on when its state arrives.
    object->SetActive(false);
    View* view = object->AddComponent<View>();
    view->players = AddText(*object, "Players");
    view->rewards = AddText(*object, "Rewards");
    view->rewardUnitIcon = AddImage(*object, "RewardUnit", {50, 50});
    view->rewardUnitIcon->SetRaycastTarget(false);
    view->rewardIconSprites = {kGoldIcon, kCrystalIcon};
    view->clock = AddText(*object, "Clock");
    view->Me = AddUiChild(*object, "Me");
    view->myName = AddText(*view->Me, "MyName");
    view->myWave = AddText(*view->Me, "MyWave");
    view->myTime = AddText(*view->Me, "MyTime");
    // One row for each place up to MAX_TOUR_TOP_USER, the same constant by which kStandingLayout
    // places them.
    view->listRankItem = Rows<TourUserRankItem>(*AddUiChild(*object, "List"), TourConst::MAX_TOUR_TOP_USER);
    {
        // The league looked at, by its badge beside the round's clock.
        engine::Image* badge = AddImage(*object, "League", {kBadgeSize, kBadgeSize});
        badge->SetRaycastTarget(false);
        auto* pictures = badge->gameObject()->AddComponent<ImageChange>();
        pictures->tmp = badge;
        for (int league = 0; league < kLeagues; ++league) {
            // The pictures are added from badge 0 to badge 4, since Show picks them by the league
            // minus 1.
            engine::Sprite sprite{"icon.badge." + std::to_string(league)};
            sprite.size = {kBadgeSize / sprite.pixelsPerUnit, kBadgeSize / sprite.pixelsPerUnit};
            pictures->listSprite.push_back(std::make_shared<const engine::Sprite>(std::move(sprite)));
        }
        view->leagueIcon.emplace_back(pictures);
    }
    return view;
}

void BuildTournamentScene() {
    auto* root = engine::GameObject::Create("Tournament");
    // Kept off while the views, buttons and references are made, so the manager's fields are all
    // set when the last line switches the scene on.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* manager = root->AddComponent<VaDOduriveved::TournamentManager>();
    engine::Ref<VaDOduriveved::TournamentManager> m(manager);
    AddUiChild(*root, "Title");
    manager->loading = AddUiChild(*root, "Loading");
    auto* going = BuildRoundView<VaDOduriveved::OnGoingTournament>(*root, "OnGoing");
    engine::Ref<VaDOduriveved::OnGoingTournament> g(going);
    going->playButton = AddButton(*going->gameObject(), "BtnPlay", [g] {
        if (g) g->OnPlayNowButtonClick();
    });
    // The fee and its unit are children of the play button, so they appear and vanish with it and
    // need no switching of their own.
    going->playButtonText = AddText(*going->playButton->gameObject(), "Fee");
    screenkit::CentreText(going->playButtonText.get());
    going->playButtonRewardUnitIcon = AddImage(*going->playButton->gameObject(), "FeeUnit", {56, 56});
    going->playButtonRewardUnitIcon->SetRaycastTarget(false);
    manager->tournamentOnGoingUI = going;
    auto* rewarding = BuildRoundView<VaDOduriveved::OnRewardingTournament>(*root, "OnRewarding");
    engine::Ref<VaDOduriveved::OnRewardingTournament> r(rewarding);
    rewarding->claimButton = AddButton(*rewarding->gameObject(), "BtnClaim", [r] {
        if (r) r->OnClaimClick();
    });
    rewarding->claimRewardText = AddText(*rewarding->claimButton->gameObject(), "Prize");
    rewarding->claimRewardUnitIcon = AddImage(*rewarding->claimButton->gameObject(), "PrizeUnit", {50, 50});
    rewarding->claimRewardUnitIcon->SetRaycastTarget(false);
    rewarding->groupChest = AddUiChild(*rewarding->gameObject(), "GroupChest");
    rewarding->groupNoChest = AddUiChild(*rewarding->gameObject(), "GroupNoChest");
    rewarding->contentChest = AddText(*rewarding->groupChest, "Chests");
    rewarding->contentChest->SetAlignment(engine::TextAnchor::MiddleRight);
    rewarding->typeChest = AddImage(*rewarding->groupChest, "TypeChest", {60, 60});
    rewarding->typeChest->SetRaycastTarget(false);
    // Indexed by the chest kind in UpdateClaimInfo, so it keeps the order used for the rows'
    // pictures.
    rewarding->allChest = {std::begin(kChestPictures), std::end(kChestPictures)};
    manager->tournamentOnRewardUI = rewarding;
    auto* wait = AddUiChild(*root, "WaitNext", {1080, 1600});
    wait->SetActive(false);
    auto* waitView = wait->AddComponent<VaDOduriveved::OnWaitNextTournament>();
    waitView->clock = AddText(*wait, "Clock");
    manager->tournamentWaitNextUI = waitView;
    // The end view is a plain object with a label. It has no component, so the manager switches it
    // directly instead of calling a Show.
    manager->tournamentEndUI = AddUiChild(*root, "End", {1080, 1600});
    manager->tournamentEndUI->SetActive(false);
    AddButton(*root, "BtnLeaderBoard", [m] {
        if (m) m->OnLeaderBoardClick();
    });
    AddButton(*root, "BtnOtherLeague", [m] {
        if (m) m->OnOtherLeagueClick();
    });
    AddButton(*root, "BtnClose", [m] {
        if (m) m->OnCloseClick();
    });
    screenkit::LayOut(*root, kTournamentLayout);
    // One table serves both views, because BuildRoundView gives their children the same names. Its
    // paths start below the view, so it is laid on each view and not on the root.
    for (const char* phase : kStandingPhases) screenkit::LayOut(*root->transform()->Find(phase)->gameObject(), kStandingLayout);
    screenkit::AddLabel("title_tournament", *root, "Title");
    screenkit::AddLabel("title_loading_tournament", *root, "Loading");
    screenkit::AddLabel("txt_tournament_end", *root, "End");
    screenkit::AddLabel("title_leaderboard", *root, "BtnLeaderBoard");
    screenkit::AddLabel("btn_leagues", *root, "BtnOtherLeague");
    root->SetActive(true);
}

void BuildTourLeaderBoardScene() {
    auto* root = engine::GameObject::Create("TourLeaderBoard");
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* board = root->AddComponent<TourLeaderboard>();
    engine::Ref<TourLeaderboard> b(board);
    board->loader = AddUiChild(*root, "Loader");
    board->myName = AddText(*root, "MyName");
    board->myRank = AddText(*root, "MyRank");
    board->myScore = AddText(*root, "MyScore");
    board->myAvatar = VASKPlugins::AddImage(*root, "MyAvatar", {70, 70});
    board->myAvatar->SetSprite(TourTopUserRankItem::kDefaultAvatar);
    board->myFlag = VASKPlugins::AddImage(*root, "MyFlag", {60, 40});
    board->btnShare = AddButton(*root, "BtnShare", [b] {
        if (b) b->ClickShare();
    });
    {
        // The board scrolls inside its window.
        auto* view = AddUiChild(*root, "List", {1000, 1400});
        // The rows go under the content object that ScrollRows returns and not under the window
        // itself; the layout reaches them as List/Content/Row1 to List/Content/Row100.
        board->listRankItem = Rows<TourTopUserRankItem>(*screenkit::ScrollRows(*view, kBoardRows, kBoardPitch), kBoardRows);
    }
    AddButton(*root, "BtnClose", [b] {
        if (b) b->OnCloseClick();
    });
    AddUiChild(*root, "Title");
    screenkit::LayOut(*root, kTourBoardLayout);
    // The player's own score under its word, clear of the list above it.
    screenkit::AddFigureCaption(*board->myScore->gameObject(), "title_score");
    screenkit::AddLabel("txt_tournament_board", *root, "Title");
    screenkit::AddLabel("msg_wait", *root, "Loader");
    root->SetActive(true);
}

void BuildTournamentLeagueScene() {
    auto* root = engine::GameObject::Create("TournamentLeague");
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* leagues = root->AddComponent<TourLeague>();
    engine::Ref<TourLeague> l(leagues);
    AddUiChild(*root, "Title");
    for (int league = 1; league <= kLeagues; ++league) {
        // The league number is captured by value, so each button keeps its own and not the loop's
        // last one.
        engine::Button* button = AddButton(*root, "BtnLeague" + std::to_string(league), [l, league] {
            if (l) l->OnLeagueClick(league);
        });
        engine::GameObject& b = *button->gameObject();
        auto* item = b.AddComponent<TourLeagueItem>();
        item->LeagueType = league;
        // The button's own image serves as the item's background, which TourLeagueItem::Start then
        // makes stronger or dimmer.
        item->itemBackground = b.GetComponent<engine::Image>();
        item->icon = AddImage(b, "Badge");
        // The badges are numbered from the lowest league up.
        item->icon->SetSprite("icon.badge." + std::to_string(league - 1));
        item->icon->SetRaycastTarget(false);
        item->champions = AddText(b, "Champions");
        item->buttonText = AddText(b, "Word");
        screenkit::CentreText(item->champions.get());
        screenkit::CentreText(item->buttonText.get());
        screenkit::LayOut(b, kLeagueItemLayout);
    }
    // Captures nothing, so it needs no Ref to the scene: the target is fixed and WaitScene does
    // the loading.
    AddButton(*root, "BtnClose", [] { WaitScene::Instance()->LoadScene(scene_names::kChoseLevel); });
    screenkit::LayOut(*root, kTourLeagueLayout);
    screenkit::AddLabel("txt_tournament_leagues", *root, "Title");
}

}  // namespace

void RegisterTournamentScenes(Registrar& registrar) {
    namespace s = scene_names;
    // The back key has its own binding for each scene, apart from what the close buttons do: the
    // tournament uses TournamentLeague, while the board and the choice of league both use
    // TournamentRoom.
    registrar.Scene(s::kTournament, BuildTournamentScene, BackKey::TournamentLeague);
    registrar.Scene(s::kTourLeaderBoard, BuildTourLeaderBoardScene, BackKey::TournamentRoom);
    registrar.Scene(s::kTournamentLeague, BuildTournamentLeagueScene, BackKey::TournamentRoom);
}
