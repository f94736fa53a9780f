// voidrush-saveedit: support staff's cloud-save editor. Finds a player's account on the game's
// server (this machine only), grants the values given and saves the edited save back through the
// server's admin access. The admin token comes from $VOIDRUSH_ADMIN_TOKEN or --token-file, never
// from the command line (every user of the machine can read the process list).
//   voidrush-saveedit --server URL (--device-id ID | --social-id ID) --account fb|google|gamecenter
//                     [--gold N] [--crystal N] [--level N] [--hard-stars N] [--crazy-stars N]
//                     [--ships LIST] [--drones LIST] [--vip N] [--skins LIST] [--card NAME=LEVEL]...
// The editor keeps its working values in a scratch store in memory: no local profile is opened.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "tools/MGDataTool.h"

namespace {

int Usage() {
    std::cerr << "usage: voidrush-saveedit --server URL (--device-id ID | --social-id ID) --account fb|google|gamecenter\n"
                 "         [--token-file FILE] [--gold N] [--crystal N] [--level N] [--hard-stars N] [--crazy-stars N]\n"
                 "         [--ships 1,2] [--drones 1,2] [--vip N] [--skins 11,52] [--card NAME=LEVEL]...\n"
                 "  cards: SuperTime Damage Power SlowBullet SlowEnemy ShieldTime BombDamage DroneTime QuestDrop LuckyShip\n"
                 "  the admin token: $VOIDRUSH_ADMIN_TOKEN, or the first line of --token-file\n";
    return 2;
}

const std::map<std::string, int> kCards{
    {"SuperTime", 0}, {"Damage", 1},     {"Power", 2},     {"SlowBullet", 3}, {"SlowEnemy", 4},
    {"ShieldTime", 5}, {"BombDamage", 6}, {"DroneTime", 7}, {"QuestDrop", 8},  {"LuckyShip", 9},
};
const std::map<std::string, int> kAccounts{{"fb", 1}, {"google", 2}, {"gamecenter", 3}};

}  // namespace

int main(int argc, char** argv) {
    std::string server, token;
    if (const char* env = std::getenv("VOIDRUSH_ADMIN_TOKEN")) token = env;
    DataToolInputs in;
    const std::map<std::string, std::string*> texts{
        {"--device-id", &in.deviceId}, {"--social-id", &in.socialId}, {"--gold", &in.gold},
        {"--crystal", &in.crystal},     {"--level", &in.levelUnlock}, {"--hard-stars", &in.starHard},
        {"--crazy-stars", &in.starCrazy}, {"--ships", &in.gunUnlocks}, {"--drones", &in.drones},
        {"--vip", &in.vip},             {"--skins", &in.skins},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(), 0;
        if (i + 1 >= argc) return Usage();
        const std::string v = argv[++i];
        if (auto t = texts.find(a); t != texts.end()) {
            *t->second = v;
        } else if (a == "--server") {
            server = v;
        } else if (a == "--token-file") {
            std::ifstream file(v);
            if (!std::getline(file, token)) {
                std::cerr << "voidrush-saveedit: cannot read " << v << "\n";
                return 2;
            }
        } else if (a == "--account") {
            const auto kind = kAccounts.find(v);
            if (kind == kAccounts.end()) return Usage();
            in.accountType = kind->second;
        } else if (a == "--card") {
            const auto eq = v.find('=');
            const auto card = kCards.find(v.substr(0, eq));
            const std::string level = eq == std::string::npos ? "" : v.substr(eq + 1);
            if (card == kCards.end() || level.empty() || level.find_first_not_of("0123456789") != std::string::npos ||
                level.size() > 3) {
                return Usage();
            }
            in.cards[static_cast<size_t>(card->second)] = std::stoi(level);
        } else {
            return Usage();
        }
    }
    if (server.empty()) return Usage();
    if (token.empty()) {
        std::cerr << "voidrush-saveedit: no admin token ($VOIDRUSH_ADMIN_TOKEN or --token-file)\n";
        return 2;
    }
    engine::Prefs::UseMemory();
    // The status lines are printed below; the log keeps only what went wrong.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    MGDataTool tool(server, token);
    tool.inputs = in;
    tool.onStatus = [](const std::string& line) { std::cout << line << std::endl; };
    return tool.OnClickChangeData() ? 0 : 1;
}
