#include "GameLoop.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "social/Share.h"
#include "engine/render/FramePacer.h"
#include "engine/render/TouchRouter.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "framework/sound/SoundSet.h"
#include "framework/art/LookTable.h"
#include "framework/time/WebServiceConfig.h"
#include "liveops/StoreSandbox.h"
#include "round/pickups/PickupTemplates.h"
#include "scenes/GameRegistry.h"
#include "ScreenCatalog.h"
#include "engine/ui/Canvas.h"
#include "tools/MGDebugHotkey.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

namespace {

// The server names its rooms' WebSocket address in its discovery document; without one (an
// older server, or rooms switched off) PvP stays unconnected.
void LearnRoomsAddress(const std::string& base) {
    engine::net::WebRequest request = engine::net::WebRequest::Get(base + "/v1/discovery");
    request.timeoutSeconds = 5;
    request.maxBodyBytes = 16 * 1024;
    auto op = request.Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (!op->isDone() && std::chrono::steady_clock::now() < deadline) {
        engine::net::WebRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!op->isDone() || op->result() != engine::net::WebRequestOperation::Result::Success) {
        engine::Log::Warning("The server's discovery document did not arrive; PvP rooms are off");
        return;
    }
    const auto doc = nlohmann::json::parse(op->downloadHandler().text(), nullptr, false);
    const auto ws = doc.is_object() ? doc.find("ws") : doc.end();
    if (!doc.is_object() || ws == doc.end() || !ws->is_string() || ws->get<std::string>().rfind("ws://", 0) != 0) {
        engine::Log::Warning("The server names no rooms address; PvP rooms are off");
        return;
    }
    // The settings accept only addresses on this machine.
    WebServiceConfig::Override(WebServiceConfig::kRoomsUrl, ws->get<std::string>() + "/mp/v1");
    engine::Log::Info("Rooms: " + WebServiceConfig::Get(WebServiceConfig::kRoomsUrl));
    WebServiceConfig::Override(WebServiceConfig::kChatUrl, ws->get<std::string>() + "/chat/v1");
}

// The window's size, in pixels.
constexpr float kWindowWidth = 540.0f, kWindowHeight = 960.0f;

// The longest a piloted run may take before it counts as stuck (simulated seconds).
constexpr double kPilotLimitSeconds = 3600.0;

// The families the drawn shapes tell apart, by the tags the game gives them.
void SetUpLooks() {
    using engine::FrameDrawer;
    using engine::SpriteShape;
    FrameDrawer::SetTagShape("Player", SpriteShape::Ship);
    for (const char* tag : {"Enemy", "ShieldEnemy", "Rock"}) FrameDrawer::SetTagShape(tag, SpriteShape::Enemy);
    for (const char* tag : {"bull", "Ebull"}) FrameDrawer::SetTagShape(tag, SpriteShape::Bullet);
    for (const char* name : {pickup_templates::kLucky, pickup_templates::kQuest, pickup_templates::kEvolve})
        FrameDrawer::SetNameShape(name, SpriteShape::Pickup);
    // The drawings of everything in play and the interface's style; the atlas is painted the
    // first time a frame is drawn, so headless runs never paint it.
    art::InstallLooks();
}

// Frames written every few simulated seconds, off-screen.
class Snapshots {
public:
    Snapshots(std::string dir, double every) : dir_(std::move(dir)), every_(every > 0 ? every : 1.0) {}
    bool enabled() const { return !dir_.empty(); }
    bool Start() {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (ec) {
            std::fprintf(stderr, "voidrush: cannot make the snapshot folder %s: %s\n", dir_.c_str(), ec.message().c_str());
            return false;
        }
        return true;
    }
    // A screen's frame, named after the screen ("Popups/UIPause" is "Popups-UIPause.png").
    bool WriteNamed(engine::FrameDrawer& drawer, std::string name) {
        std::replace(name.begin(), name.end(), '/', '-');
        return Write(drawer, name + ".png");
    }
    // After a step: draws and writes a frame when one is due.
    bool AfterStep(engine::FrameDrawer& drawer) {
        if (!enabled() || periodic_ == false || engine::Time::unscaledTimeAsDouble() + 1e-9 < next_) return true;
        next_ += every_;
        char name[64];
        std::snprintf(name, sizeof name, "frame-%07d.png", engine::Time::frameCount());
        return Write(drawer, name);
    }
    // Frames every few seconds, or only the one of a screen.
    void SetPeriodic(bool periodic) { periodic_ = periodic; }

private:
    bool Write(engine::FrameDrawer& drawer, const std::string& file) {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        if (!image_ || image_->width() != w || image_->height() != h) {
            std::string error;
            image_ = engine::sdl::OffscreenImage::Create(w, h, &error);
            if (!image_) {
                std::fprintf(stderr, "voidrush: %s\n", error.c_str());
                return false;
            }
        }
        image_->Draw(drawer);
        std::string error;
        if (!image_->WritePng((std::filesystem::path(dir_) / file).string(), &error)) {
            std::fprintf(stderr, "voidrush: %s\n", error.c_str());
            return false;
        }
        return true;
    }

    std::string dir_;
    bool periodic_ = true;
    double every_;
    double next_ = 0.0;
    std::unique_ptr<engine::sdl::OffscreenImage> image_;
};

}  // namespace

int RunGame(const RunOptions& options) {
    std::string prefsPath = options.prefsPath.empty() ? engine::Prefs::DefaultPath() : options.prefsPath;
    if (prefsPath.empty()) {
        std::fprintf(stderr, "voidrush: no place for the preferences file: set HOME, XDG_DATA_HOME or VOIDRUSH_PREFS, or pass --prefs\n");
        return 1;
    }
    if (auto opened = engine::Prefs::OpenFile(prefsPath); !opened) {
        // A damaged profile is never replaced behind the player's back.
        std::fprintf(stderr, "voidrush: %s\n", opened.error.c_str());
        return 1;
    }
    engine::Log::Info("Preferences: " + prefsPath);

    Snapshots snapshots(options.snapshotDir, options.snapshotEvery);
    if (snapshots.enabled() && !snapshots.Start()) return 1;
    snapshots.SetPeriodic(!options.snapshotScreen);
    SetUpLooks();
    engine::FrameDrawer drawer;
    // A share captures the frame the way snapshots do: drawn off-screen and written as PNG.
    Share::SetCapture([](const std::string& path, std::string* error) {
        auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height(), error);
        if (!image) return false;
        engine::FrameDrawer capture;
        image->Draw(capture);
        return image->WritePng(path, error);
    });
    std::unique_ptr<engine::sdl::Window> window;
    if (options.window) {
        std::string error;
        window = engine::sdl::Window::Open({}, &error);
        if (!window) {
            std::fprintf(stderr, "voidrush: %s\n", error.c_str());
            engine::Prefs::Close();
            return 1;
        }
        engine::TouchRouter::Enable();
        // The game's own synthesised sounds, heard through the default audio device.
        std::string why;
        if (engine::sdl::OpenAudio(&why)) sound_set::Install();
        else engine::Log::Warning("No audio device, so no sound is heard (" + why + ")");
    } else {
        engine::Log::Info("Headless: no sound is played");
    }

    engine::Random::InitState(options.seedGiven ? options.seed : static_cast<unsigned>(std::time(nullptr)));
    scenes::RegisterGame();
    if (!options.server.empty()) {
        WebServiceConfig::UseServer(options.server);
        engine::Log::Info("Server: " + options.server);
        LearnRoomsAddress(options.server);
        // Headless frames run far faster than real time: each waits (briefly) for the server's
        // answers, so a reply arrives on the next frame as it would at the player's pace.
        if (!options.window && !options.realtime) engine::net::WebRequest::SetLockStep(200);
    }
    if (!options.storeSigningKey.empty()) {
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = options.storeSigningKey;
        engine::Log::Info("The store's sandbox approves purchases");
    }
    // The developer overlay, kept across scenes, when the build and the switch allow it.
    if (MGDebugHotkey* dev = MGDebugHotkey::Create()) {
        (void)dev;
        engine::Log::Info("Developer overlay on: F1 pause, F2 slow motion, F4 bomb");
    }
    std::string first = options.scene.empty() ? scenes::FirstSceneName() : options.scene;
    // --scene names any screen: a scene starts there; a popup is brought up in its own scene.
    std::optional<ScreenOpener> opener;
    bool screenUp = false;
    if (!options.scene.empty()) {
        ScreenCase screen;
        if (!FindScreen(options.scene, screen)) {
            std::fprintf(stderr, "voidrush: --scene: no scene or popup is named '%s'\n", options.scene.c_str());
            engine::Prefs::Close();
            return 2;
        }
        first = screen.scene;
        if (screen.prepare) screen.prepare();
        opener.emplace(std::move(screen));
    }
    if (!engine::SceneManager::LoadSceneImmediate(first)) {
        engine::Prefs::Close();
        return 1;
    }

    const double end = options.seconds >= 0 ? options.seconds
                       : options.pilot      ? kPilotLimitSeconds
                       : window             ? 1e300
                                            : 5.0;
    std::optional<Pilot> pilot;
    if (options.pilot) pilot.emplace(options.pilotOptions);
    engine::FramePacer pacer;
    bool stop = false;
    bool snapshotFailed = false;
    // One step of the game; false when the run is over.
    auto step = [&] {
        if (engine::Time::unscaledTimeAsDouble() + 1e-9 >= end || engine::Application::quitRequested()) return false;
        // A screen's frames are drawn at the window's size, as a person would see it.
        if (!window && !options.scene.empty() && snapshots.enabled() && engine::Time::frameCount() == 0) {
            engine::Canvas::SetScreenSize({kWindowWidth, kWindowHeight});
        }
        // With --snapshot and no period asked for, a screen's run writes the one frame of the
        // screen once it is up, named after it, and ends.
        if (opener && !screenUp && opener->Step()) {
            screenUp = true;
            if (options.snapshotScreen && snapshots.enabled()) {
                if (!snapshots.WriteNamed(drawer, opener->screen().name)) snapshotFailed = true;
                return false;
            }
            if (options.onScreenUp) options.onScreenUp();
        }
        if (options.beforeStep) options.beforeStep();
        if (pilot) {
            pilot->BeforeFrame();
            if (pilot->Done()) return false;
        }
        engine::World::Step();
        // Playing on after a lost write would throw away what the player earns from here on.
        if (!engine::Prefs::WriteFailure().empty()) return false;
        if (!snapshots.AfterStep(drawer)) {
            snapshotFailed = true;
            return false;
        }
        return true;
    };
    while (!stop) {
        if (!window && !options.realtime) {
            stop = !step();
            continue;
        }
        if (!window) {
            // Headless at the wall clock's pace: the steps due, then a sleep until the next.
            const int due = pacer.StepsDue(engine::sdl::SteadySeconds());
            for (int i = 0; i < due && !stop; ++i) stop = !step();
            if (!stop && due == 0) engine::sdl::Sleep(pacer.SecondsToNext(engine::sdl::SteadySeconds()));
            continue;
        }
        window->PumpEvents();
        const int due = pacer.StepsDue(engine::sdl::SteadySeconds());
        for (int i = 0; i < due && !stop; ++i) stop = !step();
        if (stop) break;
        if (due > 0) window->Present(drawer);
        else engine::sdl::Sleep(pacer.SecondsToNext(engine::sdl::SteadySeconds()));
    }
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames (" +
                      std::to_string(engine::Time::unscaledTime()) + " s simulated)");
    // The game hears that the application quits (it stores what it keeps for next time).
    engine::World::SendApplicationQuit();
    int status = 0;
    if (const std::string& lost = engine::Prefs::WriteFailure(); !lost.empty()) {
        std::fprintf(stderr, "voidrush: the profile could not be saved, stopping so no more progress is lost: %s\n",
                     lost.c_str());
        status = 1;
    } else if (snapshotFailed) {
        status = 1;
    } else if (pilot) {
        if (!pilot->failure().empty()) {
            std::fprintf(stderr, "voidrush: the pilot gave up: %s\n", pilot->failure().c_str());
            status = 1;
        } else if (!pilot->Done() && engine::Application::quitRequested()) {
            // The game closed itself (a restored cloud save does, so that it starts again on the
            // restored profile): the pilot's run is over, not stuck.
            if (!window) {
                std::printf("The game quit by itself after %.0f simulated seconds; profile: %s\n", engine::Time::unscaledTime(),
                            prefsPath.c_str());
            }
        } else if (!pilot->Done()) {
            std::fprintf(stderr, "voidrush: the pilot was not home again within %.0f simulated seconds\n", end);
            status = 1;
        } else {
            std::printf("Back at the home screen after %zu round(s); profile: %s\n", pilot->reports().size(),
                        prefsPath.c_str());
        }
    }
    engine::TouchRouter::Disable();
    engine::sdl::CloseAudio();
    window.reset();
    engine::World::Reset();
    engine::Prefs::Close();
    return status;
}
