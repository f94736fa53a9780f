// What the window hands the game besides clicks, through the window's own input and the game's
// run loop: losing focus sends the game to the background as a phone would (a round pauses),
// the wheel and a drag move the level map over every level, and the map opens on the level the
// player is at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/TouchRouter.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "hangar/BossPicker.h"
#include "hangar/UIChooseLevel.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/hud/UIPause.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "social/UIInputName.h"

namespace {

// Records what the application hears of the background, in order.
class BackgroundProbe : public engine::Component {
public:
    std::vector<std::string>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { heard->push_back(focused ? "focus" : "blur"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event WheelUp(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

TEST(WindowEvents, LosingFocusPausesTheRoundAndGettingItBackLeavesThePauseToThePlayer) {
    RunOptions o;
    o.prefsPath = TempProfile("focus");
    o.scene = "Level";
    o.pilot = false;
    o.seconds = 60;
    engine::sdl::WindowInput input;
    std::vector<std::string> heard;
    int phase = 0, wait = 0;
    bool pausedWhileAway = false, stillPausedAfter = false;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) {
            engine::Canvas::SetScreenSize({540, 960});
            input.SetWindowSize(540, 960);
        }
        if (!RoundUnderWay() && phase == 0) return;
        if (++wait < 30) return;
        wait = 0;
        switch (phase++) {
            case 0:
                engine::GameObject::Create("Probe")->AddComponent<BackgroundProbe>()->heard = &heard;
                input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                // A second lost focus (the window is also minimised) is no second trip away.
                input.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
                break;
            case 1:
                pausedWhileAway = UIPause::Current() && UIPause::Current()->IsShowed() && engine::Time::timeScale() == 0.0f;
                input.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
                break;
            default:
                stillPausedAfter = UIPause::Current() && engine::Time::timeScale() == 0.0f;
                engine::Application::Quit();
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(pausedWhileAway) << "the round runs on in the background";
    EXPECT_TRUE(stillPausedAfter) << "the round resumed on its own when the window came back";
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// The level select's map, seen through the window's input with the touch router on.
struct MapRun {
    engine::sdl::WindowInput input;
    UIChooseLevel* screen = nullptr;
    // Whether level `n` is drawn inside the map's window where a click at its middle takes it.
    static bool Clickable(int n) {
        engine::GameObject* button = engine::GameObject::Find("ChooseLevel/GroupCampaign/Levels/Level" + std::to_string(n) + "/Btn");
        if (!button || !button->activeInHierarchy()) return false;
        engine::FrameDrawer drawer;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != button) continue;
            engine::GameObject* hit = drawer.ElementAt({t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f});
            return hit && (hit == button || hit->transform()->IsChildOf(button->transform()));
        }
        return false;
    }
};

TEST(WindowEvents, TheWheelAndADragMoveTheLevelMapFromLevelOneToTheLast) {
    RunOptions o;
    o.prefsPath = TempProfile("map_scroll");
    o.scene = "ChoseLevel";
    o.pilot = false;
    o.seconds = 60;
    MapRun run;
    int phase = 0, wait = 0;
    bool firstShown = false, lastShown = false, firstAfterWheel = true, draggedUp = false;
    float before = 0.0f;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) {
            engine::Canvas::SetScreenSize({540, 960});
            run.input.SetWindowSize(540, 960);
            engine::TouchRouter::Enable();
        }
        if (engine::Time::frameCount() < 120 || ++wait < 20) return;
        wait = 0;
        auto* map = engine::GameObject::Find("ChooseLevel/GroupCampaign/Levels");
        switch (phase++) {
            case 0:
                firstShown = MapRun::Clickable(1);
                // The pointer over the map's middle, the wheel turned up far past the top.
                run.input.Handle(Mouse(SDL_MOUSEMOTION, 270, 480));
                for (int i = 0; i < 250; ++i) run.input.Handle(WheelUp(1));
                break;
            case 1:
                lastShown = MapRun::Clickable(160);
                firstAfterWheel = MapRun::Clickable(1);
                before = map->transform()->position().y;
                // A drag upwards pushes the map up: the levels below come back into view.
                run.input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 750));
                run.input.EndEvents();
                break;
            case 2:
            case 3:
            case 4:
                run.input.Handle(Mouse(SDL_MOUSEMOTION, 270, 750 - 150 * (phase - 2)));
                run.input.EndEvents();
                break;
            case 5:
                run.input.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 300));
                run.input.EndEvents();
                break;
            default:
                draggedUp = map->transform()->position().y > before;
                engine::Application::Quit();
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    engine::TouchRouter::Disable();
    EXPECT_TRUE(firstShown) << "a new player's map opens on level 1";
    EXPECT_TRUE(lastShown) << "the wheel never reached level 160";
    EXPECT_FALSE(firstAfterWheel) << "level 1 is still in view at the top of the map";
    EXPECT_TRUE(draggedUp) << "a drag did not move the map";
}

TEST(WindowEvents, TheMapOpensOnThePlayersLevel) {
    RunOptions o;
    o.prefsPath = TempProfile("map_open");
    // A player at level 20 (below the level that suggests the tournament over the map).
    ASSERT_TRUE(engine::Prefs::OpenFile(o.prefsPath));
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    engine::Prefs::Close();
    o.scene = "ChoseLevel";
    o.pilot = false;
    o.seconds = 10;
    bool shown = false, firstShown = true;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        // Once the map has slid to the level.
        if (engine::Time::frameCount() != 300) return;
        shown = MapRun::Clickable(20);
        firstShown = MapRun::Clickable(1);

        engine::Application::Quit();
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(firstShown);
}

TEST(WindowEvents, TheWheelAndASwipeTurnTheBossCarousel) {
    RunOptions o;
    o.prefsPath = TempProfile("boss_carousel");
    o.scene = "ChoseLevel";
    o.pilot = false;
    o.seconds = 60;
    engine::sdl::WindowInput input;
    int phase = 0, wait = 0;
    std::vector<int> seen;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) {
            engine::Canvas::SetScreenSize({540, 960});
            input.SetWindowSize(540, 960);
            engine::TouchRouter::Enable();
        }
        if (engine::Time::frameCount() < 120 || ++wait < 40) return;
        wait = 0;
        OnlyBossTypeManager* picker = OnlyBossTypeManager::instance.get();
        switch (phase++) {
            case 0:
                if (UIChooseLevel* screen = UIChooseLevel::instance.get()) screen->ClickBoss();
                break;
            case 1:
                seen.push_back(picker ? picker->indexBossView : -1);
                // The wheel down over the boss: the next one.
                input.Handle(Mouse(SDL_MOUSEMOTION, 270, 430));
                {
                    SDL_Event e = WheelUp(-1);
                    input.Handle(e);
                }
                break;
            case 2:
                seen.push_back(picker ? picker->indexBossView : -1);
                // A finger moved right over the boss: the one before.
                input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 150, 430));
                input.EndEvents();
                break;
            case 3:
                input.Handle(Mouse(SDL_MOUSEMOTION, 260, 430));
                input.EndEvents();
                break;
            case 4:
                input.Handle(Mouse(SDL_MOUSEBUTTONUP, 360, 430));
                input.EndEvents();
                break;
            default:
                seen.push_back(picker ? picker->indexBossView : -1);
                engine::Application::Quit();
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    engine::TouchRouter::Disable();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
}

// A new player opening the PvP hub is asked for a name first: the keyboard types it into the
// field (Backspace mends a slip, Return puts the keyboard away), OK takes it, and from then on
// the back key leads out of the hub.
TEST(WindowEvents, TheHubsNamePromptTakesATypedNameAndThenTheBackKeyLeadsHome) {
    RunOptions o;
    o.prefsPath = TempProfile("hub_name");
    o.scene = "Home";
    o.pilot = false;
    o.seconds = 60;
    engine::sdl::WindowInput input;
    int phase = 0, wait = 0;
    std::string typed, scene;
    bool escapeWhileNamelessStayed = false;
    // Home's multiplayer button leads to the hub.
    o.onScreenUp = [&] { engine::SceneManager::LoadScene("EndLessChose"); };
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) input.SetWindowSize(540, 960);
        if (phase == 0 && engine::SceneManager::GetActiveScene().name == "EndLessChose") phase = 1;
        if (phase == 0 || ++wait < 60) return;
        wait = 0;
        UIInputName* prompt = UIInputName::Current();
        auto key = [&](SDL_Keycode k) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            input.Handle(e);
            e.type = SDL_KEYUP;
            input.Handle(e);
        };
        switch (phase++) {
            case 1: {
                if (!prompt || !prompt->inputName) {
                    ADD_FAILURE() << "no name prompt over the hub";
                    engine::Application::Quit();
                    return;
                }
                // Without a name the back key stays in the hub: the name comes first.
                key(SDLK_ESCAPE);
                break;
            }
            case 2: {
                escapeWhileNamelessStayed = engine::SceneManager::GetActiveScene().name == "EndLessChose" && prompt;
                prompt->inputName->ActivateInputField();
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                std::snprintf(text.text.text, sizeof text.text.text, "%s", "Pilots");
                input.Handle(text);
                key(SDLK_BACKSPACE);
                key(SDLK_RETURN);
                typed = prompt->inputName->text();
                prompt->btnOk->Press();
                break;
            }
            case 3:
                key(SDLK_ESCAPE);
                break;
            default:
                scene = engine::SceneManager::GetActiveScene().name;
                engine::Application::Quit();
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(escapeWhileNamelessStayed);
    EXPECT_EQ(typed, "Pilot");
    EXPECT_EQ(scene, "Home");
}

}  // namespace
