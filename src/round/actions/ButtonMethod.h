#pragma once
// The actions a sprite button can name. The values are stored in scenes: never renumber.
#include <optional>
#include <string_view>

enum class Method : int {
    Home = 0, HomeNotAds = 1, Play = 2, Replay = 3, NextLevel = 4, Relife = 5, ExitGame = 6, Resume = 7,
    Pause = 8, ChoseLevel = 9, Setting = 10, Invite = 11, LeadBoard = 12, Sound = 13, Music = 14,
    ClosePopup = 15, CrossAds = 16, StartGame = 17, ActiveLife = 18, ActivePower = 19, ActiveSuper = 20,
    InApp = 21, YesPopup = 22, NoPopup = 23, Control = 24, PositionDrag = 25, EndLess = 26,
    ShopUpgrade = 27, ResumeAds = 28, HomeVictory = 29, NextVictory = 30, ReplayVictory = 31,
    RelifeGold = 32, DoubleGold = 33, DailyTask = 34, Achiverment = 35, FreeGold = 36, ActiveShied = 37,
    ActiveBoom = 38, HomeLose = 39, ShowProfile = 40, RelileCrystal = 41, Home4PvP = 42,
    LeaveRoom4PvP = 43, LeaderBoard = 44, Vip = 45, Event = 46, Tournament = 47, Fanpage = 48, Rate = 49,
    GiftCode = 50, More = 51, Tutorial = 52, GameTournament = 53, RankingPvP = 54,
};

inline constexpr int kMethodCount = 55;

// The member's name, which is also the message a release sends ("ShopUpgrade"); "" out of range.
std::string_view MethodName(Method method);
std::optional<Method> MethodFromName(std::string_view name);
