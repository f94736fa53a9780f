// The JSON-value operations of MGExtensionMethods.
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Log.h"
#include "framework/utils/MGExtensionMethods.h"

namespace {

// Converts, searches and edits JSON values on top of one text form. TextOf turns a value into
// text, Trim and ParseOr0 turn that text into a number, and the list, dictionary and add-or-set
// methods build on those conversions, so a string "12" and the number 12 read alike. Searches give
// -1 when nothing matches, which the index-based removal accepts and ignores. No state is kept
// between calls; the editing methods change the caller's value in place.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so "+5" would fail to parse if the sign
    // stayed.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    return s;
}

// All or nothing: the whole trimmed text must be a number of type N. " 42 " gives 42, while
// "42px", an empty text and a value too large for N all give 0.
template <class N>
N ParseOr0(const std::string& text) {
    std::string_view s = Trim(text);
    N v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc{} || p != s.data() + s.size()) return N{};
    // from_chars also reads "inf" and "nan" for floating types; they count as unreadable here, so
    // callers get a finite result.
    if constexpr (std::is_floating_point_v<N>) {
        if (!std::isfinite(v)) return N{};
    }
    return v;
}

}  // namespace

// Null gives an empty text, the same as an empty string does. Arrays and objects come out as
// compact JSON.
std::string MGExtensionMethods::TextOf(const JsonData& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
    return v.dump();
}

// Index counts members in insertion order, so the answer shifts when an earlier member is removed.
// GetIndexByKey is the reverse lookup.
std::optional<std::string> MGExtensionMethods::GetKeyByIndex(const JsonData& data, int index) {
    if (!data.is_object() || index < 0 || index >= static_cast<int>(data.size())) return std::nullopt;
    auto it = data.begin();
    std::advance(it, index);
    return it.key();
}

// Works on the text form, so a real does not round: 3.7 becomes "3.7", parsing stops at the point
// and the result is 0. The string "12" gives 12, and true gives 0.
int MGExtensionMethods::ToInt(const JsonData& data) { return ParseOr0<int>(TextOf(data)); }
int64_t MGExtensionMethods::ToLong(const JsonData& data) { return ParseOr0<int64_t>(TextOf(data)); }
float MGExtensionMethods::ToFloat(const JsonData& data) { return ParseOr0<float>(TextOf(data)); }

bool MGExtensionMethods::ToBool(const JsonData& data) {
    // The text needs its own variable because Trim returns a view into it.
    std::string t = TextOf(data);
    std::string_view s = Trim(t);
    // Only the word "true", in any letter case, passes. The number 1 has the text "1" and
    // therefore gives false.
    if (s.size() != 4) return false;
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "true";
}

// Member order is kept, and a member whose value does not read stays in the list with 0 instead of
// being left out.
std::vector<std::pair<std::string, float>> MGExtensionMethods::ToDicFloat(const JsonData& data) {
    std::vector<std::pair<std::string, float>> out;
    if (!data.is_object()) return out;
    for (auto it = data.begin(); it != data.end(); ++it) out.emplace_back(it.key(), ToFloat(it.value()));
    return out;
}

std::vector<std::pair<std::string, int64_t>> MGExtensionMethods::ToDicLong(const JsonData& data) {
    std::vector<std::pair<std::string, int64_t>> out;
    if (!data.is_object()) return out;
    for (auto it = data.begin(); it != data.end(); ++it) out.emplace_back(it.key(), ToLong(it.value()));
    return out;
}

JsonData MGExtensionMethods::ToJsonData(const std::vector<std::pair<std::string, float>>& dict) {
    JsonData out = JsonData::object();
    // A key that occurs twice keeps its first position but takes the later value.
    for (const auto& [k, v] : dict) out[k] = static_cast<double>(v);
    return out;
}

// No result means the value is not an array; an empty array gives an empty list. ToArrayFloat and
// ToArrayInt make the same distinction and keep a 0 for unreadable elements, so positions still
// match the source.
std::optional<std::vector<std::string>> MGExtensionMethods::ToArrayString(const JsonData& data) {
    if (!data.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : data) out.push_back(TextOf(e));
    return out;
}

std::optional<std::vector<float>> MGExtensionMethods::ToArrayFloat(const JsonData& data) {
    if (!data.is_array()) return std::nullopt;
    std::vector<float> out;
    for (const auto& e : data) out.push_back(ToFloat(e));
    return out;
}

std::optional<std::vector<int>> MGExtensionMethods::ToArrayInt(const JsonData& data) {
    if (!data.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const auto& e : data) out.push_back(ToInt(e));
    return out;
}

int MGExtensionMethods::GetRandomIndex(const JsonData& data) {
    int n = (data.is_array() || data.is_object()) ? static_cast<int>(data.size()) : 0;
    // The upper bound is exclusive. The 0 for a value without elements is not a usable index, so
    // callers must check for emptiness first, as GetRandomElement does.
    return n > 0 ? engine::Random::Range(0, n) : 0;
}

JsonData MGExtensionMethods::GetRandomElement(const JsonData& data) {
    if (!(data.is_array() || data.is_object()) || data.empty()) return JsonData();
    auto it = data.begin();
    std::advance(it, GetRandomIndex(data));
    return *it;
}

// Each element is the upper bound of a range that starts at the previous element, the first one at
// 0. With [10, 20, 30], x = 15 gives 1. Both ends count and the first match wins, so x = 10 gives
// 0; x = 31 gives -1.
int MGExtensionMethods::GetIndexInRangeJson(float x, const JsonData& data) {
    if (!data.is_array()) return -1;
    float lower = 0.0f;
    for (size_t i = 0; i < data.size(); ++i) {
        float upper = ToFloat(data[i]);
        if (lower <= x && x <= upper) return static_cast<int>(i);
        lower = upper;
    }
    return -1;
}

JsonData& MGExtensionMethods::ToListDataFromLabels(JsonData& data, const std::vector<std::string>& strings) {
    // Null is let through because push_back turns it into an array.
    if (!data.is_array() && !data.is_null()) {
        engine::Log::Warning("MGExtensionMethods.ToListDataFromLabels: not an array");
        return data;
    }
    for (const auto& s : strings) data.push_back(JsonData{{"label", s}});
    return data;
}

JsonData MGExtensionMethods::Shuffle(JsonData& data, bool apply) {
    if (!data.is_array()) return data;
    JsonData copy;
    JsonData& target = apply ? data : (copy = data);
    // Swaps from the back: each slot i takes a random element from 0 to i, itself included. Three
    // elements draw from 3 and then 2 choices, which covers the 6 orders evenly.
    for (int i = static_cast<int>(target.size()) - 1; i >= 1; --i) {
        int k = engine::Random::Range(0, i + 1);
        std::swap(target[static_cast<size_t>(k)], target[static_cast<size_t>(i)]);
    }
    // The return value is a copy even with apply, so later changes to it do not reach data.
    return target;
}

std::optional<std::vector<JsonData>> MGExtensionMethods::ToList(const JsonData& data) {
    if (!data.is_array()) return std::nullopt;
    return std::vector<JsonData>(data.begin(), data.end());
}

bool MGExtensionMethods::ContainsKey(const JsonData& data, std::string_view key) {
    return data.is_object() && data.contains(key);
}

int MGExtensionMethods::GetIndexByKey(const JsonData& data, std::string_view key) {
    if (!data.is_object()) return -1;
    int i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i) {
        if (it.key() == key) return i;
    }
    return -1;
}

int MGExtensionMethods::GetObjectIndexWithKeyValue(const JsonData& data, std::string_view value,
                                                   std::string_view key) {
    if (!data.is_array()) return -1;
    for (size_t i = 0; i < data.size(); ++i) {
        const JsonData& e = data[i];
        // The comparison uses the text form, so a member holding the number 7 matches "7" and a
        // true matches "True". Elements that are not objects are skipped but still counted in the
        // index.
        if (e.is_object() && e.contains(key) && TextOf(e.find(key).value()) == value) return static_cast<int>(i);
    }
    return -1;
}

// Two different tests: a string is searched for value as a substring, whereas an array needs an
// element whose whole text equals it. "abc" contains "b", but ["abc"] does not.
bool MGExtensionMethods::ContainsString(const JsonData& data, std::string_view value) {
    if (data.is_string()) return data.get_ref<const std::string&>().find(value) != std::string::npos;
    if (data.is_array()) {
        for (const auto& e : data) {
            if (TextOf(e) == value) return true;
        }
    }
    return false;
}

std::optional<JsonData> MGExtensionMethods::Remove(JsonData& data, std::string_view key) {
    if (!data.is_object()) return std::nullopt;
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    // Copied out before the erase, which destroys the member and invalidates the iterator.
    JsonData old = *it;
    data.erase(it);
    return old;
}

// For an object the member values are compared, not the keys, and the result is the member's
// position.
int MGExtensionMethods::IndexOf(const JsonData& data, const JsonData& obj) {
    if (!data.is_array() && !data.is_object()) return -1;
    int i = 0;
    for (auto it = data.begin(); it != data.end(); ++it, ++i) {
        // Same kind and value: the integer 1 and the real 1.0 differ, as do 1 and "1".
        if (it->type() == obj.type() && *it == obj) return i;
    }
    return -1;
}

void MGExtensionMethods::RemoveAt(JsonData& data, int index) {
    if (index < 0 || !(data.is_array() || data.is_object()) || index >= static_cast<int>(data.size())) return;
    if (data.is_array()) {
        data.erase(static_cast<size_t>(index));
        return;
    }
    auto it = data.begin();
    std::advance(it, index);
    data.erase(it);
}

// Takes out the first match only. IndexOf also compares kinds, so removing "5" leaves a number 5
// in place, although ContainsString would report it as present.
JsonData& MGExtensionMethods::RemoveString(JsonData& data, std::string_view value) {
    RemoveAt(data, IndexOf(data, JsonData(std::string(value))));
    return data;
}

std::string MGExtensionMethods::ToFormatedJson(const JsonData& data) {
    // Indents by four spaces. Bytes that are not valid UTF-8 are replaced in the output; the
    // default handler would throw.
    return data.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void MGExtensionMethods::LogLineByLine(const JsonData& data) {
    std::istringstream in(ToFormatedJson(data));
    for (std::string line; std::getline(in, line);) engine::Log::Info(line);
}

void MGExtensionMethods::AddUniqueString(JsonData& data, std::string_view val) {
    if (!data.is_array() && !data.is_null()) return;
    // The check goes by text form, so adding "5" to [5] adds nothing. A null value becomes a
    // one-element array.
    if (!ContainsString(data, val)) data.push_back(std::string(val));
}

float MGExtensionMethods::AddOrSetFloat(JsonData& data, const std::string& key, float value, bool removeIfZero) {
    // Null is accepted because data[key] turns it into an object; any other non-object stays
    // unchanged and gives 0.
    if (!data.is_object() && !data.is_null()) return 0.0f;
    if (data.contains(key)) value += ToFloat(data[key]);
    data[key] = static_cast<double>(value);
    // Read back before the possible erase, so the caller gets the total even when the member is
    // dropped: 2 plus -3 returns -1 and removes the key.
    float back = ToFloat(data[key]);
    if (removeIfZero && back <= 0.0f) data.erase(key);
    return back;
}

int MGExtensionMethods::AddOrSetInt(JsonData& data, const std::string& key, int value, bool removeIfZero) {
    if (!data.is_object() && !data.is_null()) return 0;
    // The old value goes through ToInt, so a stored 2.5 counts as 0 and is overwritten by value
    // alone.
    if (data.contains(key)) value += ToInt(data[key]);
    data[key] = value;
    int back = ToInt(data[key]);
    if (removeIfZero && back <= 0) data.erase(key);
    return back;
}

JsonData MGExtensionMethods::CloneDataFull(const JsonData& data) {
    // Copies by writing the value out and parsing it again. Invalid UTF-8 is replaced on the way,
    // and a parse failure would give a discarded value, not an exception.
    return JsonData::parse(data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), nullptr,
                           false);
}

JsonData MGExtensionMethods::CloneData(const JsonData& data, bool isChildRef) {
    if (data.is_array()) return data;
    if (!data.is_object()) return data;
    JsonData out = JsonData::object();
    for (auto it = data.begin(); it != data.end(); ++it) {
        const JsonData& v = it.value();
        // With isChildRef every member is copied, nested ones included. Without it only strings,
        // booleans and numbers survive; nulls, arrays and objects are dropped.
        if (isChildRef) {
            out[it.key()] = v;
        } else if (v.is_string() || v.is_boolean()) {
            out[it.key()] = v;
        } else if (v.is_number()) {
            // Numbers pass through float, so an integer 3 comes out as the real 3.0 and digits
            // beyond float precision are lost.
            out[it.key()] = static_cast<double>(ToFloat(v));
        }
    }
    return out;
}
