/*
 * Runs the waiting room of a survival match, from joining to the game scene or back home. The room
 * takes its configuration from GameContext, starts pinging and shows a running wait clock. The
 * ping answers drive the rest: while the room waits they refresh the player count, and the first
 * one that says the match is on takes the cost and swaps the wait clock for a count-down. When
 * that runs out the pings stop and the game loads. Until the match is on, the player can ask to
 * leave and is taken home.
 */
#include "pvp/SurvivalRoomManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/GameContext.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/CountDownClock.h"
#include "framework/time/CountUpClock.h"
#include "framework/time/DateTime.h"
#include "profile/GoldInapp.h"
#include "pvp/survival/SurvivalJoinCost.h"
#include "pvp/survival/SurvivalRequests.h"
#include "pvp/survival/SurvivalTime.h"
#include "framework/screenkit/ScreenKit.h"

// --- the room view ---

void UISurvivalRoom::HideWaitTimer() {
    if (timeupObj) timeupObj->SetActive(false);
}

void UISurvivalRoom::ShowCountdownTimer() {
    if (timedownObj) timedownObj->SetActive(true);
}

void UISurvivalRoom::UpdateJoinedPlayer(int joinedPlayers, int maxPlayers) {
    if (joinedPlayer) joinedPlayer->SetText(std::to_string(joinedPlayers));
    if (maxPlayer) maxPlayer->SetText(std::to_string(maxPlayers));
}

// Turns the start time into the time left from AsynDateTime::Now, once per call; the text does not
// tick by itself. The room calls it when it starts.
void UISurvivalRoom::UpdateEstimateTime(int64_t timeInMilliseconds) {
    const survival::Hms left = survival::Until(timeInMilliseconds, AsynDateTime::Now());
    if (estimateTime) estimateTime->SetText("Estimate time: " + FormatTime(left.hours, left.minutes, left.seconds));
}

std::string UISurvivalRoom::FormatTime(int hours, int minutes, int seconds) { return survival::FormatHms(hours, minutes, seconds); }

void UISurvivalRoom::TriggerCountUp() {
    if (!countUpClock) countUpClock = CountUpClock::CreateClockInstance(false);
    engine::Ref<UISurvivalRoom> self(this);
    countUpClock->StartCountUp([self](const std::string& t) { if (self) self->UpdateCountupTime(t); });
}

void UISurvivalRoom::TriggerCountdown(int64_t timeInMilliseconds, std::function<void()> OnTimeOut, bool triggerEstimateTime) {
    // With triggerEstimateTime false this is the real start: it runs once, turns the clock green,
    // blocks the back key and stops the wait clock. With true, those steps are skipped and just
    // the count-down is started.
    if (!triggerEstimateTime) {
        if (isTrigger) return;
        isTrigger = true;
        if (timeCounter) timeCounter->SetColor(engine::Color::green());
        GameContext::Instance()->isRestrickBackSurvival = true;
        if (countUpClock) countUpClock->StopCount();
    }
    if (!countDownClock) countDownClock = CountDownClock::CreateClockInstance(false);
    engine::Ref<UISurvivalRoom> self(this);
    countDownClock->StartCountDown(
        survival::ToDate(timeInMilliseconds), [self](const std::string& t) { if (self) self->UpdateCountdownTime(t); },
        [OnTimeOut = std::move(OnTimeOut)] { if (OnTimeOut) OnTimeOut(); });
}

void UISurvivalRoom::UpdateCountdownTime(const std::string& remainTimes) {
    if (timeCounter) timeCounter->SetText(remainTimes);
}

void UISurvivalRoom::UpdateCountupTime(const std::string& time) {
    if (timeCountUp) timeCountUp->SetText(time);
}

// --- the room ---

SurvivalRoomManager* SurvivalRoomManager::Existing() {
    // An inactive room counts as none, so callers get null for it.
    SurvivalRoomManager* room = current_.get();
    return room && room->gameObject()->activeInHierarchy() ? room : nullptr;
}

void SurvivalRoomManager::Awake() {
    current_ = engine::Ref<SurvivalRoomManager>(this);
    mLeavePvPSurvivalBehaviour = gameObject()->AddComponent<survival::LeavePvPSurvivalBehaviour>();
    SurviveBase::Awake();
}

void SurvivalRoomManager::Start() {
    // The configuration is set first because the estimate here and the player count in later pings
    // read it; the cycle is set before the pings begin.
    roomData = GameContext::Instance()->survivalGameConfig();
    pingCycle = 5;
    StartPing();
    if (uiSurvivalRoom) {
        uiSurvivalRoom->UpdateEstimateTime(roomData.estBeginTime);
        uiSurvivalRoom->TriggerCountUp();
    }
}

void SurvivalRoomManager::OnDestroy() {
    // Another room may have registered itself by now, and its entry must not be wiped.
    if (current_.get() == this) current_ = nullptr;
    // A room left while its start count-down ran must not keep the back key blocked elsewhere.
    if (isStartGame) GameContext::Instance()->isRestrickBackSurvival = false;
}

void SurvivalRoomManager::OnPingSuccess(const Clan::PushDataPvPSurvivalResponse& res) {
    if (!res.room) return;
    const Clan::PvPSurvivalRoom& room = *res.room;
    const int users = room.users ? static_cast<int>(room.users->size()) : 0;
    // Three things must hold together: the room is playing, its begin time is set and at least 2
    // players are in. A playing room with 1 player changes nothing on screen either, as the count
    // below is refreshed for a waiting room.
    if (!isStartGame && room.roomStatus == RoomStatus::PLAYING && room.beginTime > 0 && users > 1) {
        // Set before the payment, so later pings that still say PLAYING cannot charge again or
        // restart the count-down.
        isStartGame = true;
        HideWaitingState();
        // The cost is taken once, as the match is about to start, in the currency it is priced in.
        SurvivalJoinCost cost;
        // The price is read before the count goes up: at count 4 this takes 1 crystal, and the
        // next match is then priced at count 5, which is 2.
        if (cost.GetBetType() == BetType::Crystal) GoldInapp::UpdateCrystal(-cost.GetBetAmount(), SpendCrystal::PvP);
        else GoldInapp::UpdateGold(-cost.GetBetAmount(), SpendGold::Survival);
        cost.IncreaseMatchCount();
        if (uiSurvivalRoom) {
            uiSurvivalRoom->ShowCountdownTimer();
            uiSurvivalRoom->UpdateJoinedPlayer(users, roomData.maxUser);
            engine::Ref<SurvivalRoomManager> self(this);
            uiSurvivalRoom->TriggerCountdown(room.beginTime, [self] {
                // The block is held in GameContext, not in the room, so it is lifted even if the
                // room is gone; the game starts when the room still exists.
                GameContext::Instance()->isRestrickBackSurvival = false;
                if (self) self->StartGame();
            }, false);
        }
    }
    if (room.roomStatus == RoomStatus::WAITING && uiSurvivalRoom) uiSurvivalRoom->UpdateJoinedPlayer(users, roomData.maxUser);
}

// A failed ping changes nothing in the room; the next answered one brings the state up to date.
void SurvivalRoomManager::OnPingFaild(const std::string&) { engine::Log::Info("OnPingFaild"); }

void SurvivalRoomManager::OnClickLeaveRoom() {
    if (isStartGame || !mLeavePvPSurvivalBehaviour) return;  // the match is starting: no way back now
    engine::Ref<SurvivalRoomManager> self(this);
    mLeavePvPSurvivalBehaviour->Send(
        GetSuvivalUserInfo().id, roomId, [self](const Clan::LeavePvPSurvivalResponse& r) { if (self) self->OnLeaveRoomSuccess(r); },
        [self](const std::string& e) { if (self) self->OnLeaveRoomFail(e); });
}

void SurvivalRoomManager::HideWaitingState() {
    if (leaveButton) leaveButton->gameObject()->SetActive(false);
    if (uiSurvivalRoom) uiSurvivalRoom->HideWaitTimer();
}

void SurvivalRoomManager::StartGame() {
    StopPing();
    engine::SceneManager::LoadScene(scene_names::kLoadingSurvivalGame);
}

void SurvivalRoomManager::OnLeaveRoomSuccess(const Clan::LeavePvPSurvivalResponse&) {
    engine::Log::Info("OnLeaveRoomSuccess");
    StopPing();
    engine::SceneManager::LoadScene(scene_names::kHome);
}

// An unanswered leave still leaves: staying would hold the player in a room that cannot be
// reached, and the room forgets a player whose pings stop.
void SurvivalRoomManager::OnLeaveRoomFail(const std::string& error) {
    engine::Log::Info("OnLeaveRoomFail " + error);
    // The leave may have been sent before the ping that started the match; the cost is taken by
    // then, so the player stays for the count-down.
    if (isStartGame) return;
    StopPing();
    engine::SceneManager::LoadScene(scene_names::kHome);
}

void BuildSurvivalRoomScene() {
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("SurvivalRoom");
    // Kept off while it is put together, so the room starts with its view, texts and button
    // already linked. It is switched on as the last step.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* view = root->AddComponent<UISurvivalRoom>();
    auto* room = root->AddComponent<SurvivalRoomManager>();
    room->uiSurvivalRoom = view;
    view->joinedPlayer = AddText(*root, "joinedPlayer", {200, 80});
    view->maxPlayer = AddText(*root, "maxPlayer", {200, 80});
    view->estimateTime = AddText(*root, "estimateTime", {600, 80});
    view->timeupObj = AddUiChild(*root, "timeupObj", {600, 100});
    view->timeCountUp = AddText(*view->timeupObj, "timeCountUp", {400, 80});
    view->timedownObj = AddUiChild(*root, "timedownObj", {600, 100});
    view->timeCounter = AddText(*view->timedownObj, "timeCounter", {400, 80});
    // The two clock groups lie on the same spot; this one waits hidden until the start and then
    // takes the other's place.
    view->timedownObj->SetActive(false);
    engine::Ref<SurvivalRoomManager> r(room);
    room->leaveButton = VASKPlugins::AddButton(*root, "leaveButton", [r] { if (r) r->OnClickLeaveRoom(); });
    screenkit::Caption(*AddText(*root, "txtTitle"), "txt_survival_mode");
    screenkit::Caption(*AddText(*root, "txtPlayers"), "txt_survival_players");
    AddText(*root, "txtOf")->SetText("/");
    screenkit::Caption(*AddText(*view->timeupObj, "txtWaiting"), "txt_survival_waiting");
    screenkit::Caption(*AddText(*view->timedownObj, "txtStarting"), "txt_survival_starting");
    // The room's title on top; the players joined out of the room's size, the estimated start
    // and the clock of the wait (or of the start) in the middle; leave at the bottom.
    static constexpr screenkit::Spot kLayout[] = {
        {"txtTitle", 0, 820, 700, 110},        {"txtPlayers", 0, 420, 600, 80},
        {"joinedPlayer", -110, 320, 180, 90},  {"txtOf", 0, 320, 40, 90}, {"maxPlayer", 110, 320, 180, 90},
        {"estimateTime", 0, 190, 800, 80},     {"timeupObj", 0, 0, 700, 200}, {"timeupObj/txtWaiting", 0, 50, 700, 80},
        {"timeupObj/timeCountUp", 0, -40, 400, 80}, {"timedownObj", 0, 0, 700, 200},
        {"timedownObj/txtStarting", 0, 50, 700, 80}, {"timedownObj/timeCounter", 0, -40, 400, 80},
        {"leaveButton", 0, -700, 420, 140},
    };
    // Runs after the children exist, since the paths in the table name them, for example
    // txtWaiting under timeupObj.
    screenkit::LayOut(*root, kLayout);
    for (engine::Text* t : {view->joinedPlayer.get(), view->maxPlayer.get(), view->estimateTime.get(), view->timeCountUp.get(),
                            view->timeCounter.get()})
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
    screenkit::AddLabel("txt_leave_room", *root, "leaveButton");
    root->SetActive(true);
}
