// The voidrush executable: boots the engine headless, opens the player's preferences and runs
// the game. By default its pilot plays: from start-up to the home screen, the level select, the
// loadout, a campaign round flown by touch, the result and home again, and the round's report is
// printed. Without the pilot the game runs for a span of simulated time.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "scenes/GameRegistry.h"

#include "Pilot.h"

namespace {

struct Options {
    double seconds = -1.0;  // not given: the pilot's limit, or 5 s without it
    std::string prefsPath;
    std::string scene;
    unsigned seed = 0;
    bool seedGiven = false;
    bool pilot = true;
    std::string server;  // the game's server, by its base address; empty: none is asked
    Pilot::Options pilotOptions;
};

// The longest a piloted run may take before it counts as stuck (simulated seconds).
constexpr double kPilotLimitSeconds = 3600.0;

bool ParseInt(const char* what, const char* v, int low, int high, int& out) {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (!end || *end || n < low || n > high) {
        std::fprintf(stderr, "voidrush: %s wants a whole number from %d to %d, got '%s'\n", what, low, high, v);
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

void Usage() {
    std::puts(
        "usage: voidrush [--level N] [--rounds N] [--seed N] [--prefs FILE] [--no-pilot] [--seconds N] [--scene NAME]\n"
        "                [--server URL | --offline]\n"
        "  --level N     the campaign level the pilot picks (default 1)\n"
        "  --rounds N    rounds the pilot plays before it stops at home (default 1)\n"
        "  --trace       the pilot prints what it sees every 5 s\n"
        "  --no-pilot    nobody plays: the game runs on its own for --seconds\n"
        "  --seconds N   simulated seconds to run at most (default 3600 with the pilot, else 5)\n"
        "  --prefs FILE  the preferences file (default $VOIDRUSH_PREFS or ~/.local/share/voidrush/prefs.sqlite)\n"
        "  --scene NAME  the scene to start in\n"
        "  --seed N      the gameplay random seed (default: from the clock)\n"
        "  --server URL  the game's server on this machine (http://127.0.0.1:PORT): trusted time, country\n"
        "  --offline     no server: nobody is asked and the game plays on its defaults (the default)");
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
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseInt("--level", v, 1, 200, o.pilotOptions.level)) return false;
        } else if (a == "--rounds") {
            const char* v = value("--rounds");
            if (!v || !ParseInt("--rounds", v, 1, 100, o.pilotOptions.rounds)) return false;
        } else if (a == "--trace") {
            o.pilotOptions.trace = true;
        } else if (a == "--no-pilot") {
            o.pilot = false;
        } else if (a == "--server") {
            const char* v = value("--server");
            if (!v) return false;
            if (!engine::net::WebRequest::IsLoopbackUrl(v)) {
                std::fprintf(stderr, "voidrush: --server wants an http address on this machine, got '%s'\n", v);
                return false;
            }
            o.server = v;
        } else if (a == "--offline") {
            o.server.clear();
        } else if (a == "--prefs") {
            const char* v = value("--prefs");
            if (!v) return false;
            // An empty path would quietly fall back to the default file: another profile.
            if (!*v) {
                std::fprintf(stderr, "voidrush: --prefs wants a file path, got an empty one\n");
                return false;
            }
            o.prefsPath = v;
        } else if (a == "--scene") {
            const char* v = value("--scene");
            if (!v) return false;
            o.scene = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v) return false;
            char* end = nullptr;
            const unsigned long n = std::strtoul(v, &end, 10);
            if (!end || *end || *v == '-') {
                std::fprintf(stderr, "voidrush: --seed wants a whole number, got '%s'\n", v);
                return false;
            }
            o.seed = static_cast<unsigned>(n);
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
    if (!options.server.empty()) {
        WebServiceConfig::UseServer(options.server);
        engine::Log::Info("Server: " + options.server);
    }
    std::string first = options.scene.empty() ? scenes::FirstSceneName() : options.scene;
    if (!engine::SceneManager::LoadSceneImmediate(first)) return 1;

    const double end = options.seconds >= 0 ? options.seconds : options.pilot ? kPilotLimitSeconds : 5.0;
    std::optional<Pilot> pilot;
    if (options.pilot) pilot.emplace(options.pilotOptions);
    while (engine::Time::unscaledTimeAsDouble() + 1e-9 < end && !engine::Application::quitRequested()) {
        if (pilot) {
            pilot->BeforeFrame();
            if (pilot->Done()) break;
        }
        engine::World::Step();
        // Playing on after a lost write would throw away what the player earns from here on.
        if (!engine::Prefs::WriteFailure().empty()) break;
    }
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames (" +
                      std::to_string(engine::Time::unscaledTime()) + " s simulated)");
    int status = 0;
    if (const std::string& lost = engine::Prefs::WriteFailure(); !lost.empty()) {
        std::fprintf(stderr, "voidrush: the profile could not be saved, stopping so no more progress is lost: %s\n",
                     lost.c_str());
        status = 1;
    } else if (pilot) {
        if (!pilot->failure().empty()) {
            std::fprintf(stderr, "voidrush: the pilot gave up: %s\n", pilot->failure().c_str());
            status = 1;
        } else if (!pilot->Done()) {
            std::fprintf(stderr, "voidrush: the pilot was not home again within %.0f simulated seconds\n", end);
            status = 1;
        } else {
            std::printf("Back at the home screen after %zu round(s); profile: %s\n", pilot->reports().size(),
                        prefsPath.c_str());
        }
    }
    engine::World::Reset();
    engine::Prefs::Close();
    return status;
}
