/*
 * Stores and reads integers as encoded base-2 text, with a plain integer copy beside it when the
 * remote switch asks for one. Get tries the form of the current mode and then the other, Set
 * writes the encoded text first and then the plain copy where needed, and Add goes through both.
 * The counter_text functions share the encoding and the range limit but leave plain copies alone.
 * Unreadable entries are logged and treated as having no value.
 */
#include "profile/DecodeData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "profile/GAMESTATE.h"
#include "profile/ProfileSettings.h"

namespace {

// Held as 64-bit so that the range limits and the decoding are computed without 32-bit overflow.
constexpr int64_t kM = profile_settings::kEncodedMultiplier;
constexpr int64_t kA = profile_settings::kEncodedAddend;
static_assert(kM > 0 && kA > 0, "the encoded form needs a positive multiplier and addend");

// Longest first, so a base that is a prefix of another never takes its keys.
constexpr std::array<std::string_view, 12> kIndexedBases = {
    "ClaimStagePVPReward", "DailyVideoClaimed", "PassDroneSpecial", "PowerMiniShipDC",
    "PassCampaignDC",      "PowerUpShipDC",     "LimitPowerDC",     "SpaceShipDC",
    "EvolveStone",         "MiniShipDC",        "SkinDC",           "Ship",
};

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Keeps a value of 0 apart from having no value, which decides whether Get goes on to the other
// form.
enum class Read { Absent, Unreadable, Value };

struct Outcome {
    Read read = Read::Absent;
    int value = 0;
};

// The encoded text under key. An empty text counts as absent (it reads as the caller's default).
Outcome ReadEncoded(std::string_view key) {
    auto stored = engine::Prefs::Get(key);
    if (!stored) return {};
    const auto* text = std::get_if<std::string>(&*stored);
    if (!text) {
        engine::Log::Warning(fmt::format("DecodeData: '{}' holds a number where an encoded text belongs; ignored", key));
        return {Read::Unreadable};
    }
    if (text->empty()) return {};
    if (auto value = DecodeData::TryDecode(*text)) return {Read::Value, *value};
    engine::Log::Warning(fmt::format("DecodeData: '{}' holds an unreadable encoded text ({} characters); ignored",
                                     key, text->size()));
    return {Read::Unreadable};
}

Outcome ReadPlain(const std::string& plainKey) {
    if (plainKey.empty()) return {};
    auto stored = engine::Prefs::Get(plainKey);
    if (!stored) return {};
    if (const int* value = std::get_if<int>(&*stored)) return {Read::Value, *value};
    engine::Log::Warning(fmt::format("DecodeData: '{}' holds a non-integer where a plain integer belongs; ignored",
                                     plainKey));
    return {Read::Unreadable};
}

// Applied before encoding, because a product beyond 32 bits would wrap and decode to an unrelated
// number.
int Clamped(std::string_view key, int value) {
    int clamped = std::clamp(value, DecodeData::MinStorable(), DecodeData::MaxStorable());
    if (clamped != value) {
        engine::Log::Warning(fmt::format("DecodeData: {} for '{}' is beyond the encoded range; stored as {}", value,
                                         key, clamped));
    }
    return clamped;
}

}  // namespace

std::string DecodeData::Encode(int value) {
    // Wrapping 32-bit arithmetic, as the stored form was defined.
    auto e = static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(kM) + static_cast<uint32_t>(kA));
    // Widening through int64_t copies the sign into the upper half, so a negative result always
    // fills 64 digits.
    auto bits = static_cast<uint64_t>(static_cast<int64_t>(e));
    // Without this case the loop would never meet a 1 and would return an empty text, which reads
    // as absent.
    if (bits == 0) return "0";
    std::string text;
    text.reserve(64);
    bool started = false;
    for (int i = 63; i >= 0; --i) {
        bool one = (bits >> i) & 1u;
        started = started || one;
        if (started) text.push_back(one ? '1' : '0');
    }
    return text;
}

// Undoes Encode. If the multiplier were 10 and the addend 3, 2 would be stored as 23, written
// 10111, and read back as (23 - 3) / 10 = 2.
std::optional<int> DecodeData::TryDecode(std::string_view text) {
    if (text.empty() || text.size() > 64) return std::nullopt;
    uint64_t bits = 0;
    for (char c : text) {
        if (c != '0' && c != '1') return std::nullopt;
        bits = (bits << 1) | static_cast<uint64_t>(c == '1');
    }
    // 64-bit arithmetic that wraps, then the low 32 bits as a signed number.
    auto shifted = static_cast<int64_t>(bits - static_cast<uint64_t>(kA));
    int64_t quotient = shifted / kM;
    auto value = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(quotient)));
    return value < 0 ? 0 : value;
}

// Derives the key of the plain copy. SkinDC12 matches an indexed base and becomes Skin12, and
// Ship3 becomes Sh3; SkinDC alone has no digits and falls through to the last line, giving Skin.
std::string DecodeData::PlainKey(std::string_view key) {
    if (key.size() < 2) return {};
    for (std::string_view base : kIndexedBases) {
        // Requiring digits alone after the base keeps longer names that merely begin with it out
        // of this rule.
        if (key.size() > base.size() && key.substr(0, base.size()) == base && AllDigits(key.substr(base.size()))) {
            std::string plain(base.substr(0, base.size() - 2));
            plain.append(key.substr(base.size()));
            return plain;
        }
    }
    // A key of exactly two characters also ends up empty here, which callers treat as having no
    // plain form.
    return std::string(key.substr(0, key.size() - 2));
}

int DecodeData::MaxStorable() { return static_cast<int>((std::numeric_limits<int32_t>::max() - kA) / kM); }

int DecodeData::MinStorable() {
    // Division truncates toward zero, which rounds a negative quotient up: the first value whose
    // product stays in range.
    return static_cast<int>((static_cast<int64_t>(std::numeric_limits<int32_t>::min()) - kA) / kM);
}

// An unreadable entry is passed over like an absent one, so the default is returned only when
// neither form yields a value.
int DecodeData::Get(std::string_view key, int defaulValue) {
    std::string plainKey = PlainKey(key);
    Outcome first = GAMESTATE::isUseDataDecode ? ReadPlain(plainKey) : ReadEncoded(key);
    if (first.read == Read::Value) return first.value;
    // The other form holds the value when the switch flipped since it was written.
    Outcome second = GAMESTATE::isUseDataDecode ? ReadEncoded(key) : ReadPlain(plainKey);
    if (second.read == Read::Value) return second.value;
    return defaulValue;
}

void DecodeData::Set(std::string_view key, int value) {
    value = Clamped(key, value);
    engine::Prefs::SetString(key, Encode(value));
    std::string plainKey = PlainKey(key);
    if (plainKey.empty()) {
        if (GAMESTATE::isUseDataDecode) {
            engine::Log::Error(fmt::format("DecodeData: '{}' has no plain form; kept as encoded text only", key));
        }
        return;
    }
    // An existing plain copy is refreshed even while the switch is off; otherwise Get would return
    // the old number once the switch turns on.
    if (GAMESTATE::isUseDataDecode || engine::Prefs::HasKey(plainKey)) engine::Prefs::SetInt(plainKey, value);
}

int DecodeData::Add(std::string_view key, int delta, int defaultValue) {
    // Limiting the sum before Set makes the returned number the one that is stored.
    const int sum = Clamped(key, engine::SaturatingAdd(Get(key, defaultValue), delta));
    Set(key, sum);
    return sum;
}

namespace counter_text {

void Write(int value, std::string_view key) { engine::Prefs::SetString(key, DecodeData::Encode(Clamped(key, value))); }

int Read(std::string_view key) {
    Outcome read = ReadEncoded(key);
    return read.read == Read::Value ? read.value : 0;
}

// An unreadable text counts as 0, so adding 5 to it stores 5.
int Add(std::string_view key, int delta) {
    const int sum = Clamped(key, engine::SaturatingAdd(Read(key), delta));
    Write(sum, key);
    return sum;
}

}  // namespace counter_text
