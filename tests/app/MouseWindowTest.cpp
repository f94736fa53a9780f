// A person with a mouse at the real window (an X server of the test's own), in real time: from a
// fresh profile through the tutorial to the home screen, a campaign round lost and one won, and
// every home button's screen and back. Only what the frame draws is clicked; the back key is the
// window's Escape.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCheck.h"
#include "WindowMouse.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "social/UIInputName.h"
#include "framework/popups/PopupManager.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

namespace {

double Now() { return engine::Time::unscaledTimeAsDouble(); }
std::string Scene() { return engine::SceneManager::GetActiveScene().name; }

// The first visible button whose path ends with `suffix`.
engine::GameObject* Shown(const std::string& suffix) {
    for (const auto& b : screencheck::VisibleButtons()) {
        const std::string path = screencheck::PathOf(b.object);
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) return b.object;
    }
    return nullptr;
}

// The revive offer's way out: its skip button, once drawn.
engine::GameObject* ReviveDecline() {
    engine::GameObject* skip = Shown("/Frame/BtnSkip");
    return skip && screencheck::PathOf(skip).find("UISaveMe") != std::string::npos ? skip : nullptr;
}

MouseScript::Done InScene(std::string name) {
    return [name] { return Scene() == name; };
}

// Where something in play is on the window, in window pixels (y down).
SDL_Point OnWindow(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {static_cast<int>(s.x), engine::Screen::height() - 1 - static_cast<int>(s.y)};
}

// Where a person who hunts the enemies looks: away from an enemy shot about to come down on the
// ship, else the window x under the lowest enemy in play above the ship, else a slow sweep
// across the screen.
std::optional<int> HuntX(double t) {
    PlayerController* ship = PlayerController::Instance.get();
    if (!ship || !engine::Camera::main()) return std::nullopt;
    const engine::Vector3 at = ship->transform()->position();
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
        if (!b->activeInHierarchy()) continue;
        const engine::Vector3 p = b->transform()->position();
        if (p.y < at.y - 0.3f || p.y > at.y + 3.0f || std::fabs(p.x - at.x) > 0.9f) continue;
        const int side = p.x > at.x || (p.x == at.x && at.x > 0.0f) ? -1 : 1;
        return OnWindow(at).x + side * engine::Screen::width() / 4;
    }
    const Enemy* lowest = nullptr;
    for (const auto& e : GameManager::aliveEnemies) {
        const Enemy* enemy = e.get();
        if (!enemy || enemy->hp <= 0.0f || !enemy->gameObject()->activeInHierarchy()) continue;
        const engine::Vector3 p = enemy->transform()->position();
        if (p.y < at.y || OnWindow(p).y < 0) continue;
        if (!lowest || p.y < lowest->transform()->position().y) lowest = enemy;
    }
    if (lowest) return OnWindow(lowest->transform()->position()).x;
    const int w = engine::Screen::width();
    const double phase = std::fmod(t / 8.0, 1.0);
    const double sweep = phase < 0.5 ? phase * 2.0 : 2.0 - phase * 2.0;
    return static_cast<int>(w * (0.1 + 0.8 * sweep));
}

// Where a person who means to lose looks: under the nearest enemy shot coming down; with none
// for a while, the enemies are cleared so that the next wave dives and shoots.
std::function<std::optional<int>(double)> IntoTheShots() {
    auto lastShot = std::make_shared<double>(-1.0);
    return [lastShot](double t) -> std::optional<int> {
        PlayerController* ship = PlayerController::Instance.get();
        if (!ship || !engine::Camera::main()) return std::nullopt;
        if (*lastShot < 0) *lastShot = t;
        const engine::Vector3 at = ship->transform()->position();
        const engine::GameObject* nearest = nullptr;
        float best = 1e9f;
        for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
            if (!b->activeInHierarchy()) continue;
            const engine::Vector3 p = b->transform()->position();
            if (p.y < at.y - 0.5f || OnWindow(p).y < 0) continue;
            if (const float d = p.y - at.y; d < best) best = d, nearest = b;
        }
        if (nearest) {
            *lastShot = t;
            return OnWindow(nearest->transform()->position()).x;
        }
        if (t - *lastShot > 12.0) return HuntX(t);
        return std::nullopt;  // the ship waits where it is
    };
}

// The ship flown by a held mouse, as a person does: the finger goes down at once (in the
// tutorial, while the ship still flies in), drags the ship towards where the person looks (`aim`:
// a window x, or none to hold still) a step at a time (the ship moves with the finger, not to
// it), and is lifted and put down again in the middle when it nears the window's edge or has
// been down a while. Let go once `until`; the buttons `between` are clicked whenever they show.
MouseScript::Done FlyUntil(std::function<bool()> until, std::function<std::optional<int>(double)> aim = HuntX,
                           std::vector<std::string> between = {}) {
    struct Finger {
        bool down = false;
        double since = 0.0;
        int x = 0, y = 0;
        MouseScript::Done errand;
        double errandSince = 0.0;
    };
    auto f = std::make_shared<Finger>();
    return [until, aim, between, f] {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        const double t = Now();
        if (until()) {
            if (f->down) WindowMouse::Button(false, f->x, f->y);
            f->down = false;
            return true;
        }
        // Between flights the person clicks what the round puts in the way (a revive offer
        // declined, a lost round replayed), one at a time.
        if (f->errand) {
            if (f->errand() || Now() - f->errandSince > 5.0) f->errand = nullptr;
            return false;
        }
        // A person clicks once and looks: what the click opens takes a moment to come. No finger
        // goes down for flying while such a button shows.
        for (const std::string& button : between) {
            if (!Shown(button)) continue;
            if (f->down) WindowMouse::Button(false, f->x, f->y);
            f->down = false;
            if (Now() - f->errandSince < 2.0) return false;
            f->errand = ClickOn([button] { return Shown(button); });
            f->errandSince = Now();
            return false;
        }
        if (!f->down) {
            f->x = w / 2;
            f->y = static_cast<int>(h * 0.8);
            WindowMouse::Move(f->x, f->y, false);
            WindowMouse::Button(true, f->x, f->y);
            f->down = true;
            f->since = t;
            return false;
        }
        const std::optional<int> x0 = aim(t);
        PlayerController* ship = PlayerController::Instance.get();
        const int step = x0 && ship ? std::clamp(*x0 - OnWindow(ship->transform()->position()).x, -8, 8) : 0;
        const int x = f->x + step;
        if (t - f->since > 8.0 || x < w / 10 || x > w - w / 10) {
            WindowMouse::Button(false, f->x, f->y);
            f->down = false;
            return false;
        }
        f->x = x;
        WindowMouse::Move(f->x, f->y, true);
        return false;
    };
}

// The ship left alone (no finger) until `until` holds.
MouseScript::Done WaitFor(std::function<bool()> until) { return until; }

// What a person stuck on a screen sees: the popup on top and the buttons drawn.
std::string WhatShows() {
    std::string out;
    auto* popups = VASKPlugins::PopupManager::mInstance.get();
    if (VASKPlugins::BasePopup* top = popups ? popups->TopPopup() : nullptr) out += " under " + top->gameObject()->name();
    out += " (buttons:";
    for (const auto& b : screencheck::VisibleButtons()) out += " " + screencheck::PathOf(b.object);
    return out + ")";
}

// A person asked for a pilot's name gives one: a click on the field, the name typed, a click on
// the prompt's OK; done once the prompt has gone.
MouseScript::Done EnterName() {
    auto click = std::make_shared<MouseScript::Done>();
    auto phase = std::make_shared<int>(0);
    return [click, phase] {
        UIInputName* prompt = UIInputName::Current();
        if (!prompt || !prompt->IsShowed() || !prompt->inputName) return true;
        engine::InputField* field = prompt->inputName.get();
        switch (*phase) {
            case 0:
                *click = ClickOn([] {
                    UIInputName* p = UIInputName::Current();
                    return p && p->inputName ? p->inputName->gameObject() : nullptr;
                });
                *phase = 1;
                return false;
            case 1:
                if ((*click)()) *phase = 2;
                return false;
            case 2:
                if (!field->isFocused()) return false;
                WindowMouse::Type("Mouse Pilot");
                *phase = 3;
                return false;
            case 3:
                if (field->text() != "Mouse Pilot") return false;
                *click = ClickOn([] {
                    UIInputName* p = UIInputName::Current();
                    return p && p->btnOk ? p->btnOk->gameObject() : nullptr;
                });
                *phase = 4;
                return false;
            default:
                (*click)();
                return false;
        }
    };
}

// Leaves whatever shows for the home screen by the back key and the buttons that look like a way
// back, a step at a time, until home shows with nothing over it.
MouseScript::Done BackHome() {
    auto last = std::make_shared<double>(-10.0);
    auto tries = std::make_shared<std::map<std::string, int>>();
    auto click = std::make_shared<MouseScript::Done>();
    return [last, tries, click] {
        if (*click) {
            if ((*click)()) *click = nullptr;
            return false;
        }
        // The multiplayer screens ask a nameless player for a name before anything else, the
        // back key included.
        if (UIInputName* prompt = UIInputName::Current(); prompt && prompt->IsShowed()) {
            *click = EnterName();
            return false;
        }
        auto* popups = VASKPlugins::PopupManager::mInstance.get();
        if (Scene() == "Home" && (!popups || popups->StackCount() == 0)) return true;
        if (Now() - *last < 1.5) return false;
        *last = Now();
        // On each screen (and popup) the back key first, then a button that looks like a way back,
        // by turns: a button may only look like one (a feedback link, say), and two screens whose
        // ways back lead to each other are left by the other way.
        VASKPlugins::BasePopup* top = popups ? popups->TopPopup() : nullptr;
        const int tried = (*tries)[Scene() + "/" + (top ? top->gameObject()->name() : "")]++;
        for (const auto& b : screencheck::VisibleButtons()) {
            if (tried % 2 == 0 || !screencheck::LooksLikeAWayBack(b.object)) continue;
            *click = ClickOn(screencheck::PathOf(b.object));
            return false;
        }
        WindowMouse::Key(SDLK_ESCAPE, true);
        WindowMouse::Key(SDLK_ESCAPE, false);
        return false;
    };
}

class MouseWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!display_.ok()) GTEST_SKIP() << "no X server (Debian package xvfb): no window test";
    }
    // Runs the game in the window until the script ends or sticks; the failure names the step.
    void Play(MouseScript& script, const std::string& profile, double seconds, const std::string& scene = "") {
        RunOptions o;
        o.prefsPath = profile;
        o.scene = scene;
        o.window = true;
        o.pilot = false;
        o.seconds = seconds;
        o.beforeStep = [&] {
            script.Tick(Now());
            lastScene_ = Scene();
            if (!script.stuckAt().empty()) {
                // The frame the person was left looking at, kept beside the test's other files.
                if (auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height())) {
                    engine::FrameDrawer drawer;
                    image->Draw(drawer);
                    image->WritePng(testing::TempDir() + "/stuck.png");
                }
                for (const auto& b : screencheck::VisibleButtons()) shownWhenStuck_ += "\n  " + screencheck::PathOf(b.object);
                // What the round made of the mouse, for a walk stuck in play.
                if (PlayerController* ship = PlayerController::Instance.get()) {
                    const engine::Vector3 at = ship->transform()->position();
                    shownWhenStuck_ += "\n  ship at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                                       (ship->enableTouchTutorial ? ", listening" : ", not listening") +
                                       (ship->CheckTouch() ? ", touched" : ", untouched") + "; fingers " +
                                       std::to_string(engine::Input::touchCount()) + "; time scale " +
                                       std::to_string(engine::Time::timeScale()) + "; frames " +
                                       std::to_string(engine::Time::frameCount());
                }
            }
            if (script.finished() || !script.stuckAt().empty()) engine::Application::Quit();
        };
        EXPECT_EQ(RunGame(o), 0);
        EXPECT_TRUE(script.finished()) << "stuck at: " << (script.stuckAt().empty() ? "the time limit" : script.stuckAt())
                                       << " (step " << script.done() + 1 << ") in " << lastScene_
                                       << "; the buttons shown then:" << shownWhenStuck_;
    }
    XvfbDisplay display_;
    std::string lastScene_;
    std::string shownWhenStuck_;
};

TEST_F(MouseWindow, ANewPlayerFliesTheTutorialReachesHomeAndPlaysARoundLostAndOneWon) {
    const std::string profile = TempProfile("mouse_tutorial");
    MouseScript script;
    script.Add("the tutorial round starts", InScene("Level"), 60);
    script.Add("the tutorial is flown to its end", FlyUntil([] { return Shown("DialogWin/BtnHome") != nullptr; }), 240);
    script.Add("the tutorial's end leads on", ClickOn([] { return Shown("DialogWin/BtnHome"); }), 10);
    script.Add("home is reached", BackHome(), 60);
    // A campaign round lost: the ship is flown into the enemies' shots; the revive offer is declined.
    script.Add("the level select opens", ClickOn("Home/BtnPlay"), 10);
    script.Add("level 1 is picked", ClickOn([] { return Shown("Levels/Level1/Btn"); }), 20);
    script.Add("the round starts", ClickOn([] { return Shown("UICustomItem(Clone)/BtnStart"); }), 20);
    script.Add("the ship flies in", WaitFor([] { return Scene() == "Level" && RoundUnderWay(); }), 60);
    script.Add("the ship is flown into a shot and the revive offer shows",
               FlyUntil([] { return ReviveDecline() || Shown("DialogLose/BtnHome"); }, IntoTheShots()), 150);
    auto decline = std::make_shared<MouseScript::Done>();
    script.Add("the revive offer is declined and the lose screen shows", [decline] {
        if (Shown("DialogLose/BtnHome")) return true;
        if (!*decline && ReviveDecline()) *decline = ClickOn([] { return ReviveDecline(); });
        if (*decline && (*decline)()) *decline = nullptr;
        return false;
    }, 60);
    script.Add("the lost round leads home", ClickOn([] { return Shown("DialogLose/BtnHome"); }), 20);
    script.Add("home again after the loss", BackHome(), 60);
    // A campaign round won, flown by the mouse.
    script.Add("the level select opens again", ClickOn("Home/BtnPlay"), 10);
    script.Add("level 1 is picked again", ClickOn([] { return Shown("Levels/Level1/Btn"); }), 20);
    script.Add("the round starts again", ClickOn([] { return Shown("UICustomItem(Clone)/BtnStart"); }), 20);
    // Shot down, the person declines the revive and replays the round until it is won.
    script.Add("the round is flown to a win",
               FlyUntil([] { return Shown("DialogWin/BtnHome") != nullptr; }, HuntX,
                        {"UISaveMe(Clone)/Frame/BtnSkip", "DialogLose/BtnReplay", "UICustomItem(Clone)/BtnStart"}),
               300);
    script.Add("the won round leads home", ClickOn([] { return Shown("DialogWin/BtnHome"); }), 20);
    script.Add("home again after the win", BackHome(), 60);
    // A person's play takes three to four minutes; the whole walk is held to nine.
    Play(script, profile, 540);

    // The tutorial is behind the player: the next start goes home.
    MouseScript again;
    again.Add("the next start goes home", [] { return Scene() == "Home"; }, 60);
    again.Add("and not into the tutorial", [] { return Scene() != "Level"; }, 1);
    Play(again, profile, 90);
}

TEST_F(MouseWindow, EveryHomeButtonLeadsToItsScreenAndBack) {
    const std::string profile = TempProfile("mouse_home");
    MouseScript script;
    // The buttons home shows a new player once it has settled, each visited in turn.
    auto buttons = std::make_shared<std::vector<std::string>>();
    script.Add("home settles", [buttons] {
        if (Scene() != "Home" || Now() < 4.0) return false;
        auto* popups = VASKPlugins::PopupManager::mInstance.get();
        if (popups && popups->StackCount() > 0) return false;
        for (const auto& b : screencheck::VisibleButtons()) buttons->push_back(screencheck::PathOf(b.object));
        return !buttons->empty();
    }, 60);
    // Each in turn: clicked, looked at for a moment, then left for home again.
    struct Walk {
        size_t visited = 0;
        int phase = 0;
        double since = 0.0;
        MouseScript::Done step;
        std::vector<std::string> failures;
    };
    auto walk = std::make_shared<Walk>();
    script.Add("every home button's screen and back", [buttons, walk] {
        Walk& w = *walk;
        if (w.visited >= buttons->size()) return true;
        const std::string& path = (*buttons)[w.visited];
        auto next = [&w] {
            ++w.visited;
            w.phase = 0;
        };
        switch (w.phase) {
            case 0:
                w.step = ClickOn(path);
                w.since = Now();
                w.phase = 1;
                return false;
            case 1:
                if (!w.step()) {
                    // A button gone from the screen since is skipped; one drawn under something
                    // else for long is a fault.
                    if (!engine::GameObject::Find(path)) next();
                    else if (Now() - w.since > 10.0) w.failures.push_back(path + ": not to be clicked on " + Scene()), next();
                    return false;
                }
                w.since = Now();
                w.phase = 2;
                return false;
            case 2:
                if (Now() - w.since < 2.5) return false;
                w.step = BackHome();
                w.since = Now();
                w.phase = 3;
                return false;
            default:
                if (w.step()) {
                    next();
                } else if (Now() - w.since > 30.0) {
                    w.failures.push_back(path + ": no way back home from " + Scene() + WhatShows());
                    next();
                }
                return false;
        }
    }, 240);
    // A player past the tutorial, whose game opens at home.
    Play(script, profile, 300, "Home");
    std::string all;
    for (const auto& f : walk->failures) all += "\n  " + f;
    EXPECT_TRUE(walk->failures.empty()) << all;
    EXPECT_GT(buttons->size(), 5u);
}

}  // namespace
