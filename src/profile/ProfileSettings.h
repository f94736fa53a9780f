#pragma once
// Constants of the stored profile's format. Changing any of them makes every stored profile and
// every cloud copy unreadable, so they are settings of the format, not tuning values.
#include <cstdint>

namespace profile_settings {

// The encoded integer store keeps v as the base-2 text of v * kEncodedMultiplier +
// kEncodedAddend (32-bit arithmetic). Every writer and reader of that text uses these two.
inline constexpr int32_t kEncodedMultiplier = 5;
inline constexpr int32_t kEncodedAddend = 7919;

}  // namespace profile_settings

namespace profile_settings {

// Help videos of the clan screens.
inline constexpr const char* kClanHelpVideoUrl = "https://videos.voidrush.example/clan-guide";
inline constexpr const char* kClanPvPHelpVideoUrl = "https://videos.voidrush.example/clan-pvp-guide";

// Version text stored as "buildVersion" at start-up.
inline constexpr const char* kBuildVersion = "1.0.0";

}  // namespace profile_settings
