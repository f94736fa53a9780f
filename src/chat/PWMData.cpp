/*
 * Makes challenges, writes them as JSON and reads them back. ToJson writes whatever the fields
 * hold, while Parse rebuilds a challenge field by field and returns it only if the checks pass.
 */
#include "chat/PWMData.h"

#include <algorithm>
#include <cctype>

#include "engine/Json.h"
#include "framework/utils/StringUtils.h"

const char* BetTypeName(BetType type) { return type == BetType::Crystal ? "Crystal" : "Gold"; }

PWMData::PWMData(int bet_, BetType betType_, int level_, int combat_)
    : bet(bet_), betType(betType_), combat(combat_), level(level_), roomCode(StringUtils::RandomStringNumber(kRoomCodeLength)),
      time(ChatClockText()) {}

// Amount and currency must match as a pair: 4 Crystal is offered, 4 Gold and 1000 Crystal are not.
bool PWMData::IsOfferedStake(int bet, BetType betType) {
    return std::any_of(kStakes.begin(), kStakes.end(), [&](const Stake& s) { return s.bet == bet && s.betType == betType; });
}

std::optional<PWMData> PWMData::Parse(const std::string& json) {
    auto parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& o = *parsed;
    PWMData data;
    auto type = o.find("betType");
    if (type == o.end()) return std::nullopt;
    if (type->is_string() && (*type == "Gold" || *type == "Crystal")) {
        data.betType = *type == "Gold" ? BetType::Gold : BetType::Crystal;
    } else if (type->is_number_integer() && (*type == 0 || *type == 1)) {
        // The test for 0 or 1 comes before the cast, so no other number can become a BetType.
        data.betType = static_cast<BetType>(type->get<int>());
    } else {
        return std::nullopt;
    }
    // The fallbacks fail the checks below: -1 is no offered stake, and an empty code has the wrong
    // length. The time alone is not checked and may stay empty.
    data.bet = engine::JsonGet(o, "bet", -1);
    data.combat = engine::JsonGet(o, "combat", -1);
    data.level = engine::JsonGet(o, "level", -1);
    data.roomCode = engine::JsonGet(o, "roomCode", "");
    data.time = engine::JsonGet(o, "time", "");
    const bool digits = data.roomCode.size() == kRoomCodeLength &&
                        std::all_of(data.roomCode.begin(), data.roomCode.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!digits || !IsOfferedStake(data.bet, data.betType) || data.combat < 0 || data.level < 0) return std::nullopt;
    return data;
}

std::string PWMData::ToJson() const {
    nlohmann::ordered_json o;
    o["bet"] = bet;
    o["betType"] = BetTypeName(betType);
    o["combat"] = combat;
    o["level"] = level;
    o["roomCode"] = roomCode;
    o["time"] = time;
    // With the replace handler, invalid UTF-8 in a text becomes a replacement character; the
    // default handler would throw.
    return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
