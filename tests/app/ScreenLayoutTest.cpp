// The menus as a person sees them in a portrait window. Every screen and popup the game
// registers is brought up the way the game brings it up and looked at as drawn: its buttons lie
// on the screen, clear of one another, with a caption, and take a click at their middle; its texts
// fit their boxes and show words, not language keys; and the back key or a click on a back or
// close button leads somewhere. Then a mouse clicks from home to a campaign round and home again
// through the window's touch router.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "ScreenCatalog.h"
#include "ScreenCheck.h"
#include "ScreenStates.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/TouchRouter.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTap.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/UIDailyGiftNew.h"
#include "backend/messages/ClanMessages.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanHomeManager.h"
#include "clans/ClanShop.h"
#include "clans/duels/PopupPvPClan.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screencheck::PathOf;

// Where the player is: the scene and the popup on top.
struct Place {
    std::string scene;
    const VASKPlugins::BasePopup* top = nullptr;
    int popups = 0;
    bool operator==(const Place&) const = default;
};
Place Here() {
    Place p;
    p.scene = engine::SceneManager::GetActiveScene().name;
    if (auto* m = VASKPlugins::PopupManager::mInstance.get()) {
        p.top = m->TopPopup();
        p.popups = m->StackCount();
    }
    return p;
}

// The paths of the buttons a player can press now, in drawing order.
std::vector<std::string> ButtonsShown() {
    std::vector<std::string> paths;
    for (const auto& b : screencheck::VisibleButtons()) paths.push_back(PathOf(b.object));
    return paths;
}

// Brings one screen up in a fresh game at the window's size, as --scene brings it up (then the
// `more` actions, a second apart), then checks its frame and its way back: the back key first,
// else a click on the first visible button named as a way back.
std::vector<std::string> CheckScreen(const ScreenCase& screen, const std::vector<std::function<void()>>& more = {}) {
    std::vector<std::string> problems;
    RunOptions o;
    o.prefsPath = TempProfile("layout");
    o.pilot = false;
    o.seconds = 90;
    o.scene = screen.name;
    enum class Phase { Opening, More, Look, BackKey, Click, Done } phase = Phase::Opening;
    ScreenCase extra;
    extra.name = screen.name;
    extra.scene = screen.scene;
    extra.actions = more;
    std::optional<ScreenOpener> moreOpener;
    std::string shownIn;
    o.onScreenUp = [&] {
        shownIn = engine::SceneManager::GetActiveScene().name;
        phase = Phase::More;
    };
    Place before;
    std::vector<std::string> buttonsBefore;
    int hops = 0;
    constexpr int kMostHops = 2;
    int wait = 0;
    auto done = [&] {
        phase = Phase::Done;
        engine::Application::Quit();
    };
    o.beforeStep = [&] {
        // The window's size.
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        switch (phase) {
            case Phase::Opening:
                return;
            case Phase::More:
                if (!more.empty()) {
                    if (!moreOpener) moreOpener.emplace(extra);
                    if (!moreOpener->Step()) return;
                }
                phase = Phase::Look;
                [[fallthrough]];
            case Phase::Look:
                problems = screencheck::InspectFrame();
                // With VOIDRUSH_LAYOUT_SHOTS naming a folder, the frame looked at is kept there.
                if (const char* dir = std::getenv("VOIDRUSH_LAYOUT_SHOTS"); dir && *dir) {
                    std::string file = screen.name + (more.empty() ? "" : "-" + std::to_string(more.size()));
                    for (char& ch : file) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '-';
                    // Several states of one screen keep a frame each.
                    for (int n = 2; std::ifstream(std::string(dir) + "/" + file + ".png").good(); ++n) {
                        file = file.substr(0, file.rfind('~') == std::string::npos ? file.size() : file.rfind('~')) + "~" + std::to_string(n);
                    }
                    if (auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height())) {
                        engine::FrameDrawer drawer;
                        image->Draw(drawer);
                        image->WritePng(std::string(dir) + "/" + file + ".png");
                    }
                }
                if (shownIn != screen.scene) {
                    // A scene that moves on by itself leads on without the player.
                    done();
                    return;
                }
                before = Here();
                buttonsBefore = ButtonsShown();
                engine::Input::InjectKey(engine::KeyCode::Escape);
                phase = Phase::BackKey;
                wait = 0;
                return;
            case Phase::BackKey:
                if (++wait < 60) return;
                // A panel of the screen's own (the chat over home) closes without a scene or a popup.
                if (Here() != before || ButtonsShown() != buttonsBefore) {
                    done();
                    return;
                }
                for (const auto& b : screencheck::VisibleButtons()) {
                    if (!screencheck::LooksLikeAWayBack(b.object)) continue;
                    engine::FrameDrawer drawer;
                    engine::GameObject* hit = drawer.ElementAt({b.x, b.y});
                    if (!hit || !(hit == b.object || hit->transform()->IsChildOf(b.object->transform()))) continue;
                    engine::Tap(b.object);
                    phase = Phase::Click;
                    wait = 0;
                    return;
                }
                problems.push_back("no way back: the back key does nothing and no back or close button shows");
                done();
                return;
            case Phase::Click:
                if (++wait < 60) return;
                if (Here() == before) {
                    // A click that put something else up in front (a reward shown over a claimed
                    // gift, say) leads on: the way back is then looked for on what it showed.
                    if (ButtonsShown() != buttonsBefore && ++hops <= kMostHops) {
                        buttonsBefore = ButtonsShown();
                        engine::Input::InjectKey(engine::KeyCode::Escape);
                        phase = Phase::BackKey;
                        wait = 0;
                        return;
                    }
                    problems.push_back("no way back: the back key and the back or close button do nothing");
                }
                done();
                return;
            case Phase::Done:
                return;
        }
    };
    screenkit::TakeLayoutFaults();  // only what this run builds counts
    const int status = RunGame(o);
    if (status != 0) problems.push_back("the game's run ended with status " + std::to_string(status));
    if (phase == Phase::Opening || phase == Phase::More) problems.push_back("never came up in " + screen.scene);
    return problems;
}

// The screens that have no layout of their own yet, one name a line in data/: their faults are
// expected (and still listed); once a screen passes, its line goes.
const std::set<std::string>& NotYetLaidOut() {
    static const std::set<std::string> names = [] {
        std::set<std::string> out;
        std::ifstream in(std::string(TEST_DATA_DIR) + "/screens_not_laid_out.txt");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line[0] != '#') out.insert(line);
        }
        return out;
    }();
    return names;
}

// Every fault of one screen in one message, and (with VOIDRUSH_LAYOUT_REPORT naming a file) one
// line each in that file, so a run lists every screen still to mend.
void Report(const std::string& name, const std::vector<std::string>& problems) {
    if (const char* file = std::getenv("VOIDRUSH_LAYOUT_REPORT"); file && *file && !problems.empty()) {
        std::ofstream out(file, std::ios::app);
        for (const auto& p : problems) out << name << ": " << p << "\n";
    }
    std::string all;
    for (const auto& p : problems) all += "\n  " + p;
    if (NotYetLaidOut().contains(name)) {
        EXPECT_FALSE(problems.empty()) << name << " passes now: take it off data/screens_not_laid_out.txt";
        return;
    }
    EXPECT_TRUE(problems.empty()) << name << ":" << all;
}

class EveryScreen : public testing::TestWithParam<std::string> {};

TEST_P(EveryScreen, IsPlayableInTheWindowAndHasAWayBack) {
    scenes::RegisterGame();
    ScreenCase screen;
    ASSERT_TRUE(FindScreen(GetParam(), screen));
    Report(GetParam(), CheckScreen(screen));
}

INSTANTIATE_TEST_SUITE_P(Registry, EveryScreen, testing::ValuesIn(RegisteredScreens()), ScreenCaseName);

// A layout that names a part its screen lacks fails the check, not only the log: here the popup
// layer of the home screen, laid out once more with one path misspelt.
TEST(ScreenLayout, AMisspeltLayoutPathFailsTheCheck) {
    scenes::RegisterGame();
    ScreenCase home;
    ASSERT_TRUE(FindScreen("Home", home));
    const std::vector<std::string> problems = CheckScreen(home, {[] {
        auto* manager = VASKPlugins::PopupManager::Instance();
        ASSERT_TRUE(manager);
        static constexpr screenkit::Spot kSpots[] = {{"Popups", 0, 0, 1080, 1920}, {"Popupz/Transparent", 0, 0, 1080, 1920}};
        screenkit::LayOut(*manager->gameObject(), kSpots);
    }});
    std::vector<std::string> layout;
    for (const auto& p : problems) {
        if (p.starts_with("layout: ")) layout.push_back(p);
    }
    ASSERT_EQ(layout.size(), 1u) << testing::PrintToString(problems);
    EXPECT_TRUE(layout[0].ends_with(" has no Popupz/Transparent")) << layout[0];
}

// States of a screen that are no screen of their own in the registry (ScreenStates.h).
TEST(ScreenLayout, RoundEndsAndRewardsArePlayableToo) {
    scenes::RegisterGame();
    for (const ScreenState& s : ScreenStates()) {
        ScreenCase screen;
        ASSERT_TRUE(FindScreen(s.screen, screen));
        Report(s.name, CheckScreen(screen, s.more));
    }
    ForgetScreenStates();
}

// A person with a mouse: clicks the middle of what they see, as the window passes it on.
class Mouse {
public:
    Mouse() {
        input_.SetWindowSize(engine::Screen::width(), engine::Screen::height());
        engine::TouchRouter::Enable();
    }
    ~Mouse() { engine::TouchRouter::Disable(); }
    // Called once per frame; true once a click on `path` has been released.
    bool Click(const std::string& path) {
        if (down_) {
            input_.Handle(Event(SDL_MOUSEBUTTONUP, at_));
            input_.EndEvents();
            down_ = false;
            return true;
        }
        engine::GameObject* target = engine::GameObject::Find(path);
        if (!target) return false;
        engine::FrameDrawer drawer;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != target) continue;
            const engine::Vector2 screen{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
            at_ = {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};  // window y runs down
            input_.Handle(Event(SDL_MOUSEBUTTONDOWN, at_));
            input_.EndEvents();
            down_ = true;
        }
        return false;
    }

private:
    static SDL_Event Event(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        return e;
    }
    engine::sdl::WindowInput input_;
    bool down_ = false;
    engine::Vector2 at_;
};

// From home to a campaign round and back home, every step a click at what the screen shows.
TEST(ScreenLayout, AMouseClicksFromHomeToACampaignRoundAndHomeAgain) {
    RunOptions o;
    o.prefsPath = TempProfile("mouse_round");
    o.scene = "Home";
    o.pilot = false;
    o.seconds = 300;
    struct Step {
        const char* scene;  // where the click is made
        const char* path;
        const char* leadsTo;  // the scene it leads to, or null when the scene stays
    };
    const Step steps[] = {
        {"Home", "Home/BtnPlay", "ChoseLevel"},
        {"ChoseLevel", "ChooseLevel/GroupCampaign/Levels/Level1/Btn", nullptr},
        {"ChoseLevel", "[PopupManager]/Popups/UICustomItem(Clone)/BtnStart", "Level"},
        {"Level", "UIGameplay/HUD/BtnPause", nullptr},
        {"Level", "[PopupManager]/Popups/UIPause(Clone)/BtnMenu", nullptr},
    };
    std::unique_ptr<Mouse> mouse;
    size_t at = 0;
    int wait = 0;
    std::vector<std::string> scenes;
    o.beforeStep = [&] {
        if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
        if (!mouse) mouse = std::make_unique<Mouse>();
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (at >= std::size(steps)) {
            if (scene == "Home") engine::Application::Quit();
            return;
        }
        const Step& s = steps[at];
        // A look at each screen before the click, as a person takes.
        if (scene != s.scene || ++wait < 60) return;
        // The round takes the pause once it is under way.
        if (std::string(s.path) == "UIGameplay/HUD/BtnPause" &&
            (GameManager::state != GameManager::State::Playing || !GameManager::Instance || GameManager::Instance->countMove < 2)) {
            return;
        }
        if (mouse->Click(s.path)) {
            ++at;
            wait = 0;
        }
    };
    EXPECT_EQ(RunGame(o), 0);
    mouse.reset();
    std::string seen;
    for (const auto& s : scenes) seen += s + " ";
    EXPECT_EQ(at, std::size(steps)) << "stuck before clicking " << (at < std::size(steps) ? steps[at].path : "") << "; scenes: " << seen;
    ASSERT_FALSE(scenes.empty());
    EXPECT_EQ(scenes.back(), "Home") << seen;
}

}  // namespace
