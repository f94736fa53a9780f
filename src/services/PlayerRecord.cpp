// The player's own board record and the event board read of the realtime-database client.
#include <algorithm>
#include <cstdlib>

#include "backend/PeyroRequestBehaviour.h"
#include "services/LeaderboardQueries.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/time/TimeFromToGoogle.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "services/AnalysticManager.h"
#include "services/FirebaseManager.h"
#include "services/ServiceHooks.h"

namespace {

// The stored campaign runs to level 160; a stored level beyond it is not a level to count
// stars over.
constexpr int kMaxLevel = 160;
constexpr int kEventBoardSize = 20;

int Encoded(const std::string& key, int defaultValue) { return DecodeData::Get(key, defaultValue); }
std::string N(int n) { return std::to_string(n); }

// Midnight on 1 January, local time. The result is dereferenced unchecked, so `year` must be one
// that DateTime can hold.
DateTime Day(int year) { return *DateTime::FromParts(year, 1, 1, 0, 0, 0, DateTimeKind::Local); }

// Wrapping 32-bit sums and products, as the board's score has always been computed.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Only a stored 1 counts as owned; a missing entry reads as 0.
bool Owned(int ship) { return Encoded(GAMESTATE::SPACE_SHIP + N(ship), 0) == 1; }

// A member stored as a number or as its text; anything else, or text that is not a number, is 0.
int32_t IntMember(const nlohmann::ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end()) return 0;
    // Covers signed and unsigned integers; a number with a fraction falls through to 0.
    if (it->is_number_integer()) return Wrap(it->get<int64_t>());
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        char* end = nullptr;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        // Needs at least one digit and nothing after the number: "12" gives 12, while "12a" and an
        // empty text give 0.
        return end != text.c_str() && *end == '\0' ? Wrap(n) : 0;
    }
    return 0;
}

std::string TextMember(const nlohmann::ordered_json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return {};
    // Values that are not strings come back as their JSON text, so the number 5 becomes "5".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

int FirebaseManager::countstar() {
    int stars = 0;
    // A stored level of 200 is counted as 160, and a negative one becomes 0, which skips the
    // campaign loop.
    const int level = std::clamp(Encoded(GAMESTATE::LEVEL, 1), 0, kMaxLevel);
    // A level with no stored result counts as 1: at level 3 with nothing stored, this loop adds 3
    // stars.
    for (int i = 1; i <= level; ++i) stars += Encoded(GAMESTATE::PASS_CAMPAIGN + N(i), 1);
    for (int special = 0; special <= 10; ++special) {
        stars += ItemManager::GetPassLevelSpecial(special) + ItemManager::GetPassSkinSpecial(special);
    }
    for (int mission = 1; mission <= 10; ++mission) {
        // A drone mission adds a single star, and only when its stored result is 3 or more.
        if (ItemManager::GetPassDroneSpecial(mission) > 2) ++stars;
    }
    return stars;
}

// Packs ten ships into one decimal number, ship 1 in the leftmost place. A digit is 0 for a ship
// not owned, 1 for one without a skin, and 2 to 4 for its highest skin plus one. Owning only ship
// 1 with skin 2 and ship 3 without a skin gives 3,010,000,000, which already needs 64 bits.
int64_t FirebaseManager::ReturnListSpace() {
    int64_t list = 0;
    for (int ship = 1; ship <= 10; ++ship) {
        int digit = 0;
        if (Owned(ship)) {
            digit = 1;
            // Runs from the highest skin down, so the first one found decides the digit.
            for (int skin = 3; skin >= 1; --skin) {
                if (Encoded(GAMESTATE::SKIN + N(ship) + N(skin), 0) == 1) {
                    digit = skin + 1;
                    break;
                }
            }
        }
        list = list * 10 + digit;
    }
    return list;
}

int64_t FirebaseManager::ReturnListCard() {
    // The super-time card opens at level 8: below it its digit is 0 whatever is stored.
    const int superTime = Encoded(GAMESTATE::LEVEL, 0) < 8 ? 0 : Encoded(GAMESTATE::CARD_SUPER_TIME, 1);
    // The order of the keys is the order of the digits after the super-time one; moving a key
    // changes what each place means.
    const std::string* const rest[] = {
        &GAMESTATE::CARD_DAMAGE,     &GAMESTATE::CARD_POWER,      &GAMESTATE::CARD_SLOW_BULLET,
        &GAMESTATE::CARD_SLOW_ENEMY, &GAMESTATE::CARD_SHEILD_TIME, &GAMESTATE::CARD_BOMB_DAME,
        &GAMESTATE::CARD_DRONE_TIME, &GAMESTATE::CARD_QUEST_DROP, &GAMESTATE::CARD_LUCKY_SHIP,
        &GAMESTATE::CARD_DRONE_DAMAGE,
    };
    int64_t list = superTime;
    // Each card has one decimal place as long as its stored value is 0 to 9. Super time 2 and
    // damage 3 with the rest at 0 give 23,000,000,000.
    for (const std::string* key : rest) list = list * 10 + Encoded(*key, 0);
    return list;
}

int FirebaseManager::ReturnListMiniship() {
    int64_t list = 0;
    for (int drone = 1; drone <= SyncDataUtil::MAX_DRONE; ++drone) {
        // Same packing with drone 1 leftmost, but cut to 32 bits at every step since the result is
        // an int: 3,000,000,000 would become -1,294,967,296.
        list = Wrap(list * 10 + Encoded(GAMESTATE::MINI_SHIP + N(drone), 0));
    }
    return static_cast<int>(list);
}

void FirebaseManager::WriteTimestamp(const std::string& key, const DateTime& time) {
    TimeFromToGoogle::WriteTimeStamp(key, time);
}

DateTime FirebaseManager::ReadTimestamp(const std::string& key, const DateTime& defaultValue) {
    return TimeFromToGoogle::ReadTimeStamp(key, defaultValue);
}

void FirebaseManager::CheckHighestScore(int mScore) {
    const int stored = engine::Prefs::GetInt(stored_keys::HIGHEST_SCORE, 0);
    // A stored 0 means no score yet. The first score gets the fixed date of 2018 and not the
    // present moment; only a later, higher score is stamped with the current time, and an equal or
    // lower one changes nothing.
    if (stored == 0) {
        WriteTimestamp(stored_keys::TIME_OF_HIGHEST, Day(2018));
        engine::Prefs::SetInt(stored_keys::HIGHEST_SCORE, mScore);
    } else if (stored < mScore) {
        WriteTimestamp(stored_keys::TIME_OF_HIGHEST, TimeFromToGoogle::Instance()->Now());
        engine::Prefs::SetInt(stored_keys::HIGHEST_SCORE, mScore);
    }
}

int FirebaseManager::ReturnTimeSpan() {
    const DateTime reached = ReadTimestamp(stored_keys::TIME_OF_HIGHEST, Day(2018));
    // Whole days from the highest score to 1 January 2020, so an earlier score gives a larger
    // number. The fixed 2018 date gives 730, and a score reached after that day in 2020 gives a
    // negative value.
    return static_cast<int>((Day(2020) - reached).ticks / engine::Clock::TicksPerDay);
}

// Gathers the record from stored values, and on the way also updates the stored highest score and
// an analytics property, so calling it is more than a read.
User FirebaseManager::BuildPlayerRecord() {
    User user;
    const int stars = countstar();
    user.e = engine::Prefs::GetInt(stored_keys::COMBAT_POWER, 0);
    // The highest owned ship from 10 down to 4 is used; if none of these is owned, ship 3 stands
    // without an ownership check.
    int best = 3;
    for (int ship = 10; ship >= 4; --ship) {
        if (Owned(ship)) {
            best = ship;
            break;
        }
    }
    // Counted from zero: ship 7 is sent as 6. The two reads below use the number counted from one.
    user.h = best - 1;
    user.g = Encoded(GAMESTATE::LIMIT_POWER + N(best), 0);
    user.f = Encoded(GAMESTATE::POWER_UP_SHIP + N(best), 0);

    const int level = Encoded(GAMESTATE::LEVEL, 0);
    const int endless = service_hooks::endlessPoints();
    // Level weighs most, then stars, then endless points: level 12 with 30 stars and 450 points
    // gives 120,000,000 + 300,000 + 450 = 120,300,450. The sum is made in 64 bits and only then
    // wrapped.
    user.a = Wrap(int64_t{stars} * 10000 + int64_t{level} * 10000000 + endless);
    user.b = endless;
    user.c = level;
    user.d = stars;
    // Must come before ReturnTimeSpan below, which reads the moment this call may have just
    // written.
    CheckHighestScore(user.a);

    user.n = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    // The default above covers a missing name; this covers one stored as empty text.
    if (user.n.empty()) user.n = GAMESTATE::name;
    user.idCountry = engine::Prefs::GetString(stored_keys::COUNTRY_CODE, "unknown");
    user.pvpPoint = Encoded(GAMESTATE::PVP_POINT, 0);
    user.listSpaceShip = ReturnListSpace();
    AnalysticManager::Instance()->SetListSpaceShipProperties(user.listSpaceShip);
    user.listCard = ReturnListCard();
    user.listMiniShip = ReturnListMiniship();
    user.vip = Encoded(GAMESTATE::VIP, 0);
    user.k = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    user.winRate = static_cast<float>(GAMESTATE::WinRatePvP());
    user.timeSpan = ReturnTimeSpan();
    user.clanName = engine::Prefs::GetString(stored_keys::CLAN_NAME, "");
    user.clanAvatar = engine::Prefs::GetInt(stored_keys::CLAN_AVATAR, 0);
    user.clanAvatarVip = engine::Prefs::GetInt(stored_keys::CLAN_AVATAR_VIP, 0);
    return user;
}

void FirebaseManager::GetDataUser() {
    // Kept in GAMESTATE even when the check below ends without sending anything.
    GAMESTATE::Us = BuildPlayerRecord();
    const auto score = PeyroRequestBehaviour::ConvertToUserScore(GAMESTATE::Us);
    // Players without an account carry the 10-character id the name entry made up: no board.
    if (score.k.empty() || score.k.size() == 10) return;
    auto* host = engine::GameObject::Create("UpdateLeaderboard");
    host->AddComponent<UpdateLeaderboardBehaviour>()->RequestLeaderBoardGlobal(score);
}

std::vector<EventGame> FirebaseManager::ParseEventBoard(const nlohmann::ordered_json& children) {
    std::vector<EventGame> entries;
    if (!children.is_object()) return entries;
    for (const auto& [key, child] : children.items()) {
        // Reading stops at the first child that is not an object or has no "a", and the entries
        // before it are kept. If the third of five children lacks "a", the result holds two.
        if (!child.is_object()) break;
        auto a = child.find("a");
        if (a == child.end() || a->is_null()) break;
        EventGame entry;
        entry.a = IntMember(child, "a");
        entry.b = TextMember(child, "b");
        entry.c = TextMember(child, "c");
        entry.d = IntMember(child, "d");
        entry.e = IntMember(child, "e");
        entries.push_back(std::move(entry));
    }
    return entries;
}

void FirebaseManager::GetTopEvent() {
    // Noted before the configuration check, so a read counts as started even when no database is
    // set up.
    startedReads_.push_back("EventGame_code");
    if (!realtimedb::FirebaseDatabase::Configured()) return;
    realtimedb::FirebaseDatabase::GetReference("EventGame_code")
        .OrderByChild("a")
        .LimitToLast(kEventBoardSize)
        .GetValueAsync([](const realtimedb::TaskResult& result) {
            // A failed read leaves the earlier treeEventBoard_ in place.
            if (result.faulted) {
                engine::Log::Warning("Realtime database: reading the event board failed: " + result.error);
                return;
            }
            // The event server's board is the one the screens show (results are pushed there), so
            // the tree's copy is kept apart instead of racing it for GAMESTATE::EV.
            std::vector<EventGame> board = ParseEventBoard(result.snapshot.Value());
            // The query returns its last 20 children in ascending order of "a"; reversing them
            // puts the highest first.
            std::reverse(board.begin(), board.end());
            treeEventBoard_ = std::move(board);
        });
}
