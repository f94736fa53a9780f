// Frames drawn off-screen (SDL's software renderer, no display) and the window's input, fed
// window events the way SDL reports them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/FramePacer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TouchRouter.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

// The display libraries SDL loads for X11 (D-Bus among them) keep a few allocations for the
// life of the process; the leak checker is told to look away while a real window is up.
extern "C" void __lsan_disable() __attribute__((weak));
// Weak symbols resolve to null when the leak checker is not linked in, so the address is tested
// before each call.
extern "C" void __lsan_enable() __attribute__((weak));

namespace {

using engine::Color;
using engine::FrameDrawer;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::sdl::OffscreenImage;

constexpr int kW = 540, kH = 960;
// 960 / 12.8 = 75 pixels per unit. The conversions between world points and pixels below rely on
// this scale.
constexpr float kPixelsPerUnit = kH / (2.0f * 6.4f);  // the camera shows 12.8 units top to bottom

// Packs red into the top byte and alpha into the lowest, the layout that PixelAt values are
// compared in. Clamping comes first so that a channel outside 0..1 cannot spill into its neighbor;
// 0.5 becomes 128.
uint32_t Rgba(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

// Channels within a step of rounding.
bool Near(uint32_t a, uint32_t b) {
    // Starting at bit 8 leaves out the alpha byte. Each color channel may be off by up to 3, so
    // 0x80 matches 0x83 but not 0x84.
    for (int shift = 8; shift < 32; shift += 8) {
        const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(x - y) > 3) return false;
    }
    return true;
}

// Gives each test a world with one main camera and an off-screen image of kW by kH. The camera
// clears to black, so a black pixel means that nothing was drawn there. Some tests call SetUp
// again after World::Reset to get a fresh scene halfway through.
class FrameDrawerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(kW, kH);
        image = OffscreenImage::Create(kW, kH);
        ASSERT_TRUE(image);
        engine::World::BeginConstruction();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>()->backgroundColor = Color::black();
        engine::World::EndConstruction();
    }

    // Places a sprite centered on `at`, turned by `degrees` about z. Its name also decides its
    // fill, which tests look up through NameColor, so sprites that must be told apart need
    // different names.
    engine::SpriteRenderer* AddSprite(const std::string& name, Vector2 size, Vector3 at, float degrees = 0.0f) {
        engine::World::BeginConstruction();
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->transform()->SetEulerAngles({0, 0, degrees});
        auto* r = g->AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::Sprites::Register("Test/" + name, engine::Sprite{name, size});
        engine::World::EndConstruction();
        return r;
    }

    // Builds a canvas with the given sorting order and one image as its child. No position is set,
    // and the tests find the image in the middle of the frame, with its size counted in pixels.
    engine::Image* AddOverlayImage(Color color, Vector2 size, int order) {
        engine::World::BeginConstruction();
        GameObject* root = GameObject::Create("Canvas" + std::to_string(order));
        root->AddComponent<engine::Canvas>()->SetSortingOrder(order);
        engine::RectTransform::Of(root);
        GameObject* g = GameObject::Create("Image", root->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        auto* img = g->AddComponent<engine::Image>();
        img->SetColor(color);
        engine::World::EndConstruction();
        return img;
    }

    // The painter pixel of a world point through the camera at the origin.
    static std::pair<int, int> PixelOf(Vector3 w) {
        // World y grows upward and pixel rows grow downward, hence the minus. The point (1, 0.5)
        // gives x = 270 + 75 = 345 and y = 480 - 37.5, cut to 442.
        return {static_cast<int>(kW / 2 + w.x * kPixelsPerUnit), static_cast<int>(kH / 2 - w.y * kPixelsPerUnit)};
    }
    uint32_t At(Vector3 w) {
        auto [x, y] = PixelOf(w);
        return image->PixelAt(x, y);
    }
    void Draw() { image->Draw(drawer); }

    FrameDrawer drawer;
    std::unique_ptr<OffscreenImage> image;
};

TEST_F(FrameDrawerTest, RotatedSpriteCoversTheRotatedRectangle) {
    // 4 x 1 units turned a quarter: 1 wide and 4 tall.
    AddSprite("Beam", {4.0f, 1.0f}, {1.0f, 0.5f, 0.0f}, 90.0f);
    Draw();
    const uint32_t fill = Rgba(FrameDrawer::NameColor("Beam"));
    const uint32_t black = Rgba(Color::black());
    // Turned, the beam spans x 0.5 to 1.5 and y -1.5 to 2.5. The first two points lie inside it
    // only because of the turn, as the unturned beam would span y 0 to 1.
    for (Vector3 inside : {Vector3(1.0f, 2.2f, 0), Vector3(1.0f, -1.2f, 0), Vector3(1.3f, 0.5f, 0), Vector3(0.7f, 0.5f, 0)}) {
        SCOPED_TRACE(testing::Message() << inside.x << "," << inside.y);
        EXPECT_TRUE(Near(At(inside), fill));
    }
    // Where the unrotated rectangle would reach.
    for (Vector3 outside : {Vector3(2.6f, 0.5f, 0), Vector3(-0.6f, 0.5f, 0), Vector3(1.0f, 2.8f, 0), Vector3(1.0f, -1.8f, 0)}) {
        SCOPED_TRACE(testing::Message() << outside.x << "," << outside.y);
        EXPECT_TRUE(Near(At(outside), black));
    }
}

TEST_F(FrameDrawerTest, DrawOrderFollowsLayerThenOrderThenCanvases) {
    // Layers are listed from back to front. The list is static, so it is emptied again at the end
    // of the test.
    FrameDrawer::SetSortingLayers({"Background", "Default", "Front"});
    struct Case {
        const char* name;
        std::string layerA, layerB;
        int orderA, orderB;
        bool aOnTop;
    };
    const Case cases[] = {
        {"higher order on top", "Default", "Default", 5, 1, true},
        {"later layer beats a higher order", "Background", "Default", 50, 0, false},
        {"front layer on top", "Front", "Default", -3, 7, true},
        {"equal: the later one on top", "Default", "Default", 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both sprites sit on the same spot, so those of the previous case must be gone before the
        // next one is drawn. Reset takes the camera away too, and SetUp brings it back.
        engine::World::Reset();
        SetUp();
        // The case name is part of the sprite name, which gives every case its own registered
        // sprites.
        engine::SpriteRenderer* a = AddSprite(std::string("A") + k.name, {2, 2}, {0, 0, 0});
        engine::SpriteRenderer* b = AddSprite(std::string("B") + k.name, {2, 2}, {0, 0, 0});
        a->sortingLayerName = k.layerA;
        a->sortingOrder = k.orderA;
        b->sortingLayerName = k.layerB;
        b->sortingOrder = k.orderB;
        Draw();
        const uint32_t top = Rgba(FrameDrawer::NameColor(k.aOnTop ? a->sprite->name : b->sprite->name));
        EXPECT_TRUE(Near(At({0, 0, 0}), top));
    }
    FrameDrawer::SetSortingLayers({});
}

TEST_F(FrameDrawerTest, WorldIsDrawnUnderTheInterfaceAndHiddenThingsDrawNothing) {
    engine::SpriteRenderer* ship = AddSprite("Hull", {3, 3}, {0, 0, 0});
    ship->sortingOrder = 1000;  // no order in the world lifts it over a canvas
    engine::Image* panel = AddOverlayImage(Color::red(), {100, 100}, 0);
    Draw();
    EXPECT_TRUE(Near(At({0, 0, 0}), Rgba(Color::red())));
    // 1.2 units is 90 pixels from the center: past the panel's half width of 50, yet within the
    // hull's 1.5 units.
    EXPECT_TRUE(Near(At({1.2f, 0, 0}), Rgba(FrameDrawer::NameColor("Hull"))));  // beside the panel

    panel->gameObject()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0, 0}), Rgba(FrameDrawer::NameColor("Hull"))));

    ship->SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0, 0}), Rgba(Color::black())));
    // Enabled again so that the next frame tests the inactive object alone and not the disabled
    // component.
    ship->SetEnabled(true);
    ship->gameObject()->SetActive(false);
    Draw();
    EXPECT_TRUE(Near(At({0, 0, 0}), Rgba(Color::black())));
}

TEST_F(FrameDrawerTest, ButtonsShowPressedAndDisabledStates) {
    engine::Image* img = AddOverlayImage(Color::white(), {200, 100}, 0);
    auto* button = img->gameObject()->AddComponent<engine::Button>();
    // The button shows its state by changing its target graphic, so the image whose pixel is read
    // has to be that graphic.
    button->SetTargetGraphic(img);
    Draw();
    const uint32_t normal = image->PixelAt(kW / 2, kH / 2);
    EXPECT_TRUE(Near(normal, Rgba(Color::white())));

    engine::PointerEventData press;
    button->OnPointerDown(press);
    Draw();
    const uint32_t pressed = image->PixelAt(kW / 2, kH / 2);
    // The press is released first, so that the next frame shows the disabled look and not a
    // leftover pressed one.
    button->OnPointerUp(press);
    button->SetInteractable(false);
    Draw();
    const uint32_t disabled = image->PixelAt(kW / 2, kH / 2);
    EXPECT_FALSE(Near(pressed, normal));
    EXPECT_FALSE(Near(disabled, normal));
    EXPECT_FALSE(Near(disabled, pressed));  // half see-through over black, darker than pressed
}

TEST_F(FrameDrawerTest, SnapshotIsAPngOfTheFrame) {
    AddSprite("Crate", {2, 2}, {0, 0, 0});
    Draw();
    // The process id keeps test processes that run side by side from writing to the same file.
    const std::string path = testing::TempDir() + "/frame_" + std::to_string(getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(image->WritePng(path, &error)) << error;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_TRUE(rw);
    unsigned char head[8] = {};
    EXPECT_EQ(SDL_RWread(rw, head, 1, 8), 8u);
    SDL_RWclose(rw);
    // A PNG file starts with a byte outside ASCII, followed by the letters PNG, so the text is
    // read from the second byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);

    // A failed write must return false and name the path in the error.
    EXPECT_FALSE(image->WritePng("/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

// ---------------------------------------------------------------- window input

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so only the member that belongs to the type may be filled in; writing
    // both would overwrite shared bytes. The button mask marks a motion as a drag with the left
    // button held.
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

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// What the game sees of a touch in one frame; two input paths are compared through lists of these.
struct Seen {
    engine::TouchPhase phase;
    Vector2 position;
};

// The first finger's phase and place each frame.
std::vector<Seen> Record(int frames) {
    std::vector<Seen> out;
    for (int i = 0; i < frames; ++i) {
        engine::World::Step();
        // Frames without a touch add nothing, so the length of the list also tells how long the
        // touch stayed visible.
        if (engine::Input::touchCount() > 0) {
            const engine::Touch t = engine::Input::GetTouch(0);
            out.push_back({t.phase, t.position});
        }
    }
    return out;
}

TEST_F(FrameDrawerTest, DragInTheWindowArrivesAsTheTouchOfTheSameWorldPoint) {
    engine::sdl::WindowInput input;
    // ToScreen converts window points using this size, so it has to be set before any mouse event
    // is handled.
    input.SetWindowSize(kW, kH);
    // Down at one window point, two moves in one frame (only the last counts), up further on.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 120, 700));
    // EndEvents closes the batch of events for a frame, and the Step after it lets the game see
    // the result. The two moves below share one batch, so they count as a single move to (200,
    // 600).
    input.EndEvents();
    engine::World::Step();
    input.Handle(Mouse(SDL_MOUSEMOTION, 150, 650));
    input.Handle(Mouse(SDL_MOUSEMOTION, 200, 600));
    input.EndEvents();
    engine::World::Step();
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 500));
    input.EndEvents();
    // Recording begins with the frame that follows the release, so the lists hold the end of the
    // drag and show that no touch lingers differently on either path.
    std::vector<Seen> window = Record(3);

    // The same drag injected straight into the engine.
    engine::World::Reset();
    // The second run needs a world with no touch left from the first, plus a new camera.
    SetUp();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, input.ToScreen(120, 700));
    engine::World::Step();
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, input.ToScreen(200, 600));
    engine::World::Step();
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, input.ToScreen(300, 500));
    std::vector<Seen> injected = Record(3);

    ASSERT_EQ(window.size(), injected.size());
    for (size_t i = 0; i < window.size(); ++i) {
        EXPECT_EQ(window[i].phase, injected[i].phase) << i;
        EXPECT_EQ(window[i].position, injected[i].position) << i;
    }

    // The world point under the mouse, as drawn, is where the camera puts the touch.
    AddSprite("Marker", {0.2f, 0.2f}, {0, 0, 0});
    const Vector3 world = engine::Camera::main()->ScreenToWorldPoint(input.ToScreen(200, 600));
    // With 75 pixels per unit, the window point (200, 600) is x = (200 - 270) / 75 = -0.933 and y
    // = (480 - 600) / 75 = -1.6.
    EXPECT_NEAR(world.x, (200.0f - kW / 2) / kPixelsPerUnit, 1e-3f);
    EXPECT_NEAR(world.y, (kH / 2 - 600.0f) / kPixelsPerUnit, 1e-3f);
    engine::GameObject::Find("Marker")->transform()->SetPosition(world);
    Draw();
    // The marker is 0.2 units, or 15 pixels, across, so this pixel lies well inside it despite
    // rounding.
    EXPECT_TRUE(Near(image->PixelAt(200, 600), Rgba(FrameDrawer::NameColor("Marker"))));
}

TEST_F(FrameDrawerTest, BackKeysAndClosingReachTheGame) {
    engine::sdl::WindowInput input;
    input.SetWindowSize(kW, kH);
    // Both keys must arrive as the engine's Escape. A Step follows each event because the down and
    // up states are read for the frame just run.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        SCOPED_TRACE(key);
        input.Handle(Key(SDL_KEYDOWN, key));
        engine::World::Step();
        EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
        input.Handle(Key(SDL_KEYUP, key));
        engine::World::Step();
        EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
    }
    // A key with no mapping must not register at all, not even as an unspecified key press.
    input.Handle(Key(SDL_KEYDOWN, SDLK_a));
    engine::World::Step();
    EXPECT_FALSE(engine::Input::anyKeyDown());

    EXPECT_FALSE(engine::Application::quitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    // This is the close request of a single window; the Xvfb test below covers SDL_QUIT, the other
    // way to ask for an end.
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    input.Handle(close);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FrameDrawerTest, ClickInTheWindowPressesTheButtonOnTopOnly) {
    engine::Image* below = AddOverlayImage(Color::blue(), {300, 300}, 0);
    engine::Image* above = AddOverlayImage(Color::green(), {200, 100}, 5);
    int belowClicks = 0, aboveClicks = 0;
    below->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++belowClicks; });
    above->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([&] { ++aboveClicks; });
    // Routing of touches to buttons is switched on globally, so it is paired with the Disable at
    // the end.
    engine::TouchRouter::Enable();
    engine::sdl::WindowInput input;
    input.SetWindowSize(kW, kH);
    // Press and release go into separate frames, so the router sees a touch begin and then end.
    // The two extra frames let the click arrive and the touch clear before the next one starts.
    auto click = [&](int x, int y) {
        input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        input.EndEvents();
        engine::World::Step();
        input.Handle(Mouse(SDL_MOUSEBUTTONUP, x, y));
        input.EndEvents();
        engine::World::StepFrames(2);
    };
    click(kW / 2, kH / 2);  // both cover the centre: the later canvas takes it
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 0);
    // 120 pixels from the center is beyond the upper image's half height of 50 but within the
    // lower one's 150.
    click(kW / 2, kH / 2 + 120);  // only the lower one reaches here
    EXPECT_EQ(belowClicks, 1);
    above->gameObject()->SetActive(false);
    click(kW / 2, kH / 2);  // a hidden element takes nothing
    EXPECT_EQ(aboveClicks, 1);
    EXPECT_EQ(belowClicks, 2);
    // A drag that starts on a button and ends off it is no click.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, kW / 2, kH / 2));
    input.EndEvents();
    engine::World::Step();
    // The lower image starts at x = 270 - 150 = 120, so (10, 10) is clearly off it when the button
    // is released.
    input.Handle(Mouse(SDL_MOUSEMOTION, 10, 10));
    input.EndEvents();
    engine::World::Step();
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    input.EndEvents();
    engine::World::StepFrames(2);
    EXPECT_EQ(belowClicks, 2);
    engine::TouchRouter::Disable();
}

// Each case feeds a new pacer a list of frame times and compares the number of steps due per
// frame. The first frame always owes one. After a stall of 1 second, 60 steps would be due but 15
// are given, and the next frame owes just one, so the remaining 45 are dropped and not carried
// over.
TEST(FramePacer, RunsInRealTimeAndNeverSkipsAStepToCatchUp) {
    struct Case {
        const char* name;
        std::vector<double> clock;  // seconds at each frame
        std::vector<int> due;
    };
    const double s = 1.0 / 60.0;
    const Case cases[] = {
        {"one step per frame at 60 Hz", {0, s, 2 * s, 3 * s}, {1, 1, 1, 1}},
        {"a fast drawer waits", {0, s / 3, 2 * s / 3, s}, {1, 0, 0, 1}},
        {"a slow frame runs the steps it owes", {0, 3 * s + 1e-9, 4 * s}, {1, 3, 1}},
        {"a long stall is capped and let go", {0, 1.0, 1.0 + s}, {1, 15, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine::FramePacer pacer;
        std::vector<int> got;
        // The large offset shows that the pacer works from differences between frame times and not
        // from a clock that starts at zero.
        for (double t : k.clock) got.push_back(pacer.StepsDue(t + 1000.0));
        EXPECT_EQ(got, k.due);
    }
}

// ---------------------------------------------------------------- a real window, under Xvfb

TEST_F(FrameDrawerTest, WindowUnderXvfbOpensTakesADragAndQuits) {
    const char* xvfb = "/usr/bin/Xvfb";
    if (access(xvfb, X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no window test";
    // The pipe carries the display number from the server to the test: -displayfd makes Xvfb pick
    // a free display and write its number to that descriptor.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t server = fork();
    ASSERT_GE(server, 0);
    if (server == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x1100x24", nullptr);
        // Reached only if execl fails. _exit ends the child without running the exit handlers or
        // flushing the output buffers it copied from the test process.
        _exit(127);
    }
    // The parent's copy of the write end has to be closed, or the read loop would never see end of
    // file if the server dies before writing.
    close(fds[1]);
    // The server writes its display number once it is ready; the pipe stays open until it stops.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    // waitpid collects the stopped server so that no zombie process stays behind.
    auto stop = [&] {
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
        close(fds[0]);
    };
    if (number.empty()) {
        stop();
        GTEST_SKIP() << "Xvfb did not start";
    }
    const std::string display = ":" + number;
    // SDL reads both variables when it starts its video system, so they are set before the window
    // opens, replacing any inherited values.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (__lsan_disable) __lsan_disable();
    {
        std::string error;
        // The inner scope destroys the window before SDL_Quit shuts the library down. Opening it
        // also sets the engine's screen size, which the next two checks read.
        auto window = engine::sdl::Window::Open({}, &error);
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(engine::Screen::width(), 540);
        EXPECT_EQ(engine::Screen::height(), 960);
        AddSprite("Ship", {1, 1}, {0, 0, 0});
        SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 800);
        SDL_Event move = Mouse(SDL_MOUSEMOTION, 140, 760);
        SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 140, 760);
        std::vector<engine::TouchPhase> phases;
        // One event per frame, in the order of a normal loop: pump, step, present. The two null
        // entries run further frames after the release, so that the end of the touch has time to
        // show up.
        for (SDL_Event* e : {&down, &move, &up, static_cast<SDL_Event*>(nullptr), static_cast<SDL_Event*>(nullptr)}) {
            if (e) SDL_PushEvent(e);
            window->PumpEvents();
            engine::World::Step();
            window->Present(drawer);
            if (engine::Input::touchCount() > 0) phases.push_back(engine::Input::GetTouch(0).phase);
        }
        // The pointer's own motion may add moves in between.
        ASSERT_GE(phases.size(), 3u);
        EXPECT_EQ(phases.front(), engine::TouchPhase::Began);
        EXPECT_EQ(phases[1], engine::TouchPhase::Moved);
        EXPECT_EQ(phases.back(), engine::TouchPhase::Ended);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        window->PumpEvents();
        EXPECT_TRUE(engine::Application::quitRequested());
    }
    // SDL closes its connection while the server is still running. Leak checking resumes after
    // that, and the server is stopped last.
    SDL_Quit();
    if (__lsan_enable) __lsan_enable();
    stop();
}

}  // namespace
