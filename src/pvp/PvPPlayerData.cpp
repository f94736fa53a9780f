/*
 * Translates a player record to and from the property table sent between clients, and ranks two
 * records. Writing copies values as they stand; reading clamps numbers and shortens texts and
 * lists, so the limits hold whatever the sender wrote. A new field that travels needs a line in
 * both CreateData and Parse.
 */
#include "pvp/PvPPlayerData.h"

#include <algorithm>
#include <cmath>

#include "profile/PvPTypes.h"

namespace {

using K = PvPConst;

// Bounds of a peer's values: beyond these no screen or rule has a meaning for them.
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxList = 16;

// Out-of-range numbers are pulled to the nearest bound, not rejected: a win percentage of 250
// becomes 100, and -5 becomes 0.
int32_t Bounded(const PropTable& t, std::string_view key, int32_t lo, int32_t hi) { return std::clamp(t.Int(key), lo, hi); }

// Cut to at most kMaxText bytes, never inside a character.
std::string BoundedText(const PropTable& t, std::string_view key) {
    std::string s = t.Text(key);
    if (s.size() <= kMaxText) return s;
    // s[cut] is the first byte to be dropped. If it is a UTF-8 continuation byte the cut moves
    // back to the character's start: a three-byte character at bytes 63 to 65 moves it from 64 to
    // 63, and the whole character goes.
    std::size_t cut = kMaxText;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    s.resize(cut);
    return s;
}

// Keeps "no list" apart from "empty list": an absent key or a null value gives nullopt, while an
// empty list comes back as an empty vector.
std::optional<std::vector<int32_t>> BoundedList(const PropTable& t, std::string_view key) {
    const PropValue* v = t.Find(key);
    if (!v || v->IsNull()) return std::nullopt;
    std::vector<int32_t> list = v->AsInts();
    if (list.size() > kMaxList) list.resize(kMaxList);
    // Entries are clamped in place and not removed, so the remaining ones keep their positions.
    for (auto& x : list) x = std::clamp(x, 0, 1000);
    return list;
}

// The counterpart of BoundedList: no list becomes a null value, which reads back as nullopt.
PropValue ListValue(const std::optional<std::vector<int32_t>>& list) { return list ? PropValue(*list) : PropValue(); }

}  // namespace

PropTable PvPPlayerData::CreateData(const PvPPlayerData& d) {
    PropTable t;
    t.Set(K::DEFEATED_KEY, d.isDefeat);
    t.Set(K::MATCH_TIME_KEY, d.matchTime);
    t.Set(K::NAME_KEY, d.name);
    t.Set(K::PVP_POIN_KEY, d.pvpPoint);
    t.Set(K::CP_KEY, d.cp);
    t.Set(K::WIN_PERCENTAGE_KEY, d.winPercent);
    t.Set(K::OWNER_SHIP_KEY, d.ownedShip);
    t.Set(K::SHIP_SKILL_KEY, d.shipSkill);
    t.Set(K::COUNTRY_CODE_KEY, d.countryCode);
    t.Set(K::WAVE_KEY, d.wave);
    t.Set(K::WAVE_TIME_KEY, d.waveTime);
    t.Set(K::LIFE_KEY, d.life);
    t.Set(K::VIP_KEY, d.vip);
    t.Set(K::ID_KEY, d.id);
    t.Set(K::KEY_CHAT_CODE, d.chatCode);
    t.Set(K::KEY_REPLAY_AFTER_MATCH, d.replayAfterMath);
    t.Set(K::KEY_CHAT_AFTER_MATCH, d.chatAfterMacth);
    t.Set(K::KEY_CHAT_SENDER_ID, d.chatSenderID);
    t.Set(K::KEY_ARENA_WIN, d.arenaWin);
    t.Set(K::KEY_ARENA_REMAIN_HEART, d.arenaRemainHeart);
    t.Set(K::KEY_TEAM_ID, d.teamId);
    t.Set(K::KEY_REPLAY, d.isReplay);
    t.Set(K::KEY_UNLOCKED_SHIPS, ListValue(d.unlockedShips));
    t.Set(K::KEY_AVATAR_CLAN, d.clanAvatar);
    t.Set(K::KEY_AVATAR_CLAN_VIP, d.clanAvatarVip);
    t.Set(K::KEY_CLAN_NAME, d.clanName);
    t.Set(K::KEY_WIN_POINT, d.winPoint);
    t.Set(K::KEY_SUPER_WING_PVP, d.isSuperWingPVP);
    return t;
}

// Starts from a default record. Fields guarded by Has keep that default when the key is absent, so
// a table holding fewer keys still gives a usable record.
PvPPlayerData PvPPlayerData::Parse(const PropTable& t) {
    PvPPlayerData d;
    d.isDefeat = t.Bool(K::DEFEATED_KEY);
    const float time = t.Float(K::MATCH_TIME_KEY);
    // The finite test has to come first, since std::clamp hands a NaN straight back. The upper
    // bound is one day in seconds.
    d.matchTime = std::isfinite(time) ? std::clamp(time, 0.0f, 86400.0f) : 0.0f;
    d.name = BoundedText(t, K::NAME_KEY);
    // The lower bound turns -1 into 0, so a record read here does not reach the -1 case of the
    // rank calculation.
    d.pvpPoint = Bounded(t, K::PVP_POIN_KEY, 0, 10'000'000);
    d.cp = Bounded(t, K::CP_KEY, 0, 2'000'000'000);
    d.winPercent = Bounded(t, K::WIN_PERCENTAGE_KEY, 0, 100);
    d.ownedShip = Bounded(t, K::OWNER_SHIP_KEY, 0, 10);
    d.shipSkill = Bounded(t, K::SHIP_SKILL_KEY, 0, 99);
    d.countryCode = BoundedText(t, K::COUNTRY_CODE_KEY);
    d.wave = Bounded(t, K::WAVE_KEY, 0, 1000);
    d.waveTime = Bounded(t, K::WAVE_TIME_KEY, 0, 86400);
    d.life = Bounded(t, K::LIFE_KEY, 0, 99);
    d.id = BoundedText(t, K::ID_KEY);
    d.vip = Bounded(t, K::VIP_KEY, 0, 12);
    if (t.Has(K::KEY_CHAT_CODE)) d.chatCode = Bounded(t, K::KEY_CHAT_CODE, -1, 99);
    if (t.Has(K::KEY_REPLAY_AFTER_MATCH)) d.replayAfterMath = t.Bool(K::KEY_REPLAY_AFTER_MATCH);
    if (t.Has(K::KEY_CHAT_AFTER_MATCH)) d.chatAfterMacth = t.Bool(K::KEY_CHAT_AFTER_MATCH);
    if (t.Has(K::KEY_CHAT_SENDER_ID)) d.chatSenderID = BoundedText(t, K::KEY_CHAT_SENDER_ID);
    if (t.Has(K::KEY_ARENA_WIN)) d.arenaWin = Bounded(t, K::KEY_ARENA_WIN, -1, 10'000);
    // Here -1 passes through; the waiting-room card treats it like 0, as no run to show.
    if (t.Has(K::KEY_ARENA_REMAIN_HEART)) d.arenaRemainHeart = Bounded(t, K::KEY_ARENA_REMAIN_HEART, -1, 99);
    if (t.Has(K::KEY_TEAM_ID)) d.teamId = Bounded(t, K::KEY_TEAM_ID, 0, 3);
    if (t.Has(K::KEY_REPLAY)) d.isReplay = t.Bool(K::KEY_REPLAY);
    d.unlockedShips = BoundedList(t, K::KEY_UNLOCKED_SHIPS);
    d.unlockedSkins = BoundedList(t, K::KEY_UNLOCKED_SKINS);
    if (t.Has(K::KEY_AVATAR_CLAN)) d.clanAvatar = Bounded(t, K::KEY_AVATAR_CLAN, 0, 10'000);
    if (t.Has(K::KEY_AVATAR_CLAN_VIP)) d.clanAvatarVip = Bounded(t, K::KEY_AVATAR_CLAN_VIP, 0, 10'000);
    if (t.Has(K::KEY_CLAN_NAME)) d.clanName = BoundedText(t, K::KEY_CLAN_NAME);
    // May be negative, unlike most counts here, so a loss of points survives the trip.
    if (t.Has(K::KEY_WIN_POINT)) d.winPoint = Bounded(t, K::KEY_WIN_POINT, -100, 100);
    if (t.Has(K::KEY_SUPER_WING_PVP)) d.isSuperWingPVP = t.Bool(K::KEY_SUPER_WING_PVP);
    return d;
}

// A negative result puts this record first: 900 power against 700 gives -1. At equal power id "b"
// goes before "a". The id makes the order the same on each client, whatever order the records
// arrived in; 0 needs equal power and equal ids.
int PvPPlayerData::CompareTo(const PvPPlayerData* other) const {
    if (!other) return 1;
    if (other->cp != cp) return other->cp < cp ? -1 : 1;
    const int c = other->id.compare(id);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
