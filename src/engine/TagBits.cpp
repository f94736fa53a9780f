/*
 * Hands out tag bits in order of first request from one function-local table.
 */
#include "engine/TagBits.h"

#include <string>
#include <unordered_map>

namespace engine {

uint64_t TagBit(std::string_view tag) {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static std::unordered_map<std::string, uint64_t, Hash, std::equal_to<>> bits;
    if (auto it = bits.find(tag); it != bits.end()) return it->second;
    // The table size is the next free bit: with 2 tags stored, the third gets 1 << 2 = 4.
    const uint64_t bit = bits.size() < 63 ? uint64_t{1} << bits.size() : kOtherTags;
    if (bit != kOtherTags) bits.emplace(std::string(tag), bit);
    return bit;
}

}  // namespace engine
