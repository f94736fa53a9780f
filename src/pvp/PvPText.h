#pragma once
// Number texts the PvP screens share.
#include <string>

namespace pvp_text {
// Thousands grouped with "," ("n0"): 120000 -> "120,000".
inline std::string N0(long long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}
}  // namespace pvp_text
