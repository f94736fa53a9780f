/*
 * Turns typed game events and player properties into text pairs and hands them to the
 * AnalysticManager singleton. Event methods translate their enumerations through the Name
 * overloads, which look up a table by position with Pick, and pass the pairs to the local Log.
 * Properties take another path: SetDefaultUserProperties adds the session time, then
 * SetUserProperties sends each entry in the form TextOf chose. The class holds no state of its
 * own, so none of its calls depends on an earlier one.
 */
#include "services/AnalyticStandard.h"

#include <array>
#include <cstdio>
#include <exception>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "services/AnalysticManager.h"

namespace VASKAnalyticStandard {

namespace {
template <size_t N, typename E>
const char* Pick(const std::array<const char*, N>& names, E value) {
    // A negative value becomes a huge index in the unsigned cast, so one test covers both ends.
    // GameMode has 11 names, so value 11 gives an empty text instead of a read past the array.
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "";
}
void Log(std::string name, std::vector<std::pair<std::string, std::string>> parameters) {
    AnalysticManager::Instance()->LogEvent(std::move(name), std::move(parameters));
}
}  // namespace

// The texts must stand in the order of the enumeration's members, because only the position links
// them. Raise the array size only together with a new text: a slot left without one would be a
// null pointer that Pick returns.
const char* Name(GameMode v) {
    static constexpr std::array<const char*, 11> n{"campain_easy", "campain_hard", "campain_crazy", "endless",
                                                  "tournament", "pvp_2", "pvp_4", "pvp_team", "boss_easy",
                                                  "boss_hard", "boss_crazy"};
    return Pick(n, v);
}
const char* Name(ModeProgress v) {
    static constexpr std::array<const char*, 3> n{"World", "Chapter", "Level"};
    return Pick(n, v);
}
const char* Name(ItemType v) {
    static constexpr std::array<const char*, 3> n{"Gun", "Skin", "Booster"};
    return Pick(n, v);
}
const char* Name(VideoIn v) {
    static constexpr std::array<const char*, 3> n{"spin", "shop", "revive"};
    return Pick(n, v);
}
// Needs its own table although many texts match GameMode: position 5 is "watch_video_shop" here
// but "pvp_2" there.
const char* Name(EarnSource v) {
    static constexpr std::array<const char*, 8> n{"campain_easy", "campain_hard", "campain_crazy", "endless",
                                                 "tournament", "watch_video_shop", "double_currency", "spin"};
    return Pick(n, v);
}
const char* Name(SpendSource v) {
    static constexpr std::array<const char*, 5> n{"campain", "use_booster", "revive", "endless", "pvp"};
    return Pick(n, v);
}
const char* Name(GameCurrency v) {
    static constexpr std::array<const char*, 3> n{"type_1", "type_2", "type_3"};
    return Pick(n, v);
}
const char* Name(EndGameState v) {
    static constexpr std::array<const char*, 2> n{"win", "lose"};
    return Pick(n, v);
}
const char* Name(UserProperties v) {
    static constexpr std::array<const char*, 10> n{"campain_easy_level", "campain_hard_level", "campain_crazy_level",
                                                  "endless_level", "tournament_match", "last_session_date", "gold",
                                                  "crystal", "vip", "pvp_point"};
    return Pick(n, v);
}

std::string TextOf(const PropertyValue& value) {
    if (const auto* number = std::get_if<long long>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) {
        char buffer[64];
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 is sent as "0.3", and
        // 3.0 as "3".
        std::snprintf(buffer, sizeof buffer, "%.15g", *real);
        return buffer;
    }
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    const TimeSpan span = std::get<TimeSpan>(value);
    const bool negative = span.ticks < 0;
    // The sign is taken off first and printed once in front; otherwise each negative part would
    // carry its own minus.
    const int64_t ticks = negative ? -span.ticks : span.ticks;
    const TimeSpan a{ticks};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%02d:%02d:%02d", negative ? "-" : "",
                  static_cast<long long>(a.Days()), a.Hours(), a.Minutes(), a.Seconds());
    std::string text = buffer;
    if (const int64_t fraction = ticks % engine::Clock::TicksPerSecond; fraction != 0) {
        // Padding keeps the place value: 500 left-over ticks must read ".0000500", not ".500".
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

void AnalyticStandard::LogEventGameModeProgress(GameMode gameMode, ModeProgress modeProgress,
                                                const std::string& progressValue) {
    Log("game_mode_progress", {{"game_mode", Name(gameMode)}, {"mode_progress", Name(modeProgress)},
                               {"progress", progressValue}});
}
void AnalyticStandard::LogEventUnlockItem(ItemType itemType, const std::string& itemValue) {
    Log("unlock_item", {{"item_type", Name(itemType)}, {"item_value", itemValue}});
}
void AnalyticStandard::LogEventRewardVideoImpresion(VideoIn videoIn) {
    Log("reward_video", {{"video_in", Name(videoIn)}, {"status", "imp"}});
}
// Shares the event name with the impression, but the place goes under "video_place" instead of
// "video_in".
void AnalyticStandard::LogEventRewardVideoAvailable(VideoIn place) {
    Log("reward_video", {{"video_place", Name(place)}, {"status", "avail"}});
}
void AnalyticStandard::LogEventEarnCurrency(EarnSource source, GameCurrency gameCurrency) {
    Log("user_earn", {{"earn_source", Name(source)}, {"game_currency", Name(gameCurrency)}});
}
void AnalyticStandard::LogEventSpendCurrency(SpendSource source, GameCurrency gameCurrency) {
    Log("user_spend", {{"spend_source", Name(source)}, {"game_currency", Name(gameCurrency)}});
}
void AnalyticStandard::LogEventWinrate(GameMode gameMode, int level, EndGameState state) {
    Log("win_rate", {{"game_mode", Name(gameMode)}, {"level", std::to_string(level)}, {"end_state", Name(state)}});
}

// The conversion runs inside the try as well, so one failing property is logged and the loop in
// SetDefaultUserProperties goes on to the next.
void AnalyticStandard::SetUserProperties(UserProperties key, const PropertyValue& value) {
    try {
        AnalysticManager::Instance()->SetUserProperty(Name(key), TextOf(value));
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// The map is taken by value, so the added entry does not reach the caller's profile.
void AnalyticStandard::SetDefaultUserProperties(std::map<UserProperties, PropertyValue> playerProfile) {
    if (!playerProfile.emplace(UserProperties::last_session_date, GetLastSessionDate()).second) {
        engine::Log::Error("SetDefaultUserProperties: the profile already holds last_session_date");
        return;
    }
    for (const auto& [key, value] : playerProfile) SetUserProperties(key, value);
}

// Gives an elapsed time, not a date: on 3 June 2018 at 06:00 the property reads "2.06:00:00".
TimeSpan AnalyticStandard::GetLastSessionDate() {
    const auto epoch = DateTime::FromParts(2018, 6, 1);
    return epoch ? DateTime::DeviceNow() - *epoch : TimeSpan{};
}

}  // namespace VASKAnalyticStandard
