/*
 * Turns the program's arguments into either one admin command on a store or a running server.
 * RunCommandLine hands everything after a leading "admin" to RunAdmin, which opens the store, runs
 * a single command and returns. Otherwise it fills a ServerOptions from the arguments and two
 * environment variables, checks the options that depend on each other, blocks the stop signals,
 * fits the connection cap to the descriptor limit and starts the server. It then sleeps until
 * SIGINT or SIGTERM arrives and stops the server. Exit codes are 0 for success, 1 when the store
 * or the server cannot be opened or started, and 2 for the other failures.
 */
#include "server/app/CommandLine.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/app/AdminDump.h"
#include <nlohmann/json.hpp>

#include "server/analytics/AnalyticsSink.h"
#include "server/clock/ServerClock.h"
#include "server/config/RemoteConfig.h"
#include "server/config/Seeds.h"
#include "server/backend/Nesting.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/http/VoidrushServer.h"
#include "server/pubsub/Redis.h"
#include "server/store/PgConnection.h"
#include "server/store/Store.h"

namespace server {

namespace {

// The caller picks the stream: stdout when help was asked for, stderr when the arguments were
// wrong, so an error never mixes with output that a script reads.
void Usage(std::FILE* to) {
    std::fputs(
        "usage: voidrush-server --db FILE | --store postgresql://USER@HOST:PORT/DB [--pubsub redis://HOST:PORT] [--node NAME]\n"
        "                       [--public-http URL] [--public-ws URL] [--listen HOST:PORT] [--ws-listen HOST:PORT] [--ready-file FILE] [--clock wall|manual]\n"
        "                       [--start-time T] [--country CODE] [--app-version N] [--seed DIR] [--dev-sign-in]\n"
        "       voidrush-server admin --db FILE | --store postgresql://USER@HOST:PORT/DB\n"
        "                       clock-advance SECONDS | clock-show | seed DIR\n"
        "                       | rtdb-put PATH JSON | config-set KEY VALUE | analytics-dump\n"
        "                       | dump TABLE   (every row, one JSON object a line)\n"
        "  --db FILE          the SQLite database (created when missing; a damaged or newer one is refused)\n"
        "  --store postgresql://USER@HOST:PORT/DB  a PostgreSQL database instead, which several servers can\n"
        "                     share (a loopback host; the password, if any, from $PGPASSFILE or ~/.pgpass)\n"
        "  --pubsub redis://HOST:PORT  a Redis (loopback) that several servers in front of the same players\n"
        "                     share: the chat's messages and presence reach the players of every server,\n"
        "                     and each server's board writes the others' boards\n"
        "  --node NAME        this server's name among them (letters, digits, - _ .; required with --pubsub,\n"
        "                     one running server a name), in the discovery document\n"
        "  --public-http URL  the http(s):// address clients reach this server at (through the load balancer),\n"
        "                     as GET /v1/discovery names it (the ready file keeps the listeners'); default: --listen's\n"
        "  --public-ws URL    the same for the WebSocket listener (ws:// or wss://); default: --ws-listen's\n"
        "  --listen HOST:PORT a loopback address to answer on (default 127.0.0.1:0: a free port)\n"
        "  --ws-listen HOST:PORT  the multiplayer rooms' WebSocket listener (default 127.0.0.1:0; \"off\" for none)\n"
        "  --ready-file FILE  written with {\"http\":...,\"ws\":...} once listening, removed on stop\n"
        "  --clock wall|manual  manual: the clock stands still until `admin clock-advance` moves it\n"
        "  --start-time T     manual clock: start at T (Unix seconds or 2026-01-15T09:00:00Z)\n"
        "  --country CODE     what the country look-up answers (2-3 letters; default: not known)\n"
        "  --app-version N    the newest build's update number: the version check asks older builds to update\n"
        "  --seed DIR         first-start data (resources/server: live-ops, clans, system mail, social\n"
        "                     accounts), loaded into an empty database; DIR/cdn is served at /cdn/<file>\n"
        "  --identity-key-file FILE  the key (32 bytes or more) the development sign-in signs ID tokens with;\n"
        "                     default: a random key made at start\n"
        "  --threads N        the threads that answer HTTP (default 0: one per core, at most 8, on\n"
        "                     SQLite, whose writes go through one writer, so more only wait on it; two\n"
        "                     per core, at most 16, on PostgreSQL); where a request may wait on another\n"
        "                     process (PostgreSQL, --pubsub) up to 8 more read and write the connections\n"
        "                     meanwhile; one more runs the WebSocket rooms and chat\n"
        "  --max-connections-per-address N  connections one client address may hold open at once\n"
        "                     (HTTP and WebSocket each; default 256). At the cap the address's newest idle\n"
        "                     kept-alive connection is closed to make room, so the clients behind one address\n"
        "                     share it; behind a proxy or load balancer every client has the proxy's address:\n"
        "                     set N to the proxy's own connection limit (or above), and cap clients there\n"
        "  --max-connections N  connections open at once over the whole server, both listeners (default 4096,\n"
        "                     and never above the descriptor limit less 64, or half of a limit of 128 or\n"
        "                     less); at the cap the oldest idle\n"
        "                     connection is closed to make room, else the new one is refused (503)\n"
        "  --body-budget-mib N  the memory every unfinished request body and every WebSocket reader's\n"
        "                     unsent frames together may hold (default 64; each side at most three\n"
        "                     quarters, one client address a sixteenth of it in bodies, or one largest\n"
        "                     body if more); a body that does not fit is answered 503 at once, and when a\n"
        "                     frame does not fit the reader furthest behind is dropped (a reader is also\n"
        "                     dropped once 1 MiB of its frames wait unsent)\n"
        "  --sign-ins-per-minute N  the sign-ins (a secret traded for a token) one player, and one client\n"
        "                     address, may make in a minute (default 10 per player, 300 per address);\n"
        "                     0 lifts both: only for a load generator on this machine\n"
        "  --dev-sign-in      serve the development sign-in (POST /auth/v1/social/dev), which lets a caller\n"
        "                     make and sign in to accounts by secrets it chooses: for development and tests\n"
        "                     only; off by default\n"
        "  Descriptors: at start the server raises its soft limit of open files to the hard limit. When an\n"
        "  accept still fails (no descriptor left), it closes the oldest idle connection and waits before\n"
        "  accepting again, 10 ms at first and up to 1 s while the failures go on.\n"
        "  --admin-token-file FILE  turns on the operators' /admin/v1 routes with the token in FILE\n"
        "                     (32 characters or more; $VOIDRUSH_ADMIN_TOKEN does the same); off by default\n"
        "  $VOIDRUSH_STORE_KEY  the key the store signs purchase receipts with; without it no receipt is\n"
        "                     checked and no purchase counts on the server\n",
        to);
}

// Returns the exit code as well as printing, so that a caller can report and leave in one
// statement: return Fail("...").
int Fail(const std::string& message) {
    std::fprintf(stderr, "voidrush-server: %s\n", message.c_str());
    return 2;
}

// Takes the arguments after the word "admin". The store option may stand before, between or after
// the command's own words, because the loop pulls it out and keeps the others in order in rest.
// With "dump --db game.db players", db becomes "game.db" and rest becomes "dump", "players".
int RunAdmin(const std::vector<std::string_view>& args) {
    std::string db;
    std::vector<std::string_view> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        // The operator's tools work on the store the servers share as on a file of one server's.
        if ((args[i] == "--db" || args[i] == "--store") && i + 1 < args.size()) {
            db = args[++i];
        } else {
            // A store option with no value after it also lands here, so it counts as a word of the
            // command.
            rest.push_back(args[i]);
        }
    }
    if (db.empty() || rest.empty()) {
        Usage(stderr);
        return 2;
    }
    auto opened = Store::Open(db);
    if (!opened) {
        std::fprintf(stderr, "voidrush-server: %s\n", opened.error.c_str());
        return 1;
    }
    // The reference is into the object that opened holds, so opened has to stay in scope until the
    // command has finished.
    Store& store = *opened.store;
    // Each command is matched by name and by exact word count, so a known name with too few or too
    // many words falls through to the usage text at the end.
    if (rest[0] == "clock-advance" && rest.size() == 2) {
        char* end = nullptr;
        // strtoll needs a terminated string, which a string_view does not promise, hence the copy.
        const std::string text(rest[1]);
        const long long seconds = std::strtoll(text.c_str(), &end, 10);
        // end points at the first character that was not part of the number: for "60" that is the
        // terminator, for "60s" it is the "s" and the command is refused. Empty text needs its own
        // test, since strtoll stops at its terminator too and would yield 0.
        if (text.empty() || *end) return Fail("clock-advance wants a whole number of seconds, got '" + text + "'");
        const auto reading = store.AdvanceManualClock(seconds);
        // An empty reading means that the store has no manual clock to move. A successful advance
        // prints the new time, not the number of seconds added.
        if (!reading) return Fail(db + " has no manual clock: start the server once with --clock manual");
        std::printf("%s\n", FormatHttpDate(*reading).c_str());
        return 0;
    }
    if (rest[0] == "clock-show" && rest.size() == 1) {
        const auto reading = store.ManualClockReading();
        if (!reading) return Fail(db + " has no manual clock");
        std::printf("%s\n", FormatHttpDate(*reading).c_str());
        return 0;
    }
    if (rest[0] == "dump" && rest.size() == 2) {
        std::string error;
        // Rows go to stdout as they are read, so a dump that fails partway may already have
        // printed some of them; the exit code tells the two cases apart.
        if (!DumpTable(store, std::string(rest[1]), stdout, error)) return Fail(error);
        return 0;
    }
    if (rest[0] == "seed" && rest.size() == 2) {
        const seeds::Loaded loaded = seeds::Load(store, std::string(rest[1]), false);
        if (!loaded.error.empty()) return Fail(loaded.error);
        std::printf("seeded %d nodes and %d configuration values\n", loaded.nodes, loaded.values);
        return 0;
    }
    if (rest[0] == "rtdb-put" && rest.size() == 3) {
        const rtdb::Path path = rtdb::ParsePath(rest[1]);
        // A path without parts names the root, and writing there is refused, so a single command
        // cannot replace the whole tree.
        if (!path.error.empty() || path.parts.empty()) return Fail("rtdb-put: " + (path.error.empty() ? "the root" : path.error));
        const auto value = backend::ParseJson(rest[2]);
        if (value.is_discarded()) return Fail("rtdb-put: the value is not JSON nested at most 64 deep");
        const rtdb::Written written = rtdb::RealtimeTree(store).Put(path, value);
        if (written.httpStatus != 200) return Fail("rtdb-put: " + written.error);
        return 0;
    }
    if (rest[0] == "config-set" && rest.size() == 3) {
        std::string error;
        if (!config::Set(store, std::string(rest[1]), std::string(rest[2]), error)) return Fail(error);
        return 0;
    }
    if (rest[0] == "analytics-dump" && rest.size() == 1) {
        // Prints one JSON object a line, in the order in which Events returns them. An event
        // without a player shows null rather than an empty string. The params are stored as text
        // and parsed again here, so they appear as a nested object and not as an escaped string.
        for (const auto& event : analytics::Events(store)) {
            std::printf("%s\n", nlohmann::json{{"at", event.receivedAt},
                                               {"player", event.player ? nlohmann::json(*event.player) : nlohmann::json()},
                                               {"name", event.name},
                                               {"params", backend::ParseJson(event.params)}}
                                     .dump()
                                     .c_str());
        }
        return 0;
    }
    Usage(stderr);
    return 2;
}

}  // namespace

// The program's entry point apart from main itself: it returns the process's exit code and, for a
// server, does not return until the server has stopped. "admin" is recognised only as the first
// argument.
int RunCommandLine(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "admin") return RunAdmin({args.begin() + 1, args.end()});

    ServerOptions options;
    // From here on an empty db means that no store was given, whatever default the field carries.
    // Both the test for a second store option and the final "is required" test rely on that.
    options.db.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. It must therefore be called at most once for each option. A value that begins
        // with dashes is taken as it stands.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return std::string(args[++i]);
        };
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        }
        // Options without a value have to be handled above the call to value(), which would
        // otherwise swallow the argument after them.
        if (a == "--dev-sign-in") {
            options.devSignIn = true;
            continue;
        }
        const auto v = value();
        // This comes before the option's name is checked, so an unknown option at the very end is
        // reported as lacking a value, and elsewhere as unknown.
        if (!v) return Fail(std::string(a) + " needs a value (see --help)");
        if (a == "--db" || a == "--store") {
            // --db and --store fill the same field, so a second one is refused whichever of the
            // two it is, instead of silently replacing the first.
            if (!options.db.empty()) return Fail("give the store once: --db FILE or --store postgresql://...");
            if (a == "--db" && db::IsPostgresUrl(*v)) {
                return Fail("--db takes an SQLite file; a PostgreSQL database is --store " + std::string("postgresql://..."));
            }
            if (a == "--store" && !db::IsPostgresUrl(*v)) {
                return Fail("--store takes a postgresql://USER@HOST:PORT/DB address; an SQLite file is --db FILE");
            }
            options.db = *v;
        } else if (a == "--pubsub") {
            if (!pubsub::IsRedisUrl(*v)) return Fail("--pubsub takes a redis://HOST:PORT address");
            options.pubsub = *v;
        } else if (a == "--node") {
            options.node = *v;
        } else if (a == "--public-http") {
            options.publicHttp = *v;
        } else if (a == "--public-ws") {
            options.publicWs = *v;
        } else if (a == "--listen") {
            options.listen = *v;
        } else if (a == "--ws-listen") {
            // An empty address stands for "no WebSocket listener", and "off" is how the command
            // line spells it.
            options.wsListen = *v == "off" ? std::string() : *v;
        } else if (a == "--ready-file") {
            options.readyFile = *v;
        } else if (a == "--seed") {
            options.seed = *v;
        } else if (a == "--identity-key-file") {
            // Read in binary and used byte for byte: unlike the admin token below, a final line
            // break stays part of the key and counts towards the 32 bytes.
            std::ifstream in(*v, std::ios::binary);
            std::ostringstream key;
            key << in.rdbuf();
            // Only a stream that failed is reported as unreadable. A file that opens but is empty
            // leaves the input stream good and is caught by the length test that follows.
            if (!in && key.str().empty()) return Fail("--identity-key-file: cannot read " + *v);
            if (key.str().size() < 32) return Fail("--identity-key-file: " + *v + " holds fewer than 32 bytes");
            options.identityKey = key.str();
        } else if (a == "--admin-token") {
            // Every user of the machine can read a process's arguments.
            return Fail("--admin-token would show the token in the process list: use --admin-token-file FILE or "
                        "$VOIDRUSH_ADMIN_TOKEN");
        } else if (a == "--admin-token-file") {
            std::ifstream in(*v, std::ios::binary);
            std::ostringstream token;
            token << in.rdbuf();
            if (!in && token.str().empty()) return Fail("--admin-token-file: cannot read " + *v);
            options.adminToken = token.str();
            // An editor's final line break is no part of the token.
            while (!options.adminToken.empty() &&
                   (options.adminToken.back() == '\n' || options.adminToken.back() == '\r')) {
                // Removes every trailing line break, not just one: "abc\r\n" becomes "abc". A file
                // of nothing but line breaks ends up empty and is refused below.
                options.adminToken.pop_back();
            }
            if (options.adminToken.empty()) return Fail("--admin-token-file: " + *v + " holds no token");
        } else if (a == "--country") {
            options.country = *v;
        } else if (a == "--app-version") {
            // Digits only and at most six of them, so the largest value is 999999 and std::stoi
            // can neither throw nor overflow. A sign, a space or a decimal point is refused as
            // well.
            if (v->empty() || v->size() > 6 || v->find_first_not_of("0123456789") != std::string::npos) {
                return Fail("--app-version wants a whole number, got '" + *v + "'");
            }
            options.latestAppVersion = std::stoi(*v);
        } else if (a == "--sign-ins-per-minute") {
            if (v->empty() || v->size() > 6 || v->find_first_not_of("0123456789") != std::string::npos) {
                return Fail("--sign-ins-per-minute wants a whole number, got '" + *v + "'");
            }
            // Zero passes the check above on purpose: it is the documented way to lift the limit.
            options.signInsPerMinute = std::stoi(*v);
        } else if (a == "--threads" || a == "--max-connections-per-address" || a == "--max-connections" ||
                   a == "--body-budget-mib") {
            if (v->empty() || v->size() > 6 || v->find_first_not_of("0123456789") != std::string::npos) {
                return Fail(std::string(a) + " wants a whole number, got '" + *v + "'");
            }
            const int n = std::stoi(*v);
            // --threads is dealt with before the test for 1 or more, because 0 is a valid value
            // for it and means the default. For the three other options 0 is refused.
            if (a == "--threads") {
                options.threads = n;
            } else if (n < 1) {
                return Fail(std::string(a) + " wants 1 or more");
            } else if (a == "--max-connections") {
                options.limits.maxConnections = n;
            } else if (a == "--body-budget-mib") {
                // Shifting by 20 turns MiB into bytes: 64 becomes 67108864. The cast comes first
                // because the shift would overflow a 32-bit int from 2048 MiB up.
                options.limits.bodyBudgetBytes = static_cast<std::size_t>(n) << 20;
            } else {
                options.limits.maxConnectionsPerAddress = n;
            }
        } else if (a == "--clock") {
            if (*v == "wall") {
                options.clock = ServerOptions::Clock::Wall;
            } else if (*v == "manual") {
                options.clock = ServerOptions::Clock::Manual;
            } else {
                return Fail("--clock wants wall or manual, got '" + *v + "'");
            }
        } else if (a == "--start-time") {
            // Only the format is checked here. Whether the clock is manual can be judged only
            // after the loop, since --clock may follow --start-time.
            options.startAt = ParseTimeArgument(*v);
            if (!options.startAt) return Fail("--start-time wants Unix seconds or YYYY-MM-DDTHH:MM:SSZ, got '" + *v + "'");
        } else {
            return Fail("unknown option '" + std::string(a) + "' (see --help)");
        }
    }
    if (options.db.empty()) return Fail("--db FILE or --store postgresql://... is required (see --help)");
    // From the environment, not the command line: the process list shows every argument.
    if (const char* key = std::getenv("VOIDRUSH_STORE_KEY")) options.storeReceiptKey = key;
    // The token file wins: the variable is used only when no file has supplied a token.
    if (const char* token = std::getenv("VOIDRUSH_ADMIN_TOKEN"); token && options.adminToken.empty()) {
        options.adminToken = token;
    }
    if (options.startAt && options.clock != ServerOptions::Clock::Manual) return Fail("--start-time needs --clock manual");

    // The stop signals are taken by this thread alone: block them before any thread starts, so
    // every server thread inherits the mask, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // SIGINT and SIGTERM would by default end the process at once, without a call to Stop(). Once
    // blocked, a signal that arrives while the server is still starting stays pending, and the
    // sigwait below picks it up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Every connection is a descriptor: take all the process may have, and keep the connection
    // cap below it (the store, the log and the listeners need a few of their own).
    rlimit files{};
    // If the limit cannot be read, the options keep their values and the server starts without
    // this adjustment.
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        // A process may raise its soft limit as far as the hard one without special rights.
        if (files.rlim_cur < files.rlim_max) {
            rlimit raised = files;
            raised.rlim_cur = files.rlim_max;
            // files changes only when the raise succeeded, so the cap below is worked out from the
            // limit really in force.
            if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) files = raised;
        }
        // With few descriptors, half of them: the server makes room for a new client by its own
        // count rather than by accepts that fail for want of a descriptor.
        if (files.rlim_cur != RLIM_INFINITY) {
            options.descriptorLimit = static_cast<long long>(files.rlim_cur);
            // A limit of 1024 leaves 960 for connections, 129 leaves 65, 128 leaves 64 and 100
            // leaves 50. The switch to half keeps the subtraction from reaching zero, or wrapping
            // round in the unsigned type, when the limit is small.
            const rlim_t forConnections = files.rlim_cur > 128 ? files.rlim_cur - 64 : files.rlim_cur / 2;
            // This can lower the cap but never raise it, and it applies to an explicit
            // --max-connections too: 4096 under a limit of 1024 becomes 960. The comparison is
            // made in rlim_t so that a very large limit is not cut down to an int first.
            options.limits.maxConnections =
                static_cast<int>(std::min<rlim_t>(static_cast<rlim_t>(options.limits.maxConnections), forConnections));
        }
    }

    // Both answers are taken now because options is moved into Start below, and its strings cannot
    // be relied on after that.
    const bool shared = db::IsPostgresUrl(options.db);
    const bool withoutPubsub = options.pubsub.empty();
    auto started = VoidrushServer::Start(std::move(options));
    if (!started) {
        std::fprintf(stderr, "voidrush-server: %s\n", started.error.c_str());
        return 1;
    }
    // The address comes from the server and not from the options, since port 0 lets the system
    // choose a free port that is known only once it listens.
    std::fprintf(stderr, "voidrush-server: listening on %s\n", started.server->BaseUrl().c_str());
    if (shared && withoutPubsub) {
        // What one server keeps in its memory while it shares no pub/sub with the others.
        std::fputs("voidrush-server: on PostgreSQL without --pubsub, the chat and the rooms reach only this server's\n"
                   "                 players, and the boards' places are kept in its memory: run one server per database\n",
                   stderr);
    }
    int received = 0;
    // Sleeps until one of the two blocked signals is pending, then takes it off the queue and
    // stores its number. No signal handler runs, so the shutdown below is ordinary code, free of
    // the limits on what a handler may call.
    sigwait(&stopSignals, &received);
    std::fprintf(stderr, "voidrush-server: stopping (%s)\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    started.server->Stop();
    return 0;
}

}  // namespace server
