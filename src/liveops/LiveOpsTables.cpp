/*
 * Turns loosely typed table members and comma-separated text into integers and strings, giving an
 * empty optional or a 0 instead of throwing on malformed values. TextInt and SplitInts share one
 * strict parser, so a number in a string is judged alike in both.
 */
#include "liveops/LiveOpsTables.h"

#include <charconv>
#include <cmath>

namespace liveops {

namespace {

std::optional<int> ParseInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is removed here: " +5 " gives 5.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so "5a" and "5.0" are rejected, as are empty text and
    // values too large for int.
    if (s.empty() || ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> TextInt(const nlohmann::json& row, std::string_view key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end()) return std::nullopt;
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        // Checked in 64 bits before narrowing, so a value beyond int gives nothing instead of
        // wrapping.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (it->is_string()) return ParseInt(it->get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::string> TextString(const nlohmann::json& row, std::string_view key) {
    if (!row.is_object()) return std::nullopt;
    auto it = row.find(key);
    if (it == row.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
    return std::nullopt;
}

std::vector<int> SplitInts(std::string_view text, size_t count) {
    std::vector<int> out;
    // Runs until the text is used up and count is reached. "500,2000" with count 3 gives 500,
    // 2000, 0, while "1,2,3" with count 2 keeps all three, so count is a minimum.
    while (!text.empty() || out.size() < count) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        out.push_back(ParseInt(part).value_or(0));
        if (comma == std::string_view::npos) text = {};
        else text.remove_prefix(comma + 1);
        if (text.empty() && out.size() >= count) break;
    }
    return out;
}

}  // namespace liveops
