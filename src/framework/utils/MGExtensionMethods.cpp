/*
 * Converts and formats the small values that screens and stored data need: random picks from
 * configured ranges, durations, Roman numerals, colours, dates and text clean-up, plus colour
 * setters for graphics and particle systems. The functions keep no state between calls, and input
 * they cannot use mostly yields a neutral result such as 0, -1 or empty text.
 */
#include "framework/utils/MGExtensionMethods.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "framework/utils/MGUtils.h"

std::string MGExtensionMethods::ToLongString(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        out += items[i];
    }
    return out;
}

// The entries are upper bounds in ascending order, and the first range starts at 0. Both ends
// count, so a shared bound belongs to the earlier range: with {10, 20}, 10 gives 0, 15 gives 1,
// and 25 or a negative x gives -1.
int MGExtensionMethods::GetIndexInRangeArray(float x, const std::vector<float>& array) {
    for (size_t i = 0; i < array.size(); ++i) {
        float lower = i == 0 ? 0.0f : array[i - 1];
        if (lower <= x && x <= array[i]) return static_cast<int>(i);
    }
    return -1;
}

int MGExtensionMethods::GetRandomBetween(const std::vector<int>& arr) {
    if (arr.size() < 2) return 0;
    return engine::Random::Range(arr[0], arr[1] + 1);
}

// Needs exactly two entries, unlike GetRandomBetween, which ignores extra ones.
float MGExtensionMethods::GetRandomWithin(const std::vector<float>& arr) {
    if (arr.size() != 2) return 0.0f;
    return engine::Random::Range(arr[0], arr[1]);
}

// The offset is a fraction of the value: 200 with 0.1 is scaled by a factor between 0.9 and 1.1,
// so it lands between 180 and 220.
int MGExtensionMethods::ApplyOffset(int a, float offset) {
    float r = engine::Random::Range(1.0f - offset, 1.0f + offset);
    return engine::Mathf::RoundToInt(static_cast<float>(a) * r);
}

namespace {
// Pads to two digits but never cuts: 7 gives "07" and 123 gives "123".
std::string Two(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
    return buf;
}
// Rich-text wrapper for one number; the closing tags must mirror the opening ones in reverse
// order.
constexpr const char* kSpan = "<size=50><color=#ffd570>";
constexpr const char* kSpanEnd = "</color></size>";
}  // namespace

// Hours are not wrapped into days, so 90000 seconds show 25 hours. ignoreHour drops the hour part
// only while it is zero: 3725 still shows 01, 02 and 05.
std::string MGExtensionMethods::ToStringHHMMSS(int64_t totalSeconds, bool ignoreHour) {
    if (totalSeconds < 0) totalSeconds = 0;
    int64_t h = totalSeconds / 3600;
    int64_t m = (totalSeconds / 60) % 60;
    int64_t s = totalSeconds % 60;
    std::string out;
    if (!(h < 1 && ignoreHour)) out += std::string(kSpan) + Two(h) + kSpanEnd + "h   ";
    out += std::string(kSpan) + Two(m) + kSpanEnd + "m   " + kSpan + Two(s) + kSpanEnd + "s";
    return out;
}

// The day part appears only from 86400 seconds on, and the hours wrap at 24: 93784 gives "1d
// 02:03:04".
std::string MGExtensionMethods::ToStringDDHHMMSS(int64_t totalSeconds) {
    if (totalSeconds < 0) totalSeconds = 0;
    int64_t d = totalSeconds / 86400;
    std::string out;
    if (d >= 1) out += std::to_string(d) + "d ";
    out += Two((totalSeconds / 3600) % 24) + ":" + Two((totalSeconds / 60) % 60) + ":" + Two(totalSeconds % 60);
    return out;
}

std::string MGExtensionMethods::ToRoman(int number) {
    // Must stay in descending order and in step with the numerals below. Having the subtractive
    // pairs in the table lets plain repeated subtraction work: 1994 takes M, CM, XC and IV. Zero
    // and negative numbers give empty text.
    static constexpr std::array<int, 13> nums = {1000, 900, 500, 400, 100, 90, 50, 40, 10, 9, 5, 4, 1};
    static constexpr std::array<const char*, 13> rum = {"M", "CM", "D", "CD", "C", "XC", "L",
                                                        "XL", "X", "IX", "V", "IV", "I"};
    std::string out;
    for (size_t i = 0; i < nums.size() && number > 0; ++i) {
        while (number >= nums[i]) {
            out += rum[i];
            number -= nums[i];
        }
    }
    return out;
}

// Runs one full pass per listed character, so text inserted by one pass is visible to the next:
// "a" with chars "ab" and new value "b!" becomes "b!" and then "b!!". The order of chars therefore
// matters.
std::string MGExtensionMethods::ReplaceIn(std::string text, std::string_view chars, std::string_view newValue) {
    for (char c : chars) {
        std::string result;
        for (char t : text) {
            if (t == c) {
                result += newValue;
            } else {
                result += t;
            }
        }
        text = std::move(result);
    }
    return text;
}

std::string MGExtensionMethods::ToUpperFirstLetter(std::string text) {
    // toupper is undefined for negative values other than EOF, hence the cast through unsigned
    // char.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string MGExtensionMethods::ToUpperFirstLetterWithSpaces(const std::string& text) {
    if (text.empty()) return text;
    std::string out(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        // Each capital gets its own space unless one already precedes it: "goldCoinPack" gives
        // "Gold Coin Pack", while "HTTPCode" gives "H T T P Code".
        if (std::isupper(static_cast<unsigned char>(c)) && text[i - 1] != ' ') out += ' ';
        out += c;
    }
    return out;
}

engine::Color MGExtensionMethods::ToColor(std::string_view color) { return MGUtils::HexToRGB(color); }

// Alpha is dropped. Channels outside 0..1 are clamped; 0.2 becomes 51, which splits into the
// digits 3 and 3.
std::string MGExtensionMethods::ToHex(engine::Color color) {
    std::string out;
    for (float ch : {color.r, color.g, color.b}) {
        // Rounding to a whole byte first keeps the low digit inside 0..F.
        int v = std::clamp(engine::Mathf::RoundToInt(ch * 255.0f), 0, 255);
        out += MGUtils::GetHex(v / 16);
        out += MGUtils::GetHex(v % 16);
    }
    return out;
}

// The base-2 logarithm of a single-bit mask is the index of that bit: 256 gives 8. Masks of zero
// or below return 0 because they have no usable logarithm here.
int MGExtensionMethods::ToLayer(int mask) {
    if (mask <= 0) return 0;
    return engine::Mathf::RoundToInt(std::log2(static_cast<float>(static_cast<unsigned>(mask))));
}

std::string MGExtensionMethods::ToString_yyyyMMddHHmmss(const DateTime& dateTime) {
    auto p = dateTime.Parts();
    char buf[32];
    // Zero padding keeps the fields at fixed positions, so for four-digit years text order equals
    // time order: 7 March 2019, 05:07:09 gives "20190307050709".
    std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
    return buf;
}

// Returns the whole first tag and its value: "<size=50>" with the name "size" gives "<size=50>"
// and "50". The result has two entries even when nothing is found, so callers can index both.
std::vector<std::string> MGExtensionMethods::ReplaceRichTextVar(const std::string& text, const std::string& varName) {
    // The name is matched literally, so a name holding pattern characters cannot break the search.
    std::string open = "<" + varName + "=";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        size_t close = text.find('>', at + open.size());
        // With no ">" after this point, no later tag could be closed either.
        if (close == std::string::npos) break;
        return {text.substr(at, close - at + 1), text.substr(at + open.size(), close - at - open.size())};
    }
    return {"", ""};
}

namespace {
// The bytes a character class body such as "0-9a-zA-Z_" admits: single characters, ranges
// "a-z" and backslash escapes. Nothing for a reversed range or a trailing backslash.
std::optional<std::array<bool, 256>> ParseClass(std::string_view body) {
    std::array<bool, 256> allowed{};
    for (size_t i = 0; i < body.size(); ++i) {
        unsigned char lo = static_cast<unsigned char>(body[i]);
        if (lo == '\\') {
            if (++i >= body.size()) return std::nullopt;
            lo = static_cast<unsigned char>(body[i]);
        }
        // A dash forms a range only with a character on both sides; at the start or end of the
        // body it stands for itself.
        if (i + 2 < body.size() && body[i + 1] == '-') {
            unsigned char hi = static_cast<unsigned char>(body[i + 2]);
            if (hi < lo) return std::nullopt;
            // The counter is an int because an unsigned char would wrap at 255 and never end the
            // loop.
            for (int c = lo; c <= hi; ++c) allowed[static_cast<size_t>(c)] = true;
            i += 2;
        } else {
            allowed[lo] = true;
        }
    }
    return allowed;
}
}  // namespace

// Each run of characters outside the class becomes a single replacement: "a!!b" with "a-z" and "_"
// gives "a_b". The test is per byte, so a multi-byte UTF-8 character outside the class is also one
// run. A malformed class leaves the text unchanged.
std::string MGExtensionMethods::ReplaceSpecialChars(const std::string& text, const std::string& allowedChars,
                                                    const std::string& replaceTo) {
    auto allowed = ParseClass(allowedChars);
    if (!allowed) {
        engine::Log::Warning("MGExtensionMethods.ReplaceSpecialChars: bad character class '" + allowedChars + "'");
        return text;
    }
    std::string out;
    bool inRun = false;
    for (char c : text) {
        if ((*allowed)[static_cast<unsigned char>(c)]) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            out += replaceTo;
            inRun = true;
        }
    }
    return out;
}

void MGExtensionMethods::SetAlpha(engine::Graphic* g, float alpha) {
    if (g) g->SetAlpha(alpha);
}

void MGExtensionMethods::SetStartColor(engine::ParticleSystem* ps, engine::Color c, bool withChildren) {
    if (!ps) return;
    if (!withChildren) {
        ps->main.startColor = c;
        return;
    }
    for (auto* p : ps->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) p->main.startColor = c;
}

// Starts from the current start colour of each system, so a repeated call tints the already tinted
// colour, whereas SetStartColor overwrites it.
void MGExtensionMethods::TintColor(engine::ParticleSystem* ps, engine::Color c, bool withChildren) {
    if (!ps) return;
    if (!withChildren) {
        ps->main.startColor = MGUtils::TintColor(ps->main.startColor, c);
        return;
    }
    for (auto* p : ps->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->main.startColor = MGUtils::TintColor(p->main.startColor, c);
}
