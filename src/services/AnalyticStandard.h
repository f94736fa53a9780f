#pragma once
// The standard, lower-case analytics events and user properties for game code: mode progress,
// unlocks, rewarded videos, currency earned and spent, win rates. Values from an enumeration are
// sent as the member's name.
#include <map>
#include <string>
#include <variant>

#include "engine/Component.h"
#include "framework/time/DateTime.h"

namespace VASKAnalyticStandard {

enum class GameMode {
    campain_easy, campain_hard, campain_crazy, endless, tournament, pvp_2, pvp_4, pvp_team, boss_easy, boss_hard,
    boss_crazy,
};
enum class ModeProgress { World, Chapter, Level };
enum class ItemType { Gun, Skin, Booster };
enum class VideoIn { spin, shop, revive };
enum class EarnSource {
    campain_easy, campain_hard, campain_crazy, endless, tournament, watch_video_shop, double_currency, spin,
};
enum class SpendSource { campain, use_booster, revive, endless, pvp };
enum class GameCurrency { type_1, type_2, type_3 };
enum class EndGameState { win, lose };
enum class UserProperties {
    campain_easy_level, campain_hard_level, campain_crazy_level, endless_level, tournament_match,
    last_session_date, gold, crystal, vip, pvp_point,
};

const char* Name(GameMode value);
const char* Name(ModeProgress value);
const char* Name(ItemType value);
const char* Name(VideoIn value);
const char* Name(EarnSource value);
const char* Name(SpendSource value);
const char* Name(GameCurrency value);
const char* Name(EndGameState value);
const char* Name(UserProperties value);

// A property value: a number, a text or a time span.
using PropertyValue = std::variant<long long, double, std::string, TimeSpan>;
// The text form a property is sent with; a time span as whole days, ".", then hh:mm:ss and,
// when not zero, "." and the seven-digit fraction of a second.
std::string TextOf(const PropertyValue& value);

class AnalyticStandard : public engine::Component {
public:
    void LogEventGameModeProgress(GameMode gameMode, ModeProgress modeProgress, const std::string& progressValue);
    void LogEventUnlockItem(ItemType itemType, const std::string& itemValue);
    void LogEventRewardVideoImpresion(VideoIn videoIn);
    void LogEventRewardVideoAvailable(VideoIn place);
    void LogEventEarnCurrency(EarnSource source, GameCurrency gameCurrency);
    void LogEventSpendCurrency(SpendSource source, GameCurrency gameCurrency);
    void LogEventWinrate(GameMode gameMode, int level, EndGameState state);
    void SetUserProperties(UserProperties key, const PropertyValue& value);
    // Adds last_session_date and sets every property in the map's order; a map that already
    // holds last_session_date sets nothing and is reported.
    void SetDefaultUserProperties(std::map<UserProperties, PropertyValue> playerProfile);
    // From 1 June 2018 00:00 to now, both on the local clock.
    static TimeSpan GetLastSessionDate();
};

}  // namespace VASKAnalyticStandard
