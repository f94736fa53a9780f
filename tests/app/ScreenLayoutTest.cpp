// The menus as a person sees them in a portrait window: on each screen and popup on the way to
// a campaign round and back, every visible button lies on the screen, clear of every other, and
// a click at its middle reaches it. Then a mouse clicks from home to a campaign round and home
// again through the window's touch router.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/render/TouchRouter.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlWindow.h"
#include <SDL.h>
#include <memory>
#include "engine/ui/PointerTap.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIInputName.h"
#include "hangar/HomeController.h"
#include "hangar/UICustomItem.h"
#include "liveops/HomeOffers.h"
#include "liveops/UIDailyGiftNew.h"
#include "round/GameManager.h"

namespace {

std::string PathOf(engine::GameObject* g) {
    std::string path = g->name();
    for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

bool Related(engine::GameObject* a, engine::GameObject* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// The buttons a touch can reach in the frame as drawn now, with their screen bounds: those
// drawn after the last element that covers the whole screen (a popup's dimmed backdrop).
std::vector<engine::FrameDrawer::Touchable> VisibleButtons(engine::FrameDrawer& drawer) {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    std::vector<engine::FrameDrawer::Touchable> out;
    for (const auto& t : drawer.Touchables()) {
        const engine::Rect r = t.bounds;
        if (r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= w - 0.5f && r.y + r.height >= h - 0.5f) out.clear();
        if (t.object->GetComponent<engine::Button>()) out.push_back(t);
    }
    return out;
}

// Each visible button inside the screen, none overlapping another, and a click at its middle
// landing on it (or on something inside it).
void ExpectPlayable(const std::string& screen) {
    SCOPED_TRACE(screen);
    engine::FrameDrawer drawer;
    const auto buttons = VisibleButtons(drawer);
    EXPECT_FALSE(buttons.empty()) << "no button to press";
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    for (const auto& b : buttons) {
        const engine::Rect r = b.bounds;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
            << PathOf(b.object) << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        engine::GameObject* hit = drawer.ElementAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        EXPECT_TRUE(hit && (hit == b.object || hit->transform()->IsChildOf(b.object->transform())))
            << "a click on " << PathOf(b.object) << " lands on " << (hit ? PathOf(hit) : std::string("nothing"));
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect a = buttons[i].bounds, c = buttons[j].bounds;
            if (Related(buttons[i].object, buttons[j].object)) continue;
            const float ox = std::min(a.x + a.width, c.x + c.width) - std::max(a.x, c.x);
            const float oy = std::min(a.y + a.height, c.y + c.height) - std::max(a.y, c.y);
            EXPECT_FALSE(ox > 0.5f && oy > 0.5f) << PathOf(buttons[i].object) << " overlaps " << PathOf(buttons[j].object);
        }
    }
}

// With VOIDRUSH_LAYOUT_PICTURES set to a folder, each screen as checked is also drawn there as
// a PNG, for a person to look at.
void SavePicture(const std::string& screen) {
    const char* dir = std::getenv("VOIDRUSH_LAYOUT_PICTURES");
    if (!dir || !*dir) return;
    std::string file = screen;
    for (char& ch : file) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    std::string error;
    auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height(), &error);
    ASSERT_TRUE(image) << error;
    engine::FrameDrawer drawer;
    image->Draw(drawer);
    EXPECT_TRUE(image->WritePng((std::filesystem::path(dir) / (file + ".png")).string(), &error)) << error;
}

void TapPath(const char* path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    if (!g) ADD_FAILURE() << "no " << path << " to tap";
    else EXPECT_TRUE(engine::Tap(g)) << path << " takes no tap";
}

// Every row of the duel lobby's lists and channel shown, as a full clan and a busy channel show.
void FillDuelLobby() {
    engine::GameObject* lobby = engine::GameObject::Find("PvPClan");
    ASSERT_TRUE(lobby);
    for (const char* list : {"MyClanUsers/Content", "OpClanUsers/Content", "Chat/ListChat/Content", "Match/History/Content"}) {
        engine::Transform* content = lobby->transform()->Find(list);
        ASSERT_TRUE(content) << list;
        for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(true);
    }
    if (engine::Transform* overlay = lobby->transform()->Find("PopupWating")) overlay->gameObject()->SetActive(false);
}

struct ScreenCase {
    const char* name;
    const char* scene;
    // What brings the screen or popup up, one action a second once the scene has settled (and,
    // in a round, once the ship is in play); the frame is looked at a second after the last.
    std::vector<std::function<void()>> actions;
};

TEST(ScreenLayout, EveryVisibleButtonIsOnScreenClearOfTheOthersAndTakesItsClick) {
    const ScreenCase cases[] = {
        {"home", "Home", {}},
        {"daily gift", "Home", {[] { HomeController::dayReturn = 1; UIDailyGiftNew::Instance()->Show(1, false); }}},
        {"daily gift's reward", "Home",
         {[] { HomeController::dayReturn = 1; UIDailyGiftNew::Instance()->Show(1, false); },
          [] { engine::Tap(UIDailyGiftNew::Instance()->listDayBg[0]->gameObject()); }}},
        {"starter pack", "Home", {[] { UIRecommendStartpack::Instance()->Show(1, nullptr); }}},
        {"subscription", "Home", {[] { UiSubscription::Instance()->Show(1, nullptr); }}},
        {"sale", "Home", {[] { DialogSaleItem::Instance()->Show(3, true, nullptr); }}},
        {"best sale", "Home", {[] { UIBestSale::Instance()->Show(1, nullptr); }}},
        {"thank-you gift", "Home", {[] { UIGrateful::Instance()->Show(); }}},
        {"recommended play", "Home", {[] { UIRecommendPlay::Instance()->Show(TypeRecommendPlay::Clan); }}},
        {"service", "Home", {[] { UIService::Instance()->Show(); }}},
        {"question", "Home", {[] { DialogConfirm::Instance()->Show("?", [] {}, [] {}, ""); }}},
        // The ship picker stays up under the drone tab and a skin view, its controls put away.
        {"upgrade", "Upgrade", {}},
        {"upgrade's drone tab", "Upgrade", {[] { TapPath("Upgrade/Screen/TabMini"); }}},
        {"upgrade's skin view", "Upgrade", {[] { TapPath("Upgrade/Picker/BtnSkin"); }}},
        // The clan duel lobby with both clans' lists and the channel full, its overlay and the
        // notice an offline game gets put away.
        {"clan duel lobby", "PvPClan",
         {[] { TapPath("[PopupManager]/Popups/DialogConfirm(Clone)/Frame/BtnOk"); }, [] { FillDuelLobby(); }}},
        // An invitation over the full lobby: only its accept and refuse buttons answer.
        {"clan duel invitation", "PvPClan",
         {[] { TapPath("[PopupManager]/Popups/DialogConfirm(Clone)/Frame/BtnOk"); },
          [] {
              FillDuelLobby();
              engine::GameObject* lobby = engine::GameObject::Find("PvPClan");
              engine::Transform* panel = lobby ? lobby->transform()->Find("WaitingToAccept") : nullptr;
              ASSERT_TRUE(panel);
              panel->gameObject()->SetActive(true);
          }}},
        {"level select", "ChoseLevel", {}},
        {"loadout", "ChoseLevel", {[] { TapPath("ChooseLevel/GroupCampaign/Levels/Level1/Btn"); }}},
        {"round", "Level", {}},
        {"pause", "Level", {[] { TapPath("UIGameplay/HUD/BtnPause"); }}},
        {"won round", "Level", {[] { GameManager::Instance->Win(); }, [] {}, [] {}}},
        {"lost round", "Level", {[] { GameManager::Instance->GameOver(); }, [] {}}},
        // A new player is first asked for a name over the hub: once that is put away, the hub's
        // modes and their help buttons.
        {"PvP hub", "EndLessChose", {[] { if (UIInputName* name = UIInputName::Current()) name->Hide(); }}},
    };
    for (const ScreenCase& c : cases) {
        RunOptions o;
        o.prefsPath = TempProfile("layout");
        o.scene = c.scene;
        o.pilot = false;
        o.seconds = 60;
        bool checked = false;
        int since = -1;
        size_t done = 0;
        o.beforeStep = [&] {
            // The window's size.
            if (engine::Time::frameCount() == 0) engine::Canvas::SetScreenSize({540, 960});
            if (checked || engine::Time::frameCount() < 120 || engine::SceneManager::GetActiveScene().name != c.scene) return;
            if (since < 0) {
                if (std::string(c.scene) == "Level" && !RoundUnderWay()) return;
                since = 0;
            }
            if (++since < 60) return;
            since = 0;
            if (done < c.actions.size()) {
                c.actions[done++]();
                return;
            }
            checked = true;
            ExpectPlayable(c.name);
            SavePicture(c.name);
            engine::Application::Quit();
        };
        EXPECT_EQ(RunGame(o), 0);
        EXPECT_TRUE(checked) << c.name << " never came up";
    }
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
