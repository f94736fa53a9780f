#pragma once
// A small analytics component kept for scenes that carry it: it logs the events named by
// GameEvent, but only on a phone; on this desktop build every LogEvent does nothing and
// activation leaves collection as it is. The game's own events go through AnalysticManager.
#include <array>
#include <string>
#include <string_view>

#include "engine/Component.h"

enum class GameEvent : int {
    inapp_buy_remove_ads_click, inapp_buy_remove_ads_success, inapp_buy_remove_ads_failed, level_data_parse_error,
    facebook_click_login, facebook_login_success, facebook_login_failed, google_click_login, google_login_success,
    google_login_failed, home_scene, mode_scene, game_pvp_scene, game_single_scene, friend_scene, quickplay_scene,
    matchtime_single, matchtime_pvp, friend_scene_click_leave_room, friend_scene_wait_timeout,
    popup_newrank_click_view_leaderboard, popup_newrank_click_no, mode_scene_click_create_room,
    mode_scene_click_quickplay, mode_scene_click_join_room, mode_scene_click_back, home_scene_click_leaderboard,
    home_scene_click_remove_ads, home_scene_click_single, home_scene_click_pvp, single_newscore_click_replay,
    single_newscore_click_home, single_over_click_replay, single_over_click_home, single_over_click_saveme,
    pvp_win_click_replay, pvp_win_click_home, pvp_lose_click_replay, pvp_lose_click_home, pause_click_home,
    pause_click_resume, pause_click_replay,
};
inline constexpr int kGameEventCount = 42;

// The logged name of an event: the member's name.
std::string_view GameEventName(GameEvent event);

class FiBAnalytic : public engine::Component {
public:
    bool enableLog = false;
    std::string mAnalyticUserId;

    // The live instance; else a new persistent host "[FiBAnalytic]".
    static FiBAnalytic* Instance();
    static bool IsMobilePlatform() { return false; }
    // Whether activation switched collection on (only ever on a phone).
    static bool collectionEnabled() { return collectionEnabled_; }

    void Init(bool log) { enableLog = log; }
    static void LogEvent(GameEvent name);
    static void LogEvent(GameEvent name, const std::string& value);
    static void LogEvent(GameEvent name, float value);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    static void ResetStatics() {
        mInstance = nullptr;
        collectionEnabled_ = false;
    }

private:
    static void Log(GameEvent name, const std::string* text, const float* number);
    static inline FiBAnalytic* mInstance = nullptr;
    static inline bool collectionEnabled_ = false;
};
