#pragma once
// Readers shared by the live-ops tables shipped in the resource folder: every member is read in
// its text form, so 5 and "5" both give 5.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace liveops {

// The member `key` of `row` as a decimal integer (a JSON integer, or a string holding one);
// nothing when it is missing or is not one.
std::optional<int> TextInt(const nlohmann::json& row, std::string_view key);
// The member `key` of `row` as text; nothing when missing.
std::optional<std::string> TextString(const nlohmann::json& row, std::string_view key);
// The comma-separated integers of a remote value ("500,2000,5000"); a part that is not an
// integer reads 0, and missing parts read 0 up to `count`.
std::vector<int> SplitInts(std::string_view text, size_t count);

}  // namespace liveops
