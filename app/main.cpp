// The voidrush executable: boots the engine headless, opens the player's preferences and runs
// the game for a given span of simulated time.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "scenes/GameRegistry.h"

namespace {

struct Options {
    double seconds = 5.0;
    std::string prefsPath;
    std::string scene;
    unsigned seed = 0;
    bool seedGiven = false;
};

void Usage() {
    std::puts(
        "usage: voidrush [--seconds N] [--prefs FILE] [--scene NAME] [--seed N]\n"
        "  --seconds N   simulated seconds to run (default 5)\n"
        "  --prefs FILE  the preferences file (default $VOIDRUSH_PREFS or ~/.local/share/voidrush/prefs.sqlite)\n"
        "  --scene NAME  the scene to start in\n"
        "  --seed N      the gameplay random seed (default: from the clock)");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "voidrush: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v, &end);
            if (!end || *end || o.seconds < 0) {
                std::fprintf(stderr, "voidrush: --seconds wants a non-negative number, got '%s'\n", v);
                return false;
            }
        } else if (a == "--prefs") {
            const char* v = value("--prefs");
            if (!v) return false;
            o.prefsPath = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            o.scene = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            o.seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
            o.seedGiven = true;
        } else {
            std::fprintf(stderr, "voidrush: unknown option '%s'\n", argv[i]);
            Usage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;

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

    engine::Random::InitState(options.seedGiven ? options.seed : static_cast<unsigned>(std::time(nullptr)));
    scenes::RegisterGame();
    std::string first = options.scene.empty() ? scenes::FirstSceneName() : options.scene;
    if (!engine::SceneManager::LoadSceneImmediate(first)) return 1;

    double end = options.seconds;
    while (engine::Time::unscaledTimeAsDouble() + 1e-9 < end && !engine::Application::quitRequested()) {
        engine::World::Step();
    }
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames (" +
                      std::to_string(engine::Time::unscaledTime()) + " s simulated)");
    engine::World::Reset();
    engine::Prefs::Close();
    return 0;
}
