/*
 * Converts between an action's stored number and its text name through one table indexed by the
 * enum value.
 */
#include "round/actions/ButtonMethod.h"

#include <array>

namespace {
// The position is the value, so the order must match the enum: index 8 holds "Pause" because
// Method::Pause is 8. A missing entry still compiles and leaves an empty name at the end.
constexpr std::array<std::string_view, kMethodCount> kNames = {
    "Home", "HomeNotAds", "Play", "Replay", "NextLevel", "Relife", "ExitGame", "Resume", "Pause", "ChoseLevel",
    "Setting", "Invite", "LeadBoard", "Sound", "Music", "ClosePopup", "CrossAds", "StartGame", "ActiveLife",
    "ActivePower", "ActiveSuper", "InApp", "YesPopup", "NoPopup", "Control", "PositionDrag", "EndLess",
    "ShopUpgrade", "ResumeAds", "HomeVictory", "NextVictory", "ReplayVictory", "RelifeGold", "DoubleGold",
    "DailyTask", "Achiverment", "FreeGold", "ActiveShied", "ActiveBoom", "HomeLose", "ShowProfile",
    "RelileCrystal", "Home4PvP", "LeaveRoom4PvP", "LeaderBoard", "Vip", "Event", "Tournament", "Fanpage", "Rate",
    "GiftCode", "More", "Tutorial", "GameTournament", "RankingPvP",
};
}  // namespace

std::string_view MethodName(Method method) {
    const int i = static_cast<int>(method);
    return i >= 0 && i < kMethodCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

std::optional<Method> MethodFromName(std::string_view name) {
    // Compares exactly, case included; "pause" finds nothing.
    for (int i = 0; i < kMethodCount; ++i) {
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<Method>(i);
    }
    return std::nullopt;
}
