/*
 * Fills the lobby's match panel and the duel's end panel from the state held in GAMESTATE. The
 * match panel fixes its deadline in Awake, then draws both clans in Start, where it also writes
 * the two sides' ids into the shared record GAMESTATE::dataEndClanPvP. The end panel adds just the
 * outcome to that record and sends it, so the match panel has to have started before a duel's
 * result is stored. Past results come back through a callback and go into rows that already exist.
 */
#include "clans/duels/ClanPvPManager.h"

#include <algorithm>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivityScreens.h"
#include "clans/duels/ClanDuel.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "round/LevelManager.h"
#include "round/actions/ButtonActions.h"
#include "social/Avatars.h"
#include "clans/ClanActivities.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
// An empty id starts no download, so the image keeps whatever picture it had.
void Download(engine::Image* image, const std::string& userId) {
    if (image && !userId.empty()) FBAvatarDownloader::Instance()->DownloadAvatar(image, userId);
}
void OpenHelp() {
    PlayClickSound();
    if (ButtonActions::IsAllowedLink(GAMESTATE::videoPvPClan)) ButtonActions::OpenUrl(GAMESTATE::videoPvPClan);
}

}  // namespace

namespace clan_duel {
// The outcome is written to the shared record even when there is no request object to send it
// with.
void StoreResult(bool win) {
    GAMESTATE::dataEndClanPvP.win = win;
    if (auto& store = PeyroRequestBehaviour::mStoreClanPvPHistory) store->Request(GAMESTATE::dataEndClanPvP);
}
}  // namespace clan_duel

// --- history rows ---

void UiHistoryClanPvP::Show(const Clan::ClanPvPHistory& shown, int index) {
    history = shown;
    SetText(resuft, Localize(shown.win ? "txt_win" : "txt_lose"));
    SetText(opResult, Localize(shown.win ? "txt_lose" : "txt_win"));
    std::string label = Localize("txt_match");
    // The index counts from 0 and the label from 1, so index 0 fills "{0}" with 1. A translation
    // without the placeholder is shown unchanged.
    if (const size_t at = label.find("{0}"); at != std::string::npos) label.replace(at, 3, std::to_string(index + 1));
    SetText(txtIndex, label);
    Download(avatar, shown.userId.value_or(""));
    Download(opAvatar, shown.opUserId.value_or(""));
}

void UiHistoryClanPvP::ClickAvatar(const std::string& id) {
    // An id that is not the history's own userId is taken to be the opponent's, so the profile
    // opens with the matching picture.
    engine::Image* pressed = id == history.userId.value_or("") ? avatar : opAvatar;
    UIFriendLeaderboard::ShowById(id, pressed ? pressed->sprite() : engine::SpriteRef{});
}

// --- the match panel ---

void ClanPvPManager::Awake() {
    endTime = ItemManager::ConvertTimestampToUTCtime(GAMESTATE::clanPvPMatch ? GAMESTATE::clanPvPMatch->endTime : 0);
}

void ClanPvPManager::Start() {
    // Set before ReadHistory, because resultHistory caps the rows at countUi and would fill none
    // while it is still 0.
    countUi = static_cast<int>(uiHistoryClanPvPs.size());
    ReadHistory();
    const auto& clan = GAMESTATE::clanInfo;
    // With no match an empty one takes its place, so the fields below can be read without a check
    // each.
    const Clan::ClanPvPMatch match = GAMESTATE::clanPvPMatch.value_or(Clan::ClanPvPMatch{});
    if (avatarClan) avatarClan->SetSprite(GAMESTATE::Instance()->GetAvatarClan(clan.avatar, clan.avatarVip));
    SetText(nameClan, clan.name.value_or(""));
    if (opAvatarClan) opAvatarClan->SetSprite(GAMESTATE::Instance()->GetAvatarClan(match.opClanAvatar, match.opClanAvatarVip));
    SetText(opNameClan, match.opClanName.value_or(""));
    Download(avatar, GAMESTATE::user_id);
    SetText(name, GAMESTATE::name);
    // A reference, so these writes land in the record that StoreResult sends later; win is left
    // for StoreResult to set.
    auto& record = GAMESTATE::dataEndClanPvP;
    record.name = GAMESTATE::name;
    record.matchId = match.matchId.value_or("");
    record.userId = GAMESTATE::user_id;
    record.clanId = clan.clanId;
    record.opClanId = match.opClanId;
    HandleTurn();
}

void ClanPvPManager::Update() {
    const TimeSpan remaining = endTime - TimeFromToGoogle::Instance()->TimeGoogle();
    // Exactly zero seconds left still counts as running.
    if (remaining.TotalSeconds() >= 0) {
        SetText(timeRemaing, ClanClock(remaining));
        return;
    }
    // OutOfTime starts true and means the end has not been handled yet. Clearing it makes InitClan
    // run once instead of on every frame after the deadline.
    if (!OutOfTime) return;
    SetText(timeRemaing, "");
    OutOfTime = false;
    PeyroRequestBehaviour::InitClan();
}

void ClanPvPManager::HandleTurn() {
    const int turns = GAMESTATE::turnPlayClanPvP;
    const clan_duel::DuelBet bet = clan_duel::BetForTurns(turns);
    // A negative count is displayed as 0, while BetForTurns above gets the count as it is.
    SetText(turn, std::to_string(std::max(turns, 0)));
    SetText(price, bet.price);
    SetActive(gold, bet.showGold);
    SetActive(crystal, bet.showCrystal);
}

void ClanPvPManager::Help() { OpenHelp(); }

void ClanPvPManager::ReadHistory() {
    auto& read = PeyroRequestBehaviour::mReadClanPvPHistory;
    if (!read) return;
    // The reply may come after the panel is gone, so the callback holds a Ref and tests it before
    // use.
    engine::Ref<ClanPvPManager> self(this);
    read->Request(
        [self](const Clan::ClanPvPHistoryList& list) {
            if (self) self->resultHistory(list);
        },
        [](const std::string&) {});
}

void ClanPvPManager::resultHistory(const std::vector<Clan::ClanPvPHistory>& list) {
    // With 10 rows and 12 results, the first 10 are shown and the rest dropped. With 4 results,
    // rows 5 to 10 are left as they were.
    const int n = std::min(static_cast<int>(list.size()), countUi);
    for (int i = 0; i < n; ++i) {
        UiHistoryClanPvP* row = uiHistoryClanPvPs[static_cast<size_t>(i)];
        if (!row) continue;
        row->gameObject()->SetActive(true);
        row->Show(list[static_cast<size_t>(i)], i);
    }
}

// --- the end panel ---

void UiEndGameClanPvP::Start() {
    clan_duel::StoreResult(isWin);
    const LevelManager* level = LevelManager::Existing();
    SetText(wave, std::to_string(level ? level->GetWave() : 0));
    // Despite its name, this text shows the match time; Build ties it to the "Time" element.
    SetText(gold, screenkit::Thousands(PvPGameFlowHandler::Instance()->TotalMatchTime()));
}

void UiEndGameClanPvP::ClickHome() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kHome);
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
}

void UiEndGameClanPvP::ClickReplay() {
    PlayClickSound();
    clan_duel::InitClanPvP();
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
}

UiEndGameClanPvP* UiEndGameClanPvP::Build(engine::GameObject& parent, bool win) {
    engine::GameObject* root = VASKPlugins::AddUiChild(parent, win ? "DialogWinClanPvP" : "DialogLoseClanPvP", {1080, 1920});
    // The root is hidden before the component is added. Start sends isWin, so the outcome must be
    // set before the panel is first shown.
    root->SetActive(false);
    auto* panel = root->AddComponent<UiEndGameClanPvP>();
    panel->isWin = win;
    panel->wave = VASKPlugins::AddText(*root, "Wave");
    panel->gold = VASKPlugins::AddText(*root, "Time");
    engine::Ref<UiEndGameClanPvP> self(panel);
    VASKPlugins::AddButton(*root, "BtnHome", [self] { if (self) self->ClickHome(); });
    VASKPlugins::AddButton(*root, "BtnReplay", [self] { if (self) self->ClickReplay(); });
    return panel;
}
