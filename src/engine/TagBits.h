#pragma once
// Tags as bits, so that the contact pass can tell in one AND whether either side of a trigger
// pair reacts to the other's tag. The first 63 distinct tags each get a bit of their own; any
// later one shares the last bit, which every listed interest includes, so such a tag still
// meets everything.
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr uint64_t kOtherTags = uint64_t{1} << 63;
inline constexpr uint64_t kAnyTag = ~uint64_t{0};

// The tag's bit; the same for the life of the process (tags are names, kept across resets).
uint64_t TagBit(std::string_view tag);

}  // namespace engine
