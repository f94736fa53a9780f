/*
 * Runs a survival match on the player's device: the match manager pings the player's wave to the
 * server, and each answer with a room refreshes the HUD and may end the match. The last room
 * received is the shared state behind the deadline check, the progress bar and the leader line.
 * Defeat and victory both stop the clock and the pings, pay out what was collected and open their
 * end panel. BuildSurvivalGameScene must link the match manager, the round's manager, the HUD and
 * the panels, since they reach each other only through those references.
 */
#include "pvp/survival/SurvivalGame.h"

#include <cstdlib>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/CountDownClock.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/LevelManager.h"
#include "round/LevelScene.h"
#include "round/RoundScreens.h"
#include "pvp/survival/SurvivalRequests.h"
#include "pvp/survival/SurvivalTime.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
// The pings stop before the death report goes out, so no later ping could carry the news; it gets
// 2 here where a ping passes 1.
constexpr int kDeathReportTries = 2;
// The names stand in the order of the enum's values, so a new item kind needs its name at the same
// position, and the value must be within the table.
const char* TypeName(SurvivalItem t) {
    static constexpr const char* kNames[] = {"None", "Power", "Super", "Ship", "Drone", "Bomb", "Shield", "Trap", "Gold", "Crystal", "Skin"};
    return kNames[static_cast<int>(t)];
}
}  // namespace

// --- the HUD ---

void UISurvivalGame::UpdateWaveInfo(int waveNumber) {
    if (wave) wave->SetText("W: " + std::to_string(waveNumber));
}

// Fed from two sides: UpdateBattleInfo passes the first user of the server's list, and
// SurvivalManager::UpdateProgess passes the player's own wave while leading, so the line need not
// wait for the next answer.
void UISurvivalGame::UpdateLeaderInfo(const std::string& leaderName, int leaderWave) {
    if (leader)
        leader->SetText("1st <color=#FFED00FF>" + leaderName + "</color><color=#ffffff>/W</color><color=#FFED00FF> " +
                        std::to_string(leaderWave) + "</color>");
}

void UISurvivalGame::UpdateBattleInfo(const Clan::PvPSurvivalRoom& battleInfo, std::function<void()> OnTimeOut) {
    if (targetWave) targetWave->SetText("W <color=#FFED00FF>" + std::to_string(battleInfo.restrictWave) + "</color>");
    if (alivePlayer) alivePlayer->SetText("Alive <color=#FFED00FF>" + std::to_string(battleInfo.alive) + "</color>");
    if (battleInfo.users && !battleInfo.users->empty()) UpdateLeaderInfo(battleInfo.users->front().name, battleInfo.users->front().wave);
    // Answers repeat the same deadline, so only a changed wave starts a clock. From the initial
    // -1, an answer with wave 5 starts one, further answers with 5 do nothing and 8 starts the
    // next. A new time for the same wave is ignored.
    if (battleInfo.restrictWave != currentRestrictWave && battleInfo.restrictWave > 0 && battleInfo.restrictTime > 0) {
        currentRestrictWave = battleInfo.restrictWave;
        TriggerCountdown(battleInfo.restrictTime, std::move(OnTimeOut));
    }
}

// Each deadline gets its own clock; one started for an earlier deadline keeps running.
void UISurvivalGame::TriggerCountdown(int64_t timeInMilliseconds, std::function<void()> OnTimeOut) {
    CountDownClock* next = CountDownClock::CreateClockInstance(false);
    engine::Ref<UISurvivalGame> self(this);
    // The clock is an object of its own, so each tick tests that the HUD is still there. OnTimeOut
    // may be empty, as it is once the match is won, and calling an empty std::function would
    // throw.
    next->StartCountDown(
        survival::ToDate(timeInMilliseconds), [self](const std::string& t) { if (self) self->UpdateCountdownTime(t); },
        [OnTimeOut = std::move(OnTimeOut)] { if (OnTimeOut) OnTimeOut(); });
    clock = next;
}

void UISurvivalGame::StopCountdownTime() {
    if (clock) clock->StopCount();
}

// Cuts the text at its first two colons: "00:01:07" gives minutes "01" and seconds "07" and shows
// "01:07". A text with fewer than two colons leaves the display as it was.
void UISurvivalGame::UpdateCountdownTime(const std::string& remainTimes) {
    if (!countdownTimer) return;
    const auto first = remainTimes.find(':');
    const auto second = first == std::string::npos ? std::string::npos : remainTimes.find(':', first + 1);
    if (second == std::string::npos) return;
    const std::string minutes = remainTimes.substr(first + 1, second - first - 1);
    const std::string seconds = remainTimes.substr(second + 1);
    countdownTimer->SetText(minutes + ":" + seconds);
    engine::Color colour = engine::Color::green();
    // Seconds count towards the colour only in the last minute: "01:05" stays green, "00:30" is
    // green, "00:29" yellow and "00:09" red.
    if (minutes == "00") {
        const int s = std::atoi(seconds.c_str());
        if (s < 10) colour = engine::Color::red();
        else if (s <= 29) colour = engine::Color::yellow();
    }
    countdownTimer->SetColor(colour);
}

void UISurvivalGame::UpdateProgess(int myWave, int target) {
    // The casts keep the fraction: wave 3 of 4 fills 0.75, where whole numbers would give 0. A
    // target of 0 or less leaves the bar alone and avoids dividing by zero.
    if (progress && target > 0) progress->SetFillAmount(static_cast<float>(myWave) / static_cast<float>(target));
}

void UISurvivalGame::ShowMessage(const std::string& msg) {
    if (message) message->SetText(msg);
}

// --- the match manager ---

void SurvivalManager::Start() {
    pingCycle = 5;
    StartPing();
}

// Without a level manager the wave counts as 0, and that is also what a ping then reports.
int SurvivalManager::GetMyWave() const {
    LevelManager* lm = LevelManager::Existing();
    return lm ? lm->GetWave() : 0;
}

void SurvivalManager::PingInfo() {
    Clan::PvPSurvivalUser me = GetSuvivalUserInfo();
    me.wave = GetMyWave();
    Push(me, 1);
}

void SurvivalManager::OnPingSuccess(const Clan::PushDataPvPSurvivalResponse& res) {
    engine::Log::Info("OnPingSuccess");
    // An answer without a room changes nothing: the previous room stays in force for the checks
    // below.
    if (!res.room) return;
    room = *res.room;
    if (room->alive > 1) {
        engine::Ref<SurvivalManager> self(this);
        if (uiSurvivalGame) uiSurvivalGame->UpdateBattleInfo(*room, [self] { if (self) self->OnNextWaveTimeout(); });
        return;
    }
    // One player or none left alive means this player has won. The HUD still gets the final
    // numbers, but with no time-out action, so a deadline arriving in this answer cannot turn the
    // win into a loss.
    if (survivalGameManager) survivalGameManager->ShowWinSurvival();
    if (uiSurvivalGame) uiSurvivalGame->UpdateBattleInfo(*room, nullptr);
}

void SurvivalManager::OnNextWaveTimeout() {
    if (!IsPassRestrictWave() && survivalGameManager) survivalGameManager->ShowLoseSurvival();
}

// The wave must be beyond the restricted one: with restrictWave 5, being on wave 5 when time runs
// out loses and wave 6 passes. So a full progress bar, reached at wave 5, is not yet a pass.
bool SurvivalManager::IsPassRestrictWave() const { return room && room->restrictWave < GetMyWave(); }

// The first entry of the room's list counts as the leader, the same entry UpdateBattleInfo shows.
// Players are compared by id, not by name.
bool SurvivalManager::IsLeader(const Clan::PvPSurvivalUser& user) const {
    return room && room->users && !room->users->empty() && room->users->front().id == user.id;
}

// Reached through SurvivalGameManager::UpdateProgress. It sets the player's current wave against
// the last room's target, and does nothing until a first room has arrived.
void SurvivalManager::UpdateProgess() {
    if (!room || !uiSurvivalGame) return;
    const int mine = GetMyWave();
    uiSurvivalGame->UpdateProgess(mine, room->restrictWave);
    const Clan::PvPSurvivalUser me = GetSuvivalUserInfo();
    if (IsLeader(me)) uiSurvivalGame->UpdateLeaderInfo(me.name, mine);
}

void SurvivalManager::SendDeathEvent() {
    engine::Log::Info("SendDeathEvent");
    // Pings stop first, so that none is started after the report: PingInfo does not set the dead
    // flag. ShowDefeatSurvival calls this for a missed deadline as well as for a death.
    StopPing();
    Clan::PvPSurvivalUser me = GetSuvivalUserInfo();
    me.wave = GetMyWave();
    me.dead = true;
    Push(me, kDeathReportTries);
}

void SurvivalManager::StopCount() { StopPing(); }

// --- the round ---

SurvivalBonusManager::SurvivalBonusManager()
    : gold(engine::Random::Range(10000, 20001) / 10000 * 10000), crystals(engine::Random::Range(3, 6)), ticket(engine::Random::Range(1, 4)) {}

// The defeat panel is built without ticket and piece texts, so those two references are empty
// there and their values are skipped.
void UISurvialEndgame::UpdateData(int waveCount, int goldAmount, int crystalAmount, int tickets, int pieces) {
    if (wave) wave->SetText(std::to_string(waveCount));
    if (gold) gold->SetText(std::to_string(goldAmount));
    if (crystal) crystal->SetText(std::to_string(crystalAmount));
    if (ticket) ticket->SetText(std::to_string(tickets));
    if (piece) piece->SetText(std::to_string(pieces));
}

// The item groups are filled and the tally is cleared before the base class wakes, so whatever
// that starts finds them ready.
void SurvivalGameManager::Awake() {
    mSurvivalItemManager.InitLeftGroup();
    mSurvivalItemManager.InitCenterGroup();
    mSurvivalItemManager.InitRightGroup();
    bonusCollection = {};
    GameManager::Awake();
}

void SurvivalGameManager::OnNextWaveEvent(int waveIndex) {
    lastItemWave = waveIndex;
    // Pointers to the manager's own items, in the same left, centre, right order as the positions
    // in kX; the two arrays must stay aligned.
    SurvivalItemInfo* slots[] = {&mSurvivalItemManager.GetLeftGroupItem(waveIndex), &mSurvivalItemManager.GetCenterGroupItem(waveIndex),
                                 &mSurvivalItemManager.GetRightGroupItem(waveIndex)};
    constexpr float kX[] = {-2.0f, 0.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        // An empty slot drops nothing but keeps its place: with no centre item, the other two
        // still appear at -2 and 2.
        if (slots[i]->type == SurvivalItem::None) continue;
        if (engine::GameObject* pick = InstanceSurvivalItem("SurvivalItem", {kX[i], 4.0f, 0.0f}))
            if (auto* c = pick->GetComponent<SurvivalItemController>()) c->SetType(*slots[i]);
    }
    engine::Log::Info(std::string("leftItem: ") + TypeName(slots[0]->GetItemType()));
    engine::Log::Info(std::string("centerItem: ") + TypeName(slots[1]->GetItemType()));
    engine::Log::Info(std::string("rightItem: ") + TypeName(slots[2]->GetItemType()));
}

engine::GameObject* SurvivalGameManager::InstanceSurvivalItem(const std::string&, const engine::Vector3& position) {
    // The template has to be registered before Instantiate can find it by name.
    RegisterSurvivalItemTemplate();
    engine::GameObject* pick = engine::Instantiate("SurvivalItem");
    if (pick) pick->transform()->SetPosition(position);
    return pick;
}

// Only adds to the match's tally; the profile is credited when the match ends. Other item kinds
// are ignored, so a pick-up can be passed here and to the crystal check alike.
void SurvivalGameManager::OnCheckCollectGold(const SurvivalItemInfo& item) {
    if (item.GetItemType() == SurvivalItem::Gold) bonusCollection.CollectGold(item.GetItemValue());
}

void SurvivalGameManager::OnCheckCollectCrystal(const SurvivalItemInfo& item) {
    if (item.GetItemType() == SurvivalItem::Crystal) bonusCollection.CollectCrystals(item.GetItemValue());
}

void SurvivalGameManager::UpdateProgress() {
    if (survivalManager) survivalManager->UpdateProgess();
}

engine::Routine SurvivalGameManager::ShowDefeatSurvival() {
    if (survivalManager) {
        if (survivalManager->uiSurvivalGame) survivalManager->uiSurvivalGame->StopCountdownTime();
        survivalManager->SendDeathEvent();
    }
    checkDelay = true;
    state = State::LoseSurvival;
    const int waves = LevelManager::Existing() ? LevelManager::Existing()->GetWave() : 0;
    const int gold = bonusCollection.CollectedGold();
    const int crystals = bonusCollection.CollectedCrystal();
    // A defeat pays just what was picked up, with no bonus, and an amount of 0 makes no profile
    // call.
    if (crystals > 0) GoldInapp::UpdateCrystal(crystals, CollectCrystal::PVPSurvival);
    if (gold > 0) GoldInapp::UpdateGold(gold, CollectGold::PVPSurvival);
    if (uiLose) {
        uiLose->gameObject()->SetActive(true);
        uiLose->UpdateData(waves, gold, crystals, 0, 0);
    }
    // The one await makes this function a coroutine, which its Routine return type calls for. All
    // the work above is done before it yields.
    co_await engine::NextFrame{};
}

engine::Routine SurvivalGameManager::ShowVictorySurvival() {
    if (survivalManager) {
        if (survivalManager->uiSurvivalGame) survivalManager->uiSurvivalGame->StopCountdownTime();
        // The winner only stops pinging; SendDeathEvent would report this player as dead.
        survivalManager->StopPing();
    }
    checkDelay = true;
    state = State::WinSurvival;
    const int waves = LevelManager::Existing() ? LevelManager::Existing()->GetWave() : 0;
    // Drawn once, so the payout and the panel use the same numbers: a bonus of 10000 with 500 gold
    // collected pays and shows 10500. The bonus is never 0 in gold or crystals, so no check is
    // needed before paying.
    const SurvivalBonusManager bonus;
    const int gold = bonus.gold + bonusCollection.CollectedGold();
    const int crystals = bonus.crystals + bonusCollection.CollectedCrystal();
    GoldInapp::UpdateCrystal(crystals, CollectCrystal::PVPSurvival);
    GoldInapp::UpdateGold(gold, CollectGold::PVPSurvival);
    ItemManager::AddPiece(bonus.piece);
    ItemManager::SetTicketMiniship(bonus.ticket);
    if (uiWin) {
        uiWin->gameObject()->SetActive(true);
        uiWin->UpdateData(waves, gold, crystals, bonus.ticket, bonus.piece);
    }
    co_await engine::NextFrame{};
}

namespace {

// Builds a panel that stays hidden until its result is shown. Without rewards the ticket and piece
// texts are left out. The home button holds its own reference to the gameplay UI and tests it at
// the click, since ui may be null.
UISurvialEndgame* BuildEndPanel(engine::GameObject& parent, const char* name, UIGameplay* ui, bool withRewards) {
    using VASKPlugins::AddText;
    engine::GameObject* panel = VASKPlugins::AddUiChild(parent, name, {1080, 1920});
    auto* end = panel->AddComponent<UISurvialEndgame>();
    end->wave = AddText(*panel, "wave", {300, 80});
    end->gold = AddText(*panel, "gold", {300, 80});
    end->crystal = AddText(*panel, "crystal", {300, 80});
    if (withRewards) {
        end->ticket = AddText(*panel, "ticket", {300, 80});
        end->piece = AddText(*panel, "piece", {300, 80});
    }
    engine::Ref<UIGameplay> home(ui);
    VASKPlugins::AddButton(*panel, "BtnHome", [home] { if (home) home->ClickHomeLose(); });
    panel->SetActive(false);
    return end;
}

}  // namespace

void BuildSurvivalGameScene() {
    // The endless round's scene is reused with SurvivalGameManager as its game manager. The host
    // is then looked up by name, and without it no survival parts are added.
    game_round::BuildEndlessSceneWith([](engine::GameObject& host) -> GameManager* { return host.AddComponent<SurvivalGameManager>(); });
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    auto* gm = host ? host->GetComponent<SurvivalGameManager>() : nullptr;
    if (!gm) return;
    gm->isSurvival = true;
    engine::GameObject* canvas = engine::GameObject::Find("UIGameplay");
    auto* managerObject = engine::GameObject::Create("SurvivalManager");
    auto* manager = managerObject->AddComponent<SurvivalManager>();
    // Linked both ways: the match manager calls the round to show a win or loss, and the round
    // calls back for progress, the death report and stopping the pings.
    manager->survivalGameManager = gm;
    gm->survivalManager = manager;
    // Without a canvas the match has no HUD or end panels; the null checks on those references
    // throughout this code allow for that.
    if (!canvas) return;
    using VASKPlugins::AddText;
    engine::GameObject* hud = VASKPlugins::AddUiChild(*canvas, "UISurvivalGame", {1080, 300});
    auto* ui = hud->AddComponent<UISurvivalGame>();
    ui->targetWave = AddText(*hud, "targetWave", {300, 80});
    ui->countdownTimer = AddText(*hud, "countdownTimer", {300, 80});
    ui->alivePlayer = AddText(*hud, "alivePlayer", {300, 80});
    ui->wave = AddText(*hud, "wave", {300, 80});
    ui->leader = AddText(*hud, "leader", {600, 80});
    ui->message = AddText(*hud, "message", {600, 80});
    ui->progress = VASKPlugins::AddImage(*hud, "progress", {600, 30});
    // Its own canvas in reference units: the wave, the wave to reach and its clock in a row
    // under the balances (clear of the pause button), the players alive and the leader under
    // them, then the progress bar; the referee's messages show over the middle.
    VASKPlugins::AddScreenCanvas(*hud, 11);
    // Each name here must equal the one given to AddText or AddImage above, as that is how a spot
    // is matched to its element.
    static constexpr screenkit::Spot kLayout[] = {
        {"wave", -330, 640, 300, 70},        {"targetWave", 0, 640, 300, 70}, {"countdownTimer", 280, 640, 220, 70},
        {"alivePlayer", -280, 560, 420, 60}, {"leader", 230, 560, 500, 60},   {"progress", 0, 500, 900, 24},
        {"message", 0, 200, 900, 100},
    };
    screenkit::LayOut(*hud, kLayout);
    for (engine::Text* text : hud->GetComponentsInChildren<engine::Text>(true)) text->SetAlignment(engine::TextAnchor::MiddleCenter);
    manager->uiSurvivalGame = ui;
    engine::GameObject* screens = engine::GameObject::Find("UIGameplay/EndScreens");
    // The panels go under the gameplay UI's end screens if there are any, otherwise directly on
    // the canvas.
    engine::GameObject& parent = screens ? *screens : *canvas;
    gm->uiWin = BuildEndPanel(parent, "SurvivalWin", gm->uiGameplayController.get(), true);
    gm->uiLose = BuildEndPanel(parent, "SurvivalLose", gm->uiGameplayController.get(), false);
}
