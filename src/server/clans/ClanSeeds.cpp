// The first-start clans: a few clans with members (so a new player has clans to find and join)
// and the system mail every player receives, loaded into a database that holds no clan yet.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "server/clans/ClanStore.h"
#include "server/clans/Clans.h"

namespace server::clans {

namespace {

using nlohmann::json;

// A missing key gives the fallback, but a key that is present must hold an integer from low to
// high, so null, 1.5 or a quoted "3" is refused and not replaced.
int Int(const json& node, const char* key, int low, int high, int fallback) {
    if (!node.contains(key)) return fallback;
    const json& v = node.at(key);
    // Compared as 64 bits before it is narrowed: 4294967297 read straight into an int could come
    // out as 1 and pass.
    if (!v.is_number_integer() || v.get<int64_t>() < low || v.get<int64_t>() > high) {
        throw std::invalid_argument(std::string(key) + " must be an integer from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    }
    return v.get<int>();
}

// The limit counts bytes, not letters: 24 holds 24 ASCII letters but only 12 two-byte UTF-8 ones.
// An absent optional text comes back as "", the same as one written empty.
std::string Str(const json& node, const char* key, size_t maxBytes, bool required) {
    if (!node.contains(key)) {
        if (required) throw std::invalid_argument(std::string(key) + " is missing");
        return "";
    }
    const json& v = node.at(key);
    if (!v.is_string() || v.get<std::string>().size() > maxBytes || (required && v.get<std::string>().empty())) {
        throw std::invalid_argument(std::string(key) + " must be a text of 1 to " + std::to_string(maxBytes) + " bytes");
    }
    return v.get<std::string>();
}

// The clans and mail of the file, checked whole before anything is written.
struct Seed {
    struct SeedMember {
        std::string id, name;
        int point = 0;
        bool leader = false;
    };
    struct SeedClan {
        Clan::ClanInfo info;
        std::vector<SeedMember> members;
    };
    struct SeedMail {
        std::string title, text, types, amounts;
    };
    std::vector<SeedClan> clans;
    std::vector<SeedMail> mail;
};

// Throws at the first broken rule, so the caller gets a whole seed or none. A missing "clans" or
// "mail" list counts as empty.
Seed Parse(const json& root) {
    Seed seed;
    if (!root.is_object()) throw std::invalid_argument("the file is not a JSON object");
    std::set<std::string> names, players;
    for (const json& c : root.value("clans", json::array())) {
        const std::string name = Str(c, "name", 24, true);
        Seed::SeedClan clan;
        clan.info.name = name;
        clan.info.avatar = Int(c, "avatar", 0, 99, 0);
        clan.info.avatarVip = Int(c, "avatarVip", 0, 1, 0);
        clan.info.description = Str(c, "description", 200, false);
        clan.info.reqLevel = Int(c, "reqLevel", 0, 160, 0);
        clan.info.joinFee = Int(c, "joinFee", 0, 1000000, 0);
        clan.info.clanPoint = Int(c, "clanPoint", 0, 100000000, 0);
        clan.info.clanGold = Int(c, "clanGold", 0, 100000000, 0);
        clan.info.maxSize = Int(c, "maxSize", 1, kMaxSize, kStartSize);
        if (!names.insert(name).second) throw std::invalid_argument("clan " + name + " is listed twice");
        int leaders = 0;
        for (const json& m : c.value("members", json::array())) {
            Seed::SeedMember member{Str(m, "userId", 32, true), Str(m, "name", 32, true), Int(m, "point", 0, 10000000, 0),
                                    m.value("leader", false)};
            // LedByServer recognises a seeded leader by this prefix on the player id, so an id
            // without it would pass for a real player.
            if (member.id.rfind(kSeedIdPrefix, 0) != 0) {
                throw std::invalid_argument(member.id + " does not start with " + kSeedIdPrefix);
            }
            // The set spans all clans of the file, because the store looks a member up by player
            // id alone. An id repeated inside one clan is refused here too.
            if (!players.insert(member.id).second) throw std::invalid_argument(member.id + " is in two clans");
            leaders += member.leader ? 1 : 0;
            clan.members.push_back(member);
        }
        // A clan with no members counts 0 leaders and is refused as well.
        if (leaders != 1) throw std::invalid_argument("clan " + name + " needs exactly one leader");
        if (static_cast<int>(clan.members.size()) > clan.info.maxSize) {
            throw std::invalid_argument("clan " + name + " has more members than places");
        }
        seed.clans.push_back(std::move(clan));
    }
    for (const json& m : root.value("mail", json::array())) {
        Seed::SeedMail mail{Str(m, "title", 64, true), Str(m, "text", 1000, false), "", ""};
        for (const json& item : m.value("items", json::array())) {
            const int type = Int(item, "type", 1, 2, 0);
            const int amount = Int(item, "amount", 1, 100000, 0);
            // Types and amounts are parallel lists joined by commas, paired by position: items of
            // type 1 with amount 500 and type 2 with amount 20 give "1,2" and "500,20". Mail
            // without items keeps both empty.
            mail.types += (mail.types.empty() ? "" : ",") + std::to_string(type);
            mail.amounts += (mail.amounts.empty() ? "" : ",") + std::to_string(amount);
        }
        seed.mail.push_back(std::move(mail));
    }
    return seed;
}

}  // namespace

// Reads and checks the file first and opens the transaction only for a seed that passed. False
// comes with the reason in error; a database that already has clans is a success and stays as it
// is.
bool SeedClans(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Seed seed;
    try {
        seed = Parse(json::parse(text.str()));
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    try {
        Transaction(store, [&](db::Connection& db) {
            Stmt any(db, "SELECT count(*) FROM clans");
            if (Scalar(db, any) > 0) return 1;  // not a first start: nothing changes
            for (Seed::SeedClan& clan : seed.clans) {
                // The seed file sets no creation time, so the clan gets the time of loading, in
                // milliseconds as the column holds it.
                clan.info.createdTime = nowUnixSeconds * 1000;
                // The clan goes in before its members, whose rows need the id the database gives
                // it.
                const int64_t id = InsertClan(db, clan.info);
                for (const Seed::SeedMember& m : clan.members) {
                    InsertMember(db, id, m.id, m.name, m.leader ? Clan::MemberType::LEADER : Clan::MemberType::MEMBER,
                                 nowUnixSeconds);
                    // InsertMember starts a member at 0 points, so the points of the file are
                    // added afterwards. The other order would update no row and lose them without
                    // an error. The clan's own points come from clanPoint, not from this sum.
                    AddToMember(db, m.id, m.point, 0, nowUnixSeconds);
                }
            }
            for (const Seed::SeedMail& mail : seed.mail) {
                Stmt insert(db,
                            "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount,"
                            " at_ms, global, link) VALUES ('', 'Voidrush', NULL, ?1, ?2, ?3, ?4, ?5, 1, '')");
                insert.Text(1, mail.title);
                insert.Text(2, mail.text);
                insert.Text(3, mail.types);
                insert.Text(4, mail.amounts);
                insert.Int(5, nowUnixSeconds * 1000);
                Done(db, insert);
            }
            return 0;
        });
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

}  // namespace server::clans
