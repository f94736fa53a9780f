/*
 * Writes an aid record as the JSON text a chat notice carries, reads such text back, and looks up
 * an item's name, quantity, picture and language key. The lookups share four parallel tables,
 * reached through Index, which turns an item outside them into an empty text or 0. ToJson writes
 * the item by name where the table has one, and Parse hands that member to TypeOf, which takes a
 * name or a number. The code keeps no state, so the functions can be called in any order.
 */
#include "clans/ClanAidNotice.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "profile/GoldInapp.h"

namespace clan_aid {

namespace {
// The slot is the item's value minus 1, so all four tables must keep the same order. These names
// also travel in the JSON: after renaming one, TypeOf would read notices written with the old name
// as None.
constexpr std::array<const char*, 17> kNames = {
    "CHEST_EPIC", "CHEST_NORMAL", "_1_CRYSTAL", "_10000_GOLD", "_2000_GOLD", "BOOSTER_B",
    "BOOSTER_SUPER", "BOOSTER_SHIELD", "BOOSTER_BOMB", "BOOSTER_HEART", "SHIP_4", "SHIP_5",
    "SHIP_6", "SHIP_7", "SHIP_8", "SHIP_9", "SHIP_10"};
constexpr std::array<int, 17> kCountOfItem = {1, 1, 1, 10000, 2000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::array<const char*, 17> kSprites = {
    "UI/ClanAid/ChestEpic",    "UI/ClanAid/ChestNormal",   "UI/ClanAid/Crystal",     "UI/ClanAid/Gold10000",
    "UI/ClanAid/Gold2000",     "UI/ClanAid/BoosterPower",  "UI/ClanAid/BoosterSuper", "UI/ClanAid/BoosterShield",
    "UI/ClanAid/BoosterBomb",  "UI/ClanAid/Heart",         "UI/ClanAid/Ship4",       "UI/ClanAid/Ship5",
    "UI/ClanAid/Ship6",        "UI/ClanAid/Ship7",         "UI/ClanAid/Ship8",       "UI/ClanAid/Ship9",
    "UI/ClanAid/Ship10"};
constexpr std::array<const char*, 17> kNameKeys = {
    "txt_aid_chest_epic",     "txt_aid_chest_normal",  "txt_aid_crystal",       "txt_aid_gold",
    "txt_aid_gold",           "txt_aid_booster_power", "txt_aid_booster_super", "txt_aid_booster_shield",
    "txt_aid_booster_bomb",   "txt_aid_life",          "txt_aid_ship_4",        "txt_aid_ship_5",
    "txt_aid_ship_6",         "txt_aid_ship_7",        "txt_aid_ship_8",        "txt_aid_ship_9",
    "txt_aid_ship_10"};

// Value 1 gives slot 0 and 17 gives 16, while 0 or 18 gives -1, which callers test before touching
// a table.
int Index(ClanAidType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= static_cast<int>(kNames.size()) ? value - 1 : -1;
}
// An empty text is written as JSON null, not as "".
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }
ClanAidType TypeOf(const nlohmann::json& value) {
    if (value.is_string()) {
        // The match is exact, case included. "_1_CRYSTAL" sits in slot 2 and so gives item 3.
        for (size_t i = 0; i < kNames.size(); ++i)
            if (value.get<std::string>() == kNames[i]) return static_cast<ClanAidType>(i + 1);
        return ClanAidType::None;
    }
    if (value.is_number_integer()) {
        // Read at 64 bits and range-checked before the cast, so a huge number cannot be cut down
        // to a valid item.
        const int64_t n = value.get<int64_t>();
        if (n >= 1 && n <= static_cast<int64_t>(kNames.size())) return static_cast<ClanAidType>(n);
    }
    return ClanAidType::None;
}
}  // namespace

std::string TypeName(ClanAidType type) {
    const int i = Index(type);
    return i < 0 ? std::string() : kNames[static_cast<size_t>(i)];
}

int CountOfItem(ClanAidType type) {
    const int i = Index(type);
    return i < 0 ? 0 : kCountOfItem[static_cast<size_t>(i)];
}

std::string ItemSprite(ClanAidType type) {
    const int i = Index(type);
    return i < 0 ? std::string() : kSprites[static_cast<size_t>(i)];
}

std::string ItemNameKey(ClanAidType type) {
    const int i = Index(type);
    return i < 0 ? std::string() : kNameKeys[static_cast<size_t>(i)];
}

// Ships get 55% of the side: 100 becomes 55. The range test relies on SHIP_4 to SHIP_10 having
// consecutive values.
float PictureSide(ClanAidType type, float side) {
    const int value = static_cast<int>(type);
    return value >= static_cast<int>(ClanAidType::SHIP_4) && value <= static_cast<int>(ClanAidType::SHIP_10) ? side * 0.55f : side;
}

std::string UnitText(ClanAidType type) {
    const int count = CountOfItem(type);
    if (count < 1) return {};
    return count == 1 ? "x1" : GoldInapp::FormatBalance(count);
}

std::string ToJson(const ClanAidData& aid) {
    // Members in the record's order.
    nlohmann::ordered_json out;
    out["aidId"] = TextOrNull(aid.aidId);
    out["clanId"] = aid.clanId;
    out["userId"] = TextOrNull(aid.userId);
    out["name"] = TextOrNull(aid.name);
    const std::string type = TypeName(aid.aidType);
    if (type.empty()) {
        // An item outside the table keeps its number here, but TypeOf reads that number back as
        // None.
        out["aidType"] = static_cast<int>(aid.aidType);
    } else {
        out["aidType"] = type;
    }
    out["time"] = aid.time;
    out["approved"] = aid.approved;
    out["aidedUserId"] = TextOrNull(aid.aidedUserId);
    out["aidedName"] = TextOrNull(aid.aidedName);
    out["aidedTime"] = aid.aidedTime;
    return out.dump();
}

std::optional<ClanAidData> Parse(const std::string& json) {
    const auto root = engine::ParseJson(json);
    if (!root || !root->is_object()) return std::nullopt;
    ClanAidData aid;
    aid.aidId = engine::JsonGet(*root, "aidId", "");
    // The id is the one member a notice cannot do without; the others have fallbacks.
    if (aid.aidId.empty()) return std::nullopt;
    aid.clanId = engine::JsonGet<int32_t>(*root, "clanId", 0);
    aid.userId = engine::JsonGet(*root, "userId", "");
    aid.name = engine::JsonGet(*root, "name", "");
    // Without this member the item stays as a new ClanAidData has it; an unknown name or number
    // sets None.
    if (const auto it = root->find("aidType"); it != root->end()) aid.aidType = TypeOf(*it);
    aid.time = engine::JsonGet<int64_t>(*root, "time", 0);
    aid.approved = engine::JsonGet(*root, "approved", false);
    aid.aidedUserId = engine::JsonGet(*root, "aidedUserId", "");
    aid.aidedName = engine::JsonGet(*root, "aidedName", "");
    aid.aidedTime = engine::JsonGet<int64_t>(*root, "aidedTime", 0);
    return aid;
}

}  // namespace clan_aid
