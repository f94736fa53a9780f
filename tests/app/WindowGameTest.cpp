// The executable's run loop with its front end: the real game drawn off-screen, and a window on
// SDL's dummy display (no screen needed) closed by the player.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/StoredKeys.h"

namespace {

uint32_t Rgba(engine::Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// The painter pixels of a few points inside an element's corners (clear of a centred caption).
std::vector<std::pair<int, int>> Samples(engine::GameObject* g) {
    engine::FrameDrawer drawer;
    std::vector<std::pair<int, int>> out;
    for (const auto& t : drawer.Touchables()) {
        if (t.object != g) continue;
        const engine::Rect r = t.bounds;
        for (auto [fx, fy] : {std::pair{0.05f, 0.05f}, {0.95f, 0.05f}, {0.05f, 0.95f}, {0.95f, 0.95f}}) {
            const float x = r.x + r.width * fx, y = r.y + r.height * fy;
            out.push_back({static_cast<int>(x), engine::Screen::height() - 1 - static_cast<int>(y)});
        }
    }
    return out;
}

TEST(WindowGame, HomeFrameShowsEachVisibleButtonAndNothingWhereAHiddenOneIs) {
    RunOptions o;
    o.prefsPath = TempProfile("home_frame");
    o.scene = "Home";
    o.pilot = false;
    o.seconds = 5;
    bool checked = false;
    o.beforeStep = [&] {
        if (checked || engine::Time::frameCount() < 120) return;
        checked = true;
        engine::GameObject* home = engine::GameObject::Find("Home");
        ASSERT_TRUE(home);
        // A hidden button (shown only on offers) keeps its own spot, where nothing is drawn
        // until it shows.
        engine::GameObject* hidden = nullptr;
        for (engine::Button* b : home->GetComponentsInChildren<engine::Button>(true)) {
            if (!hidden && !b->gameObject()->activeSelf() && b->gameObject()->GetComponentsInChildren<engine::Text>(true).empty()) {
                hidden = b->gameObject();
            }
        }
        ASSERT_TRUE(hidden) << "the home screen hides none of its buttons";
        hidden->SetActive(true);
        const auto hiddenSpot = Samples(hidden);
        hidden->SetActive(false);
        ASSERT_FALSE(hiddenSpot.empty());

        auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
        ASSERT_TRUE(image);
        engine::FrameDrawer drawer;
        image->Draw(drawer);
        int visible = 0;
        for (engine::Button* b : home->GetComponentsInChildren<engine::Button>(false)) visible += b->IsActive() ? 1 : 0;
        EXPECT_GT(visible, 5);
        // Every visible button's rectangle is covered by its face (never the black sky).
        for (engine::Button* b : home->GetComponentsInChildren<engine::Button>(false)) {
            for (auto [x, y] : Samples(b->gameObject())) {
                SCOPED_TRACE(b->gameObject()->name());
                EXPECT_NE(image->PixelAt(x, y), Rgba(engine::Color::black())) << x << "," << y;
            }
        }
        // Where the hidden button would be the sky shows: black but for a star here and there.
        int sky = 0;
        for (auto [x, y] : hiddenSpot) sky += image->PixelAt(x, y) == Rgba(engine::Color::black());
        EXPECT_GE(sky * 10, static_cast<int>(hiddenSpot.size()) * 8);
        hidden->SetActive(true);
        image->Draw(drawer);
        for (auto [x, y] : hiddenSpot) EXPECT_NE(image->PixelAt(x, y), Rgba(engine::Color::black())) << x << "," << y;
        hidden->SetActive(false);
        engine::Application::Quit();
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_TRUE(checked);
}

TEST(WindowGame, ClosingTheWindowStoresTheProfile) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    RunOptions o;
    o.prefsPath = TempProfile("close_window");
    o.window = true;
    o.pilot = false;
    o.seconds = 30;
    int steps = 0;
    o.beforeStep = [&] {
        // The player closes the window a second in.
        if (++steps != 60) return;
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_GE(steps, 60);
    // It stopped at the close, not at the time limit (30 s is some 1,800 steps); the window's
    // queue may take a few frames to hand the close over.
    EXPECT_LT(steps, 120);
    ASSERT_TRUE(engine::Prefs::OpenFile(o.prefsPath));
    EXPECT_TRUE(engine::Prefs::HasKey(stored_keys::LAST_TIME_SPAM));
    engine::Prefs::Close();
}

}  // namespace
