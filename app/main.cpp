// The voidrush executable: opens the player's preferences and runs the game, headless by default
// or in a window (--window). Headless, its pilot plays: from start-up to the home screen, the
// level select, the loadout, a campaign round flown by touch, the result and home again, and the
// round's report is printed. Without the pilot the game runs for a span of simulated time. In a
// window a person plays with the mouse.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "GameLoop.h"
#include "engine/net/WebRequest.h"
#include "tools/MGDebugHotkey.h"

namespace {

// Reads v as a decimal number and takes it only when it lies from low to high, both included.
// strtol leaves end at the first character it could not use, so "12x" is refused because end
// points at the x. A number too large for a long comes back as the largest long and then fails the
// range check. out is written only on success, so a refused value leaves the default in place. v
// must not be null; callers test that first.
bool ParseInt(const char* what, const char* v, int low, int high, int& out) {
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    if (!end || *end || n < low || n > high) {
        std::fprintf(stderr, "voidrush: %s wants a whole number from %d to %d, got '%s'\n", what, low, high, v);
        return false;
    }
    // The cast loses nothing, because n has just been shown to lie between two ints.
    out = static_cast<int>(n);
    return true;
}

// The same scheme as ParseInt for fractions of a second: out changes only on success and v must
// not be null. The caller words the complaint through wants, since the lower limit differs: with
// positive set 0 is refused, without it 0 is allowed.
bool ParseSeconds(const char* what, const char* wants, const char* v, bool positive, double& out) {
    char* end = nullptr;
    const double n = std::strtod(v, &end);
    // The comparisons are written as negations on purpose of their result for NaN: strtod accepts
    // "nan", every comparison with it is false, and so it is refused here. The upper limit also
    // turns away "inf".
    if (!end || *end || !(positive ? n > 0 : n >= 0) || !(n < 1e12)) {
        std::fprintf(stderr, "voidrush: %s wants %s, got '%s'\n", what, wants, v);
        return false;
    }
    out = n;
    return true;
}

// The value, or null (with a message) when it is missing or empty.
const char* NonEmpty(const char* what, const char* wants, const char* v) {
    // A null v passes straight through without a second message, because value() in Parse has
    // already said that the option needs one.
    if (v && !*v) {
        std::fprintf(stderr, "voidrush: %s wants %s, got an empty one\n", what, wants);
        return nullptr;
    }
    return v;
}

// Prints the help to standard output, both for --help and after an unknown option, whose own
// message goes to stderr. The ranges and defaults in the text are typed by hand and not taken from
// Parse, so a limit changed there must be changed here as well.
void Usage() {
    // The adjacent literals join into one string. puts prints it as it stands and adds the last
    // newline, so a percent sign in the text would need no escaping.
    std::puts(
        "usage: voidrush [--window [--pilot]] [--level N] [--mode campaign|boss] [--difficulty D] [--boss N] [--endless] [--open-levels] [--daily] [--clan [--clan-name NAME] [--clan-ask N] [--clan-give-aid] [--clan-boss-fight]] [--buy ID] [--tournament] [--event] [--world-boss] [--pvp [--pvp-mode M] [--pvp-let-go N]] [--clan-tour] [--chat-send TEXT] [--chat-wait TEXT] [--realtime] [--rounds N] [--ship N] [--seed N] [--prefs FILE] [--no-pilot]\n"
        "                [--seconds N] [--scene NAME] [--snapshot DIR [--snapshot-every SECONDS]] [--server URL | --offline]\n"
        "  --window      open a window and play with the mouse (a drag is a finger; Escape or Backspace is\n"
        "                the back key; closing the window quits); the game runs in real time and the pilot\n"
        "                is off unless --pilot is given. Without it the game runs headless, as fast as it can\n"
        "  --pilot       let the pilot play (the default headless)\n"
        "  --dev         the developer overlay (developer builds only; also VOIDRUSH_DEV=1);\n"
        "                with --scene DebugHome it starts at the developer set-up form\n"
        "                [--upgrade-ship N] [--unlock-ship N] [--unlock-drone N] [--drone-mission N]\n"
        "                [--ship-mission N]\n"
        "                [--drones A,B]\n"
        "  --level N     the campaign level the pilot picks (default 1)\n"
        "  --mode M      campaign (the level map, default) or boss (the level select's boss tab); in boss\n"
        "                mode --level is the boss's level (4, 8, ...) and a profile that has not met that boss\n"
        "                plays the campaign up to it first\n"
        "  --difficulty D  campaign 0 Medium, 1 Hard, 2 Crazy (default 0); boss mode 1 Easy, 2 Medium, 3 Hard\n"
        "                (default 1)\n"
        "  --boss N      the same as --mode boss --level N\n"
        "  --open-levels a developer's switch: opens the campaign up to --level on this profile first\n"
        "  --endless     the pilot plays an endless run\n"
        "  --rounds N    rounds the pilot plays before it stops at home (default 1; 0: only its errands)\n"
        "  --trace       the pilot prints what it sees every 5 s\n"
        "  --autopilot   in rounds the developer's auto-pilot flies the ship (the pilot only taps once)\n"
        "  --ship N      the start ship (2..10) the pilot picks in the loadout (default: ship 1)\n"
        "  --upgrade-ship N   first, in the hangar: one power step of ship N (1..10)\n"
        "  --unlock-ship N    first, in the hangar: unlock ship N (4..10)\n"
        "  --unlock-drone N   first, in the hangar: unlock drone N (1..8) with tickets and gold\n"
        "  --drones A,B  the drones (1..8) taken into the rounds: those not owned are unlocked in the\n"
        "                hangar's drone panel first; a round's drone pickups then bring these\n"
        "  --drone-mission N  play drone mission N (1..8) instead of the campaign level\n"
        "  --ship-mission N   play ship mission N (1..10) with ship N instead of the campaign level\n"
        "  --daily       the pilot turns the lucky wheel and claims the done daily quests first\n"
        "  --clan        the pilot first opens the clan home, joins or creates a clan, donates and reads its mail\n"
        "                then opens the clan boss home and its ranking and the tournament screen, and asks for aid\n"
        "                (the clan home opens from campaign level 20: --open-levels --level 20 on a new profile)\n"
        "  --clan-name NAME  the clan errand joins the listed clan NAME (default: the first listed)\n"
        "  --clan-ask N  the item (1..17) the clan errand asks the clan for (default 3, a crystal; 5 is 2000 gold)\n"
        "  --clan-give-aid  the clan errand gives the first aid another member asked for instead of asking\n"
        "  --clan-boss-fight  the clan errand fights the clan boss when its daily window is open (else it only reads\n"
        "               the boss home, so the errand is the same at any hour)\n"
        "  --social-login ID  the pilot first signs in to the social account ID (the server's development sign-in)\n"
        "  --buy ID      the pilot first buys product ID (gold4000, say) from the shop (needs --store-approve)\n"
        "  --tournament  after its rounds the pilot enters the running tournament from home, plays its run\n"
        "                and reads its rank (the entry fee comes from the gold of the rounds before)\n"
        "  --event       after its rounds the pilot opens the running event from home and reads its level,\n"
        "                coins and top list (needs --social-login and campaign level 4)\n"
        "  --world-boss  after its rounds the pilot opens the world boss from home, plays one turn and\n"
        "                reads the shared hit points before and after (needs --social-login and level 6)\n"
        "  --pvp         after its rounds the pilot opens the PvP hub from home, starts a one-against-one\n"
        "                quick match at the smallest gold stake (1000), waits in the room for an opponent,\n"
        "                plays the match to its end dialog and comes home (needs a server and level 4)\n"
        "  --pvp-mode M  with --pvp, the mode played from the hub: random (the quick match in the server's\n"
        "                random-ship window, with the ship it assigns), arena (pays the fee, plays one arena\n"
        "                match and reads the arena board; needs level 9, a first quick match is started and\n"
        "                left when none was) or survival (one survival match the server referees)\n"
        "  --pvp-let-go N  in the match the pilot lets go of the ship from wave N on, so the match ends\n"
        "  --clan-tour   at home the pilot first opens the clan home (joining a clan as --clan does), plays\n"
        "                one clan-tournament match at its gold bet and reads the tournament screen again\n"
        "                (needs a server, a running tournament and level 20)\n"
        "  --chat-send TEXT  at home the pilot first opens the chat panel and sends TEXT in the world channel\n"
        "                (it waits for the service's echo; needs a server)\n"
        "  --chat-wait TEXT  at home the pilot first opens the chat panel and waits (up to 300 s) until another\n"
        "                player's message TEXT shows in the world channel (with --realtime, wall-clock seconds)\n"
        "  --realtime    headless, pace the frames to the wall clock (60 a second) instead of as fast as\n"
        "                possible: two games on one machine can then play a match against each other\n"
        "  --no-pilot    nobody plays: the game runs on its own for --seconds\n"
        "  --seconds N   simulated seconds to run at most (default 3600 with the pilot, no limit in a\n"
        "                window, else 5)\n"
        "  --snapshot DIR          write the frame as a PNG into DIR every --snapshot-every simulated\n"
        "                          seconds (default 1), drawn off-screen: no display needed\n"
        "  --prefs FILE  the preferences file (default $VOIDRUSH_PREFS or ~/.local/share/voidrush/prefs.sqlite)\n"
        "  --scene NAME  the screen to start in: a scene, or a popup by its template path (Popups/UIPause)\n"
        "                or class name, opened in its own scene as the game opens it; the pilot is off\n"
        "                unless --pilot is given. With --snapshot (and no --snapshot-every) the run\n"
        "                writes the one frame DIR/NAME.png of the screen once it is up, at the window's\n"
        "                size, and ends\n"
        "  --seed N      the gameplay random seed (default: from the clock)\n"
        "  --server URL  the game's server on this machine (http://127.0.0.1:PORT): trusted time, country\n"
        "  --offline     no server: nobody is asked and the game plays on its defaults (the default)\n"
        "  --store-approve  the store's sandbox approves purchases, signing receipts with the key in\n"
        "                $VOIDRUSH_STORE_KEY (a developer setting; without it every purchase is refused)");
}

// Walks the arguments once from left to right and writes each into o, so for options that share a
// field the later one wins. Checks that depend on more than one option wait until after the loop,
// which lets the options come in any order. On false, o may be partly filled and must not be run;
// main then ends with status 2.
bool Parse(int argc, char** argv, RunOptions& o) {
    // Remembers that --pilot or --no-pilot was given, so that the rule after the loop for windows
    // and named screens does not override an explicit choice.
    bool pilotChosen = false;
    // Tells a given --snapshot-every from the default interval: with --scene and --snapshot,
    // giving it asks for a series of frames instead of a single one.
    bool everyGiven = false;
    // -1 stands for not given. The number is kept aside until the mode is known, since both the
    // default and the range depend on it.
    int difficulty = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Hands out the argument after the current one and moves i onto it, so the loop does not
        // read it again as an option. Whatever follows is taken, even another option: in "--level
        // --endless" the level gets the text "--endless", which ParseInt then refuses.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "voidrush: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--dev") {
            // The developer overlay; only a developer (Debug) build carries it.
            dev_tools::SetSwitch(true);
            // Only a warning: a build without the tools still goes on with the remaining options.
            if (!dev_tools::BuiltIn()) std::fprintf(stderr, "voidrush: --dev: this build has no developer tools\n");
            continue;
        }
        if (a == "--help" || a == "-h") {
            Usage();
            // Ends the process from inside the loop with status 0, so nothing after --help is
            // looked at and no game starts.
            std::exit(0);
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            // 0 is a valid span here. A negative o.seconds is left to mean that no span was given,
            // which the snapshot rule after the loop relies on.
            if (!v || !ParseSeconds("--seconds", "a non-negative number", v, false, o.seconds)) return false;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseInt("--level", v, 1, 200, o.pilotOptions.level)) return false;
        } else if (a == "--boss") {
            const char* v = value("--boss");
            // Shares the level field with --level, so in "--boss 8 --level 4" the boss level ends
            // up as 4.
            if (!v || !ParseInt("--boss", v, 1, 200, o.pilotOptions.level)) return false;
            o.pilotOptions.bossMode = true;
        } else if (a == "--mode") {
            const char* v = value("--mode");
            if (!v) return false;
            if (std::string_view(v) == "boss") {
                o.pilotOptions.bossMode = true;
            } else if (std::string_view(v) != "campaign") {
                std::fprintf(stderr, "voidrush: --mode wants campaign or boss, got '%s'\n", v);
                return false;
            }
        } else if (a == "--difficulty") {
            const char* v = value("--difficulty");
            // 0 to 3 covers both modes together, campaign 0 to 2 and boss 1 to 3. The exact check
            // has to wait, because --mode or --boss may still follow.
            if (!v || !ParseInt("--difficulty", v, 0, 3, difficulty)) return false;
        } else if (a == "--endless") {
            o.pilotOptions.endless = true;
        } else if (a == "--open-levels") {
            o.pilotOptions.openLevels = true;
        } else if (a == "--rounds") {
            const char* v = value("--rounds");
            // 0 is allowed and leaves the pilot with its errands alone.
            if (!v || !ParseInt("--rounds", v, 0, 100, o.pilotOptions.rounds)) return false;
        } else if (a == "--ship") {
            const char* v = value("--ship");
            if (!v || !ParseInt("--ship", v, 1, 10, o.pilotOptions.ship)) return false;
        } else if (a == "--upgrade-ship" || a == "--unlock-ship" || a == "--unlock-drone" || a == "--drone-mission" ||
                   a == "--ship-mission") {
            // The name is taken before value() moves i on to the number, so that messages name the
            // option and not its value.
            const char* name = argv[i];
            const char* v = value(name);
            const bool drone = a == "--unlock-drone" || a == "--drone-mission";
            // Five options share one branch and differ only in the field they fill and in their
            // range. The last arm needs no test of its own: only --drone-mission is left by then.
            int& target = a == "--upgrade-ship" ? o.pilotOptions.upgradeShip
                          : a == "--unlock-ship" ? o.pilotOptions.unlockShip
                          : a == "--unlock-drone" ? o.pilotOptions.unlockDrone
                          : a == "--ship-mission" ? o.pilotOptions.shipMission
                                                  : o.pilotOptions.droneMission;
            // The lower limit is 4 for --unlock-ship and 1 for the others; the upper limit is 8
            // for the two drone options and 10 for the ship options. So --unlock-ship 3 and
            // --drone-mission 9 are both refused.
            if (!v || !ParseInt(name, v, a == "--unlock-ship" ? 4 : 1, drone ? 8 : 10, target)) return false;
        } else if (a == "--drones") {
            const char* v = value("--drones");
            if (!v) return false;
            std::string list(v);
            size_t at = 0;
            // Cuts the list at its commas. For "3,5" the first pass takes "3" and sets at to 2;
            // the second finds no comma, takes "5" up to the end and sets at to 4, past the size
            // of 3, which ends the loop. The <= lets a trailing comma yield one more, empty piece,
            // which ParseInt reads as 0 and refuses.
            while (at <= list.size()) {
                // find answers npos when no comma is left; min turns that into the end of the
                // list, so the last piece is cut like the others.
                const size_t comma = std::min(list.find(',', at), list.size());
                const std::string one = list.substr(at, comma - at);
                int drone = 0;
                if (!ParseInt("--drones", one.c_str(), 1, 8, drone)) return false;
                // Appends, so the order given is kept, a repeated number stays in twice, and a
                // second --drones adds to the first.
                o.pilotOptions.drones.push_back(drone);
                at = comma + 1;
            }
        } else if (a == "--autopilot") {
            o.pilotOptions.autoPilot = true;
        } else if (a == "--trace") {
            o.pilotOptions.trace = true;
        } else if (a == "--daily") {
            o.pilotOptions.daily = true;
        } else if (a == "--clan") {
            o.pilotOptions.clan = true;
        } else if (a == "--clan-name") {
            const char* v = NonEmpty("--clan-name", "a clan's name", value("--clan-name"));
            if (!v) return false;
            // Naming a clan also switches the clan errand on, so --clan need not be given as well.
            // --clan-ask, --clan-give-aid and --clan-boss-fight do the same.
            o.pilotOptions.clan = true;
            o.pilotOptions.clanName = v;
        } else if (a == "--clan-ask") {
            const char* v = value("--clan-ask");
            if (!v || !ParseInt("--clan-ask", v, 1, 17, o.pilotOptions.clanAsk)) return false;
            o.pilotOptions.clan = true;
        } else if (a == "--clan-give-aid") {
            o.pilotOptions.clan = true;
            o.pilotOptions.clanGiveAid = true;
        } else if (a == "--clan-boss-fight") {
            o.pilotOptions.clan = true;
            o.pilotOptions.clanBossFight = true;
        } else if (a == "--social-login") {
            const char* v = value("--social-login");
            if (!v || !*v) return false;
            o.pilotOptions.socialLogin = v;
        } else if (a == "--buy") {
            const char* v = value("--buy");
            if (!v) return false;
            // An empty ID counts as no errand: Pilot::BuyErrand returns false at once when buy is
            // empty. Whether the shop sells the product is found out only there, in the running
            // game.
            o.pilotOptions.buy = v;
        } else if (a == "--tournament") {
            o.pilotOptions.tournament = true;
        } else if (a == "--event") {
            o.pilotOptions.event = true;
        } else if (a == "--world-boss") {
            o.pilotOptions.worldBoss = true;
        } else if (a == "--pvp") {
            o.pilotOptions.pvp = true;
        } else if (a == "--pvp-mode") {
            const char* v = value("--pvp-mode");
            if (!v) return false;
            const std::string mode = v;
            // The mode is checked against the three known words before either field is set. A
            // valid one also turns --pvp on.
            if (mode != "random" && mode != "arena" && mode != "survival") {
                std::fprintf(stderr, "voidrush: --pvp-mode wants random, arena or survival, got '%s'\n", v);
                return false;
            }
            o.pilotOptions.pvp = true;
            o.pilotOptions.pvpMode = mode;
        } else if (a == "--clan-tour") {
            o.pilotOptions.clanTour = true;
        } else if (a == "--pvp-let-go") {
            const char* v = value("--pvp-let-go");
            // Sets the wave alone; unlike --pvp-mode it does not turn the PvP errand on.
            if (!v || !ParseInt("--pvp-let-go", v, 1, 1000, o.pilotOptions.pvpLetGoWave)) return false;
        } else if (a == "--chat-send" || a == "--chat-wait") {
            const char* name = argv[i];
            // One branch serves both chat options, so the name from the command line is passed on
            // for the messages. The field is chosen below by a, which still views the option's
            // text although i has moved.
            const char* v = NonEmpty(name, "a text", value(name));
            if (!v) return false;
            (a == "--chat-send" ? o.pilotOptions.chatSend : o.pilotOptions.chatWait) = v;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--no-pilot") {
            o.pilot = false;
            pilotChosen = true;
        } else if (a == "--pilot") {
            o.pilot = true;
            pilotChosen = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--snapshot") {
            const char* v = NonEmpty("--snapshot", "a folder", value("--snapshot"));
            if (!v) return false;
            o.snapshotDir = v;
        } else if (a == "--snapshot-every") {
            const char* v = value("--snapshot-every");
            if (!v || !ParseSeconds("--snapshot-every", "a positive number of seconds", v, true, o.snapshotEvery)) return false;
            everyGiven = true;
        } else if (a == "--server") {
            const char* v = value("--server");
            if (!v) return false;
            // Only an address that IsLoopbackUrl accepts is stored; any other ends the parse
            // before o.server is touched.
            if (!engine::net::WebRequest::IsLoopbackUrl(v)) {
                std::fprintf(stderr, "voidrush: --server wants an http address on this machine, got '%s'\n", v);
                return false;
            }
            o.server = v;
        } else if (a == "--store-approve") {
            // The key comes from the environment, so the option itself takes no value. An unset
            // variable and an empty one are treated alike: the parse ends instead of going on
            // without a key.
            const char* key = std::getenv("VOIDRUSH_STORE_KEY");
            if (!key || !*key) {
                std::fprintf(stderr, "voidrush: --store-approve needs the signing key in VOIDRUSH_STORE_KEY\n");
                return false;
            }
            o.storeSigningKey = key;
        } else if (a == "--offline") {
            // Clears an address given earlier, so between --server and --offline the later one
            // decides.
            o.server.clear();
        } else if (a == "--prefs") {
            // An empty path would quietly fall back to the default file: another profile.
            const char* v = NonEmpty("--prefs", "a file path", value("--prefs"));
            if (!v) return false;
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
            // The minus sign needs its own test, because strtoul accepts one and wraps the result
            // round: "-1" would become the largest unsigned long instead of an error.
            if (!end || *end || *v == '-') {
                std::fprintf(stderr, "voidrush: --seed wants a whole number, got '%s'\n", v);
                return false;
            }
            o.seed = static_cast<unsigned>(n);
            // Kept beside the seed because 0 is a valid seed and so cannot stand for "none given".
            o.seedGiven = true;
        } else {
            std::fprintf(stderr, "voidrush: unknown option '%s'\n", argv[i]);
            Usage();
            return false;
        }
    }
    // A person plays in a window; the pilot flies only when asked. A screen asked for by name is
    // looked at, not played through.
    if ((o.window || !o.scene.empty()) && !pilotChosen) o.pilot = false;
    // With a named screen, a folder, no interval and no window, the run is for one picture of that
    // screen. Giving --snapshot-every or --window leaves the ordinary snapshots at intervals.
    if (!o.scene.empty() && !o.snapshotDir.empty() && !everyGiven && !o.window) {
        o.snapshotScreen = true;
        // Applies only when --seconds was not given. ScreenOpener::Step may wait until frame 1320
        // for the ship, which is 22 s at 60 frames a second, and then spends a second on each
        // action, so 120 s leaves ample room.
        if (o.seconds < 0) o.seconds = 120;  // a round's popup waits for the ship to fly in
    }
    // Each mode's default difficulty is its easiest; each has three.
    const int lowest = o.pilotOptions.bossMode ? 1 : 0;
    // Without --difficulty a boss run gets 1 and a campaign run 0, so the default passes the check
    // below.
    if (difficulty < 0) difficulty = lowest;
    // Now that the mode is settled the exact range applies: 3 passes in boss mode, where the top
    // is 1 + 2, but not in campaign, where it is 0 + 2; 0 passes in campaign only.
    if (difficulty < lowest || difficulty > lowest + 2) {
        std::fprintf(stderr, "voidrush: --difficulty is %d to %d in %s mode, got %d\n", lowest, lowest + 2,
                     o.pilotOptions.bossMode ? "boss" : "campaign", difficulty);
        return false;
    }
    o.pilotOptions.difficulty = difficulty;
    return true;
}

}  // namespace

// Options that cannot be used end the program with status 2 before any part of the game is
// started; otherwise the exit status is whatever RunGame returns.
int main(int argc, char** argv) {
    RunOptions options;
    if (!Parse(argc, argv, options)) return 2;
    return RunGame(options);
}
