/*
 * Turns a remote award's three JSON texts into profile changes in two stages. Handle parses them,
 * and HandleSet1 writes the level, VIP, drone and event coin values at once while listing the item
 * amounts in ID_Set1. The parsed record stays in the static set1 until HandleSet1Final pays the
 * items out and clears it. Set2 and Set3 are only kept as numbers here. All this state is static,
 * so a second Handle replaces whatever the first left pending.
 */
#include "liveops/HandleAward.h"

#include <algorithm>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

namespace {

// The value is read as 64 bits and bounded before the narrowing cast: -5 gives 0, 25000000 gives
// 10000000, and a missing key gives 0.
int Amount(const nlohmann::json& object, std::string_view key) {
    const int64_t v = engine::JsonGet<int64_t>(object, key, 0);
    return v <= 0 ? 0 : static_cast<int>(std::min<int64_t>(v, HandleAward::kMaxAmount));
}

std::optional<nlohmann::json> Object(std::string_view text) {
    if (text.empty()) return std::nullopt;
    auto parsed = engine::TryParseJson(text);
    if (!parsed || !parsed.value->is_object()) {
        // Only the first 80 characters are logged, so a long remote text cannot flood the log.
        engine::Log::Warning("HandleAward: an award set is not a JSON object: " + std::string(text.substr(0, 80)));
        return std::nullopt;
    }
    return std::move(parsed.value);
}

// Adds to a booster counter and stores it.
void AddBooster(int& counter, void (*update)(bool), int amount) {
    update(true);
    counter += amount;
    update(false);
}

}  // namespace

const std::array<std::string_view, Set1::kKinds>& HandleAward::ItemKeys() {
    // The order is part of the contract: entry 0, "coin", is kind 1 and entry 19, "epicChest", is
    // kind 20. HandleSet1Final picks amounts by these kind numbers, so moving a key would pay out
    // a different item.
    static constexpr std::array<std::string_view, Set1::kKinds> keys{
        "coin",     "B",         "DanB",      "DanP",      "Heart",       "Bomb",        "Shield",
        "SungDo",   "SungXanh",  "SungVang",  "SungDuoi",  "SungLaser",   "SungLan",     "SungXuyen",
        "SungHaiTac", "SungHuyDiet", "Sung10", "pice",     "normalChest", "epicChest"};
    return keys;
}

Set1 HandleAward::ParseSet1(std::string_view text) {
    Set1 set;
    const auto object = Object(text);
    if (!object) return set;
    for (size_t k = 0; k < set.items.size(); ++k) set.items[k] = Amount(*object, ItemKeys()[k]);
    set.level = Amount(*object, "level");
    set.VipPoint = Amount(*object, "VipPoint");
    set.Vip = Amount(*object, "Vip");
    for (size_t n = 0; n < set.drones.size(); ++n) set.drones[n] = Amount(*object, "Drone" + std::to_string(n + 1));
    set.eventCoin = Amount(*object, "eventCoin");
    return set;
}

int HandleAward::ParseData(std::string_view text) {
    const auto object = Object(text);
    return object ? Amount(*object, "Data") : 0;
}

void HandleAward::Handle(const Award& award) {
    set1 = ParseSet1(award.Set1);
    HandleSet1(set1);
    HandleSet2(Set2{ParseData(award.Set2)});
    HandleSet3(Set3{ParseData(award.Set3)});
    Tit = award.Tit;
}

void HandleAward::HandleSet1(const Set1& set) {
    ID_Set1.clear();
    for (size_t k = 0; k < set.items.size(); ++k) {
        if (set.items[k] != 0) ID_Set1.push_back({static_cast<int>(k) + 1, set.items[k]});
    }
    // A level award moves the campaign on to that level; it never takes a player back.
    if (set.level > 0 && set.level <= kMaxLevel && set.level > DecodeData::Get(GAMESTATE::LEVEL, 1)) {
        engine::Prefs::SetInt(stored_keys::LEVEL_PLAIN, set.level);
        DecodeData::Set(GAMESTATE::LEVEL, set.level);
        DecodeData::Set(GAMESTATE::LEVEL_BOSS, set.level);
        // Each stage from 1 through the new level gets the value 3, so an award of level 12 writes
        // twelve entries.
        for (int i = 1; i <= set.level; ++i) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(i), 3);
    }
    // VipPoint is the switch for this block: at 0 nothing is written, even if Vip is set.
    // Otherwise level and points are written together, to the plain settings and to the encoded
    // profile.
    if (set.VipPoint != 0 && set.Vip <= kMaxVip) {
        engine::Prefs::SetInt(stored_keys::VIP_PLAIN, set.Vip);
        engine::Prefs::SetInt(stored_keys::POINT_VIP, set.VipPoint);
        DecodeData::Set(GAMESTATE::VIP, set.Vip);
        DecodeData::Set(GAMESTATE::VIP_POINT, set.VipPoint);
    }
    for (size_t n = 0; n < set.drones.size(); ++n) {
        // The amount counts only as zero or not: Drone3 with 5 stores the same 1 as Drone3 with 1.
        if (set.drones[n] != 0) DecodeData::Set(GAMESTATE::MINI_SHIP + std::to_string(n + 1), 1);
    }
    if (set.eventCoin != 0) DecodeData::Add(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, set.eventCoin);
}

void HandleAward::HandleSet1Final() {
    const auto& items = set1.items;
    const auto amount = [&](int kind) { return items[static_cast<size_t>(kind - 1)]; };
    if (amount(1) != 0) GoldInapp::UpdateGold(amount(1), CollectGold::GilfCode);
    if (amount(2) != 0) AddBooster(ItemManager::numPower, &ItemManager::UpdateNumPower, amount(2));
    if (amount(3) != 0) GoldInapp::UpdateCrystal(amount(3), CollectCrystal::GiftCode);
    if (amount(4) != 0) AddBooster(ItemManager::numSuper, &ItemManager::UpdateNumSuper, amount(4));
    if (amount(5) != 0) AddBooster(ItemManager::numLife, &ItemManager::UpdateNumLife, amount(5));
    if (amount(6) != 0) AddBooster(ItemManager::numBoom, &ItemManager::UpdateNumBoom, amount(6));
    if (amount(7) != 0) AddBooster(ItemManager::numShield, &ItemManager::UpdateNumShield, amount(7));
    // Kinds 8 to 17 are ships 1 to 10; ship 3, for example, is kind 10, "SungVang". A ship is set
    // to 1 whatever its amount.
    for (int ship = 1; ship <= 10; ++ship) {
        if (amount(7 + ship) != 0) DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(ship), 1);
    }
    if (amount(18) != 0) ItemManager::AddPiece(amount(18));
    if (amount(19) != 0) ItemManager::AddNormalChest(amount(19));
    if (amount(20) != 0) ItemManager::AddEpicChest(amount(20));
    // Emptying the record makes a second call grant nothing until another award has been handled.
    set1 = Set1{};
}
