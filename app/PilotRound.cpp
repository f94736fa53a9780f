// The pilot in a round: its report, the ends of each kind of round, and the flying.
#include "Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PilotCommon.h"
#include "bosses/autopilot/MGPlayerAI.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupManager.h"
#include "framework/GameContext.h"
#include "liveops/AchivermentManager.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "pvp/PVPBaseController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/survival/SurvivalGame.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hud/UIPause.h"

using pilot::kLookSeconds;
using pilot::kStuckSeconds;
using pilot::IsMatchScene;

namespace {

// Seconds the pilot flies a clan-boss fight before it lets the ship go.
constexpr double kClanBossFightSeconds = 60.0;
// Waves the pilot flies in a tournament run before it lets the ship go.
constexpr int kTournamentWaves = 8;

// The ship's play area (the controller clamps to it) and how fast a finger moves it.
constexpr float kMaxX = 3.4f;
constexpr float kCruiseY = -4.8f;
// How far ahead it looks at each shot, and how close a shot may pass.
constexpr float kLookAhead = 0.9f;
constexpr float kSafeDistance = 0.75f;
constexpr float kMaxStepPerFrame = 0.22f;

}  // namespace

void Pilot::BeginRound() {
    ++roundsStarted_;
    inRound_ = true;
    autoPilotTapped_ = false;
    resultSeen_ = false;
    current_ = RoundReport{};
    const bool tutorial = GameContext::Instance() && GameContext::Instance()->isTutorial;
    current_.mode = tutorial                                ? "tutorial"
                    : scene_ == "BossCampaign"              ? "boss"
                    : scene_ == "EndLess"                   ? "endless"
                    : scene_ == scene_names::kBossWorldPlay ? "world boss"
                    : IsMatchScene(scene_)                  ? "pvp"
                    : scene_ == scene_names::kSurvivalGame    ? "survival"
                    : scene_ == scene_names::kClanBossPlay    ? "clan boss"
                                                            : "campaign";
    // A world-boss turn, a match or a clan-boss fight is the errand's, not one of the rounds asked for.
    if (scene_ == scene_names::kBossWorldPlay || IsMatchScene(scene_) || scene_ == scene_names::kClanBossPlay ||
        scene_ == scene_names::kSurvivalGame) {
        --roundsStarted_;
    }
    current_.level = GameManager::levelScene;
    current_.goldBefore = DecodeData::Get(GAMESTATE::GOLD, 0);
    killsAtStart_ = AchivermentManager::coutChickenKill + AchivermentManager::timesKillboss;
    // Neither the tutorial nor the campaign rounds that meet a boss count towards the rounds asked for.
    if (tutorial) {
        --roundsStarted_;
    } else if (options_.bossMode && scene_ != "BossCampaign") {
        --roundsStarted_;
        ++meetingRounds_;
    }
}

void Pilot::EndRound(const char* result) {
    if (current_.result.empty()) current_.result = result;
    current_.goldAfter = DecodeData::Get(GAMESTATE::GOLD, 0);
    if (current_.level > 0) current_.stars = DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(current_.level), 0);
    inRound_ = false;
    reports_.push_back(current_);
    if (!options_.quiet) Print(current_);
}

void Pilot::InRound() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    ReadRoundProgress(*gm);
    const double now = engine::Time::unscaledTimeAsDouble();
    // Each step acts on what ends this kind of round; the first that acts has the frame.
    if (IsMatchScene(scene_) && MatchEnds(now)) return;
    if (scene_ == scene_names::kSurvivalGame && SurvivalEnds(now)) return;
    if (scene_ == scene_names::kClanBossPlay && ClanBossEnds(now)) return;
    if (EndlessEnds(now) || MissionResult(*gm, now) || ResultScreen(now) || LevelFailedToStart(*gm, now)) return;
    if (DeclinePopupInPlay(now)) return;
    if (options_.autoPilot) {
        LetAutoPilotFly();
        return;
    }
    // A tournament run lasts as long as the ship: past a few waves the pilot lets go, so that
    // the run ends and its rank can be read.
    if (scene_ == "GameTournament" && current_.wavesReached >= kTournamentWaves) {
        Release();
        return;
    }
    Fly();
}

void Pilot::ReadRoundProgress(const GameManager& gm) {
    // The ship flown once it is in play (the start ship replaces ship 1 at round start).
    if (const PlayerController* pc = PlayerController::Instance.get(); pc && current_.ship == 0 && gm.countMove == 2) {
        current_.ship = pc->typeBull + 1;
    }
    if (LevelManager* lm = LevelManager::Instance()) {
        current_.wavesReached = std::max(current_.wavesReached, lm->GetWave());
        current_.wavesTotal = lm->waveLength;
    }
    current_.kills = AchivermentManager::coutChickenKill + AchivermentManager::timesKillboss - killsAtStart_;
}

// A match ends on its own dialog; its close button leads back to where it was started from.
bool Pilot::MatchEnds(double now) {
    engine::GameObject* won = engine::GameObject::Find("UIGameplay/EndScreens/DialogWinMulti");
    engine::GameObject* lost = engine::GameObject::Find("UIGameplay/EndScreens/DialogLoseMulti");
    if (won || lost) {
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            current_.result = won ? "won" : "lost";
            lastAction_ = now;
            if (!options_.quiet) {
                const PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
                std::printf("pvp: %s match %d against %s at wave %d, gold %d\n", won ? "won" : "lost",
                            flow ? flow->privateKey : 0, RoomManager::opponentId.c_str(), current_.wavesReached, GoldInapp::gold);
                std::fflush(stdout);
            }
        }
        if (now - lastAction_ < kLookSeconds) return true;
        if (CloseTopPopup()) return true;
        if (TapPath(std::string(won ? "UIGameplay/EndScreens/DialogWinMulti" : "UIGameplay/EndScreens/DialogLoseMulti") + "/BtnClose")) {
            return true;
        }
        if (now - lastAction_ > kStuckSeconds) Fail("the match's end dialog offers no way out");
        return true;
    }
    if (options_.pvpLetGoWave > 0 && current_.wavesReached >= options_.pvpLetGoWave) {
        // Let go of the ship (popups are still declined) so that the match comes to its end.
        if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0 &&
                                                                     now - lastAction_ >= kLookSeconds) {
            CloseTopPopup();
        }
        Release();
        return true;
    }
    return false;
}

// A survival match ends on its own panels, once the ship is down or the server says it is the
// last one alive; their home button leads home.
bool Pilot::SurvivalEnds(double now) {
    for (const char* panel : {"UIGameplay/EndScreens/SurvivalWin", "UIGameplay/EndScreens/SurvivalLose"}) {
        if (!engine::GameObject::Find(panel)) continue;
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            const bool won = std::string(panel).find("Win") != std::string::npos;
            current_.result = won ? "won" : "lost";
            lastAction_ = now;
            const SurvivalManager* referee = engine::FindObjectOfType<SurvivalManager>();
            const int alive = referee && referee->room ? referee->room->alive : -1;
            Say(std::string("survival: ") + (won ? "won" : "lost") + " at wave " + std::to_string(current_.wavesReached) +
                ", the server counts " + std::to_string(alive) + " alive, gold " + std::to_string(GoldInapp::gold) +
                ", crystals " + std::to_string(GoldInapp::crystal));
        }
        if (now - lastAction_ < kLookSeconds) return true;
        if (CloseTopPopup()) return true;
        if (TapPath(std::string(panel) + "/BtnHome")) return true;
        if (now - lastAction_ > kStuckSeconds) Fail("the survival match's end panel offers no way home");
        return true;
    }
    // A ship let go of outlives the server's deadlines as long as its rival's: from that wave on
    // the pilot quits the match instead, through the pause menu, as a player who gives up does.
    // The server counts a player whose reports stop as out.
    if (options_.pvpLetGoWave > 0 && current_.wavesReached >= options_.pvpLetGoWave) {
        Release();
        if (now - lastAction_ < kLookSeconds) return true;
        if (current_.result.empty()) {
            current_.result = "left";
            Say("survival: leaving the match at wave " + std::to_string(current_.wavesReached));
        }
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->YesButton &&
                                                         TapObject(d->YesButton->gameObject())) {
            return true;
        }
        if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) {
            if (!pause->btnMenu || !TapObject(pause->btnMenu->gameObject())) Fail("the pause menu has no way out of the match");
            return true;
        }
        if (CloseTopPopup()) return true;
        if (!TapPath("UIGameplay/HUD/BtnPause")) Fail("the survival match has no pause button");
        return true;
    }
    return false;
}

// A clan-boss fight ends on its own panels; their home button leads back to the boss home.
bool Pilot::ClanBossEnds(double now) {
    for (const char* panel : {"UIGameplay/EndScreens/UiWinClanBoss", "UIGameplay/EndScreens/UiLoseClanBoss"}) {
        if (!engine::GameObject::Find(panel)) continue;
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            current_.result = std::string(panel).find("Win") != std::string::npos ? "won" : "lost";
            lastAction_ = now;
        }
        if (now - lastAction_ < kLookSeconds) return true;
        if (CloseTopPopup()) return true;
        if (TapPath(std::string(panel) + "/Ui/BtnHome")) return true;
        if (now - lastAction_ > kStuckSeconds) Fail("the clan boss's result offers no way back");
        return true;
    }
    // The boss outlasts any one ship: after a while the pilot lets go, so the fight ends and counts.
    if (now - sceneSince_ > kClanBossFightSeconds) {
        if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0 &&
                                                                     now - lastAction_ >= kLookSeconds) {
            CloseTopPopup();
        }
        Release();
        return true;
    }
    return false;
}

// An endless run ends on its own panels: the stage's reward is claimed, the end goes home.
bool Pilot::EndlessEnds(double now) {
    if (engine::GameObject::Find("UIGameplay/EndScreens/DialogEndlessWin")) {
        current_.result = "won";
        if (now - lastAction_ >= kLookSeconds) TapPath("UIGameplay/EndScreens/DialogEndlessWin/BtnClaim");
        return true;
    }
    if (engine::GameObject::Find("UIGameplay/EndScreens/DialogEndless")) {
        Release();
        if (current_.result.empty()) current_.result = "ended";
        resultSeen_ = true;
        // A tournament run goes back to the tournament to see its rank.
        const char* way = scene_ == "GameTournament" ? "UIGameplay/EndScreens/DialogEndless/BtnTournament"
                                                     : "UIGameplay/EndScreens/DialogEndless/BtnHome";
        if (now - lastAction_ >= kLookSeconds && !CloseTopPopup()) TapPath(way);
        return true;
    }
    return false;
}

// A drone or ship mission ends on its own result screen; home from there.
bool Pilot::MissionResult(const GameManager& gm, double now) {
    engine::GameObject* mission = engine::GameObject::Find("UIGameplay/EndScreens/DialogSpecialDroneResult");
    if (!mission) mission = engine::GameObject::Find("UIGameplay/EndScreens/DialogSpecialResult");
    if (!mission) return false;
    Release();
    if (!resultSeen_) {
        resultSeen_ = true;
        current_.mode = "mission";
        current_.result = gm.isWinSpecialMode ? "won" : "lost";
        lastAction_ = now;
    }
    if (now - lastAction_ < kLookSeconds) return true;
    if (CloseTopPopup()) return true;
    if (TapPath(mission->name() == "DialogSpecialResult" ? "UIGameplay/EndScreens/DialogSpecialResult/BtnHome"
                                                          : "UIGameplay/EndScreens/DialogSpecialDroneResult/BtnHome")) {
        return true;
    }
    if (now - lastAction_ > kStuckSeconds) Fail("the mission's result screen offers no way home");
    return true;
}

// The result screen, as the player sees it: home from there.
bool Pilot::ResultScreen(double now) {
    engine::GameObject* win = engine::GameObject::Find("UIGameplay/EndScreens/DialogWin");
    engine::GameObject* lose = engine::GameObject::Find("UIGameplay/EndScreens/DialogLose");
    if (!win && !lose) return false;
    Release();
    if (!resultSeen_) {
        resultSeen_ = true;
        current_.result = win ? "won" : "lost";
        lastAction_ = now;
    }
    if (now - lastAction_ < kLookSeconds) return true;
    // A doubling offer or another popup over the result is declined first.
    if (CloseTopPopup()) return true;
    // A world-boss turn leads back to its lobby.
    const std::string home = std::string(win ? "UIGameplay/EndScreens/DialogWin" : "UIGameplay/EndScreens/DialogLose") +
                             (scene_ == scene_names::kBossWorldPlay ? "/BtnLobby" : "/BtnHome");
    if (TapPath(home)) return true;
    if (now - lastAction_ > kStuckSeconds) Fail("the result screen offers no way home");
    return true;
}

// A level that could not be built says so in a message box, which leads back to the level select.
bool Pilot::LevelFailedToStart(const GameManager& gm, double now) {
    if (gm.levelError.empty()) return false;
    Release();
    if (!resultSeen_) {
        resultSeen_ = true;
        current_.result = "could not start: " + gm.levelError;
        lastAction_ = now;
    }
    if (now - lastAction_ >= kLookSeconds) CloseTopPopup();
    return true;
}

// A revive offer (or any popup) during play: the pilot declines it, as a player who does not pay
// would.
bool Pilot::DeclinePopupInPlay(double now) {
    auto* popups = VASKPlugins::PopupManager::mInstance.get();
    if (!popups || popups->StackCount() == 0) return false;
    VASKPlugins::BasePopup* top = popups->TopPopup();
    if (!top || !top->IsShowed()) return false;
    Release();
    if (now - lastAction_ >= kLookSeconds) CloseTopPopup();
    return true;
}

void Pilot::LetAutoPilotFly() {
    PlayerController* ship = PlayerController::Instance.get();
    engine::Camera* cam = engine::Camera::main();
    if (!ship || !cam || !ship->isActiveAndEnabled()) {
        Release();
        return;
    }
    MGPlayerAI* ai = MGPlayerAI::Existing();
    if (!ai || !ai->enabled()) MGPlayerAI::Toggle(true);
    if (autoPilotTapped_) return;
    if (fingerDown_) {
        Release();
        autoPilotTapped_ = true;
        return;
    }
    const engine::Vector3 s = cam->WorldToScreenPoint(ship->transform()->position());
    fingerX_ = s.x;
    fingerY_ = s.y;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {fingerX_, fingerY_});
    fingerDown_ = true;
}

void Pilot::Release() {
    if (!fingerDown_) return;
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {fingerX_, fingerY_});
    fingerDown_ = false;
}

// Where the ship wants to be: under the nearest enemy, away from whatever is about to hit it.
void Pilot::Fly() {
    PlayerController* ship = PlayerController::Instance.get();
    engine::Camera* cam = engine::Camera::main();
    if (!ship || !cam || !ship->isActiveAndEnabled()) {
        Release();
        return;
    }
    const engine::Vector3 at = ship->transform()->position();

    float targetX = 0.0f;
    float best = 1e9f;
    for (const auto& e : GameManager::aliveEnemies) {
        const Enemy* enemy = e.get();
        if (!enemy || enemy->hp <= 0.0f) continue;
        const engine::Vector3 p = enemy->transform()->position();
        if (p.y < at.y || p.y > 6.4f) continue;
        const float d = std::abs(p.x - at.x) + 0.3f * (p.y - at.y);
        if (d < best) {
            best = d;
            targetX = std::clamp(p.x, -kMaxX, kMaxX);
        }
    }

    // Threats: enemy shots, each with the velocity seen since the last frame. A candidate place
    // costs what comes near the ship on its way there and while it waits there.
    const float frame = std::max(engine::Time::deltaTime(), 1e-4f);
    threats_.clear();
    seenNow_.clear();
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
        if (!b->activeInHierarchy()) continue;
        const engine::Vector3 p = b->transform()->position();
        if (p.y - at.y > 7.0f || p.y - at.y < -1.0f) continue;
        engine::Vector2 v{0.0f, -3.0f};  // first seen: assume it falls
        if (auto it = seenBefore_.find(b); it != seenBefore_.end()) {
            v = {(p.x - it->second.x) / frame, (p.y - it->second.y) / frame};
        }
        seenNow_[b] = {p.x, p.y};
        threats_.push_back({p.x, p.y, v.x, v.y});
    }
    seenBefore_.swap(seenNow_);

    const float speed = kMaxStepPerFrame / (1.0f / 60.0f);
    auto danger = [&](float x) {
        float cost = 0.3f * std::abs(x - targetX);
        const float dist = x - at.x;
        for (const Threat& t : threats_) {
            float nearest = 1e9f;
            for (float time = 0.0f; time <= kLookAhead; time += 0.05f) {
                const float sx = at.x + std::clamp(dist, -speed * time, speed * time);
                const float bx = t.x + t.vx * time, by = t.y + t.vy * time;
                const float d2 = (bx - sx) * (bx - sx) + (by - kCruiseY) * (by - kCruiseY);
                nearest = std::min(nearest, d2);
            }
            const float d = std::sqrt(nearest);
            if (d < kSafeDistance) cost += 100.0f * (kSafeDistance - d);
        }
        return cost;
    };
    float goX = at.x;
    float goCost = danger(at.x);
    for (float x = -kMaxX; x <= kMaxX + 1e-3f; x += 0.2f) {
        const float c = danger(x) + 0.05f;  // a small bias for staying put
        if (c < goCost) {
            goCost = c;
            goX = x;
        }
    }
    const float dx = std::clamp(goX - at.x, -kMaxStepPerFrame, kMaxStepPerFrame);
    const float dy = std::clamp(kCruiseY - at.y, -kMaxStepPerFrame, kMaxStepPerFrame);

    // The finger moves by the same amount on the screen as the ship should in the world.
    const engine::Vector3 s0 = cam->WorldToScreenPoint(at);
    const engine::Vector3 s1 = cam->WorldToScreenPoint({at.x + dx, at.y + dy, at.z});
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!fingerDown_) {
        fingerX_ = w * 0.5f;
        fingerY_ = h * 0.3f;
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {fingerX_, fingerY_});
        fingerDown_ = true;
        return;
    }
    const float nx = fingerX_ + (s1.x - s0.x);
    const float ny = fingerY_ + (s1.y - s0.y);
    if (nx < 0.0f || nx > w || ny < 0.0f || ny > h) {
        // Off the glass: lift the finger and put it down again in the middle.
        Release();
        return;
    }
    fingerX_ = nx;
    fingerY_ = ny;
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {fingerX_, fingerY_});
}
