// The pilot's frame loop: which screen it is on, the taps and back presses every errand uses,
// its trace and its report.
#include "Pilot.h"

#include <cstdio>
#include <string>

#include "PilotCommon.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupManager.h"
#include "liveops/HomeOffers.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"

using pilot::kLookSeconds;
using pilot::kStuckSeconds;
using pilot::IsMatchScene;

namespace {

// The pause between two taps, as a person takes it.
constexpr double kBetweenTaps = 0.5;
// A waiting room fills when another player comes: the pilot waits longer for that.
constexpr double kRoomWaitSeconds = 600.0;

// Round scenes get different treatment in two places: BeforeFrame hands their frames straight to
// InRound, without the pauses and time limit of the menus, and OnScene begins and ends the round's
// report on them. A playable scene left out of this list would be handled as a menu and fail as
// stuck.
bool IsRoundScene(const std::string& scene) {
    return scene == "Level" || scene == "BossCampaign" || scene == "EndLess" || scene == "GameTournament" ||
           scene == scene_names::kBossWorldPlay || pilot::IsMatchScene(scene) || scene == scene_names::kClanBossPlay ||
           scene == scene_names::kSurvivalGame;
}

// A waiting room: it fills when other players come, which may take a while.
bool IsWaitingScene(const std::string& scene) {
    return scene == scene_names::kRoomPVP2 || scene == scene_names::kRoomArena || scene == scene_names::kRoomClanTour ||
           scene == scene_names::kSurvivalRoom;
}

}  // namespace

// IsRoundScene asks this too, so a scene added here also counts as a round scene.
bool pilot::IsMatchScene(const std::string& scene) {
    return scene == scene_names::kMultiPlayerGame || scene == scene_names::kMultiClanTour;
}

Pilot::Pilot(Options options) : options_(options) {}

void Pilot::Say(const std::string& line) const {
    if (options_.quiet) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Ends the run with a reason: done_ makes every later BeforeFrame return at once and Done() true,
// and RunGame turns a non-empty failure() into exit status 1.
void Pilot::Fail(const std::string& why) {
    // The first reason is kept; a later failure, or one after the run has finished, changes
    // nothing.
    if (done_) return;
    failure_ = why;
    done_ = true;
    Release();
    engine::Log::Error("Pilot: " + why);
}

// A path that finds nothing gives null, which TapObject answers with false.
bool Pilot::TapPath(const std::string& path) { return TapObject(engine::GameObject::Find(path)); }

bool Pilot::TapObject(engine::GameObject* go) {
    if (!go || !engine::CanTouch(go)) return false;
    // Stamped before the tap and whatever it returns, so even a tap that had no effect delays the
    // next menu action by kBetweenTaps.
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    return engine::Tap(go);
}

// Works in two stages over separate calls. The first call on a popup injects Escape and remembers
// it; if the same popup is still on top at the next call, its own button is tapped instead, and
// Escape is sent again when no button can be tapped. True means an action was taken, not that the
// popup has closed.
bool Pilot::CloseTopPopup() {
    auto* popups = VASKPlugins::PopupManager::mInstance.get();
    if (!popups || popups->StackCount() == 0) return false;
    VASKPlugins::BasePopup* top = popups->TopPopup();
    // A popup that is not showed gets no key press, and lastAction_ stays as it was.
    if (!top || !top->IsShowed()) return false;
    // Some screens keep the back key for themselves (a first campaign win does): a question
    // still open after a back press is answered No, or OK, by its own button.
    if (backPressedOn_ == top) {
        if (auto* dialog = dynamic_cast<DialogConfirm*>(top)) {
            for (engine::Button* b : {dialog->NoButton.get(), dialog->OkButton.get()}) {
                if (b && TapObject(b->gameObject())) return true;
            }
        }
        // The rating question after an early win is answered "not now" by its close button.
        if (auto* rating = dynamic_cast<DialogRateGame*>(top)) {
            if (engine::Button* close = rating->btnClose.get(); close && TapObject(close->gameObject())) return true;
        }
    }
    // The back key closes what is on top, as a player's back press would.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    // Only the address is kept, for comparison, so the popup may be destroyed in the meantime.
    backPressedOn_ = top;
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    return true;
}

void Pilot::BeforeFrame() {
    if (done_) return;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    // Comes first because everything below relies on scene_ and sceneSince_ being current. scene_
    // starts empty, so the first named scene counts as a change; a reload under the same name does
    // not.
    if (scene != scene_) OnScene(scene);
    const double now = engine::Time::unscaledTimeAsDouble();
    // Placed before the early returns below, so the trace goes on during rounds and while the
    // pilot is pausing.
    if (options_.trace && now - lastTrace_ >= 5.0) Trace();
    if (IsRoundScene(scene_)) {
        InRound();
        return;
    }
    // Both pauses must have passed: after a tap at 12.0 s nothing more is done before 12.5 s, and
    // a newly entered scene is left alone for kLookSeconds.
    if (now - sceneSince_ < kLookSeconds || now - lastAction_ < kBetweenTaps) return;
    const bool waiting = IsWaitingScene(scene_) || (scene_ == scene_names::kHome && chatStep_ == ChatStep::Wait);
    // The limit counts from entering the scene, and taps do not restart it, so all the errands of
    // one visit have to fit within it. Home gets the longer limit only while the chat errand waits
    // for a message.
    if (now - sceneSince_ > (waiting ? kRoomWaitSeconds : kStuckSeconds)) {
        Fail("stuck in scene \"" + scene_ + "\"");
        return;
    }
    // A new player is asked for a name before playing with others: the pilot gives one.
    if (UIInputName* name = UIInputName::Current(); name && name->IsShowed() && name->inputName && name->btnOk) {
        engine::InputField* input = name->inputName.get();
        if (!input->isFocused() && !TapObject(input->gameObject())) {
            Fail("the name entry cannot be typed in");
            return;
        }
        // Focusing, typing and confirming happen in one frame, without the usual pause between
        // taps.
        input->ProcessTyping("Pilot");
        input->DeactivateInputField();
        if (!TapObject(name->btnOk->gameObject())) Fail("the name entry has no OK button to tap");
        return;
    }
    // At most one handler acts per frame. A scene without a branch is just waited out, under the
    // limit above.
    if (scene_ == "Home") {
        AtHome();
    } else if (scene_ == "ChoseLevel") {
        AtLevelSelect();
    } else if (scene_ == "Upgrade") {
        AtUpgrade();
    } else if (scene_ == "DailyTask") {
        AtQuestScreen();
    } else if (scene_ == scene_names::kClanHome) {
        AtClanHome();
    } else if (scene_ == scene_names::kBossClan) {
        AtBossClan();
    } else if (scene_ == scene_names::kClanTour) {
        AtClanTour();
    } else if (scene_ == scene_names::kTournament) {
        AtTournament();
    } else if (scene_ == scene_names::kEvent) {
        AtEvent();
    } else if (scene_ == scene_names::kBossWorldZurez) {
        AtWorldBossLobby();
    } else if (scene_ == scene_names::kEndLessChose) {
        AtPvPHub();
    } else if (scene_ == scene_names::kRoomPVP2 || scene_ == scene_names::kRoomArena || scene_ == scene_names::kRoomClanTour) {
        AtWaitingRoom();
    } else if (scene_ == scene_names::kPvPRanking) {
        AtPvPRanking();
    } else if (scene_ == scene_names::kArenaHome) {
        AtArenaHome();
    } else if (scene_ == scene_names::kArenaLeaderBoard) {
        AtArenaBoard();
    } else if (scene_ == scene_names::kSurvivalRoom) {
        AtSurvivalRoom();
    }
    // Start-up and loading scenes move on by themselves.
}

// During the checks scene_ is still the scene being left and the argument is the one being
// entered. A step advances only when both the scene and the errand's current step match, so
// errands that are not under way stay where they are.
void Pilot::OnScene(const std::string& scene) {
    // A round that has already ended has inRound_ cleared or is skipped here, so leaving its scene
    // does not report it again.
    if (IsRoundScene(scene_) && inRound_) EndRound(resultSeen_ ? "left" : "left before its result");
    if (scene_ == "GameTournament" && tourStep_ == TourStep::Entering) tourStep_ = TourStep::Ranked;
    if (scene_ == scene_names::kMultiPlayerGame && pvpStep_ == PvPStep::Match) pvpStep_ = PvPStep::Back;
    if (scene == scene_names::kMultiPlayerGame && pvpStep_ == PvPStep::Room) pvpStep_ = PvPStep::Match;
    // The arena plays in the same scene as the quick match; the step each errand has reached
    // decides which of them moves on.
    if (scene_ == scene_names::kMultiPlayerGame && arenaStep_ == ArenaStep::Match) arenaStep_ = ArenaStep::Back;
    if (scene == scene_names::kMultiPlayerGame && arenaStep_ == ArenaStep::Room) arenaStep_ = ArenaStep::Match;
    if (scene == scene_names::kSurvivalRoom && survivalStep_ == SurvivalStep::Joining) survivalStep_ = SurvivalStep::Room;
    if (scene == scene_names::kSurvivalGame && survivalStep_ == SurvivalStep::Room) survivalStep_ = SurvivalStep::Match;
    if (scene_ == scene_names::kMultiClanTour && clanTourStep_ == ClanTourStep::Match) clanTourStep_ = ClanTourStep::Back;
    if (scene == scene_names::kMultiClanTour && clanTourStep_ == ClanTourStep::Room) clanTourStep_ = ClanTourStep::Match;
    if (scene == scene_names::kRoomClanTour && clanTourStep_ == ClanTourStep::Playing) clanTourStep_ = ClanTourStep::Room;
    scene_ = scene;
    sceneSince_ = engine::Time::unscaledTimeAsDouble();
    // Going directly from one round scene to another ends the first report above and begins a new
    // one here.
    if (IsRoundScene(scene)) BeginRound();
}

void Pilot::Trace() {
    lastTrace_ = engine::Time::unscaledTimeAsDouble();
    std::string line = "pilot: t=" + std::to_string(static_cast<int>(lastTrace_)) + " scene " + scene_;
    // Each part is added only when its object exists, so a menu gives a short line and a round a
    // long one.
    if (GameManager* gm = GameManager::Instance.get()) {
        line += " state " + std::to_string(static_cast<int>(GameManager::state)) +
                " enemies " + std::to_string(GameManager::aliveEnemies.size());
        if (LevelManager* lm = LevelManager::Instance()) {
            line += " wave " + std::to_string(lm->GetWave()) + "/" + std::to_string(lm->waveLength);
        }
        if (PlayerController* ship = PlayerController::Instance.get()) {
            const engine::Vector3 p = ship->transform()->position();
            line += " ship " + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        if (!gm->levelError.empty()) line += " error " + gm->levelError;
    }
    if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0) {
        if (VASKPlugins::BasePopup* top = popups->TopPopup()) {
            line += " popup " + top->gameObject()->name();
            // The popup's visible texts are included so that the trace shows what it was asking.
            for (engine::Text* t : top->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (!t->text().empty()) line += " \"" + t->text() + "\"";
            }
        }
    }
    std::puts(line.c_str());
    std::fflush(stdout);
}

void Pilot::Print(const RoundReport& r) {
    std::printf("Round: %s level %d %s\n", r.mode.c_str(), r.level, r.result.c_str());
    // The gold change is printed with its sign: 100 before and 350 after gives "gold +250 (now
    // 350)".
    std::printf("  ship %d, waves %d/%d, kills %d, gold %+d (now %d), stars %d\n", r.ship, r.wavesReached, r.wavesTotal,
                r.kills, r.goldAfter - r.goldBefore, r.goldAfter, r.stars);
    std::fflush(stdout);
}
