/*
 * Passes a fixed set of named events, each with an optional text or number, on to AnalysticManager
 * when the platform is a phone. The static LogEvent overloads all end in Log, which tests the
 * platform first and so needs no instance of this component. The instance matters only for the
 * collection switch, which is copied from enableLog when the component is enabled.
 */
#include "services/FiBAnalytic.h"

#include <iomanip>
#include <sstream>

#include "engine/GameObject.h"
#include "services/AnalysticManager.h"

namespace {

// Indexed by the enum's value, so the order must match GameEvent exactly. Add an event at the same
// place in both lists and raise kGameEventCount; a forgotten entry shifts the later names without
// a compile error.
constexpr std::array<std::string_view, kGameEventCount> kNames = {
    "inapp_buy_remove_ads_click", "inapp_buy_remove_ads_success", "inapp_buy_remove_ads_failed",
    "level_data_parse_error", "facebook_click_login", "facebook_login_success", "facebook_login_failed",
    "google_click_login", "google_login_success", "google_login_failed", "home_scene", "mode_scene",
    "game_pvp_scene", "game_single_scene", "friend_scene", "quickplay_scene", "matchtime_single", "matchtime_pvp",
    "friend_scene_click_leave_room", "friend_scene_wait_timeout", "popup_newrank_click_view_leaderboard",
    "popup_newrank_click_no", "mode_scene_click_create_room", "mode_scene_click_quickplay",
    "mode_scene_click_join_room", "mode_scene_click_back", "home_scene_click_leaderboard",
    "home_scene_click_remove_ads", "home_scene_click_single", "home_scene_click_pvp",
    "single_newscore_click_replay", "single_newscore_click_home", "single_over_click_replay",
    "single_over_click_home", "single_over_click_saveme", "pvp_win_click_replay", "pvp_win_click_home",
    "pvp_lose_click_replay", "pvp_lose_click_home", "pause_click_home", "pause_click_resume", "pause_click_replay",
};

}  // namespace

std::string_view GameEventName(GameEvent event) {
    const int i = static_cast<int>(event);
    // A value cast from outside the enum gives an empty name instead of a read past the array.
    return i >= 0 && i < kGameEventCount ? kNames[i] : std::string_view();
}

FiBAnalytic* FiBAnalytic::Instance() {
    if (mInstance) return mInstance;
    auto* host = engine::GameObject::Create("[FiBAnalytic]");
    engine::DontDestroyOnLoad(host);
    // The pointer is not stored here: Awake of the new component sets mInstance.
    return host->AddComponent<FiBAnalytic>();
}

void FiBAnalytic::Awake() { mInstance = this; }

void FiBAnalytic::OnDestroy() {
    // If a second component has taken over mInstance in its Awake, destroying the older one must
    // not clear it.
    if (mInstance == this) mInstance = nullptr;
}

void FiBAnalytic::OnEnable() {
    // Collection is the analytics library's switch on a phone; a desktop build has none to set.
    if (!IsMobilePlatform()) return;
    collectionEnabled_ = enableLog;
}

void FiBAnalytic::LogEvent(GameEvent name) { Log(name, nullptr, nullptr); }
void FiBAnalytic::LogEvent(GameEvent name, const std::string& value) { Log(name, &value, nullptr); }
void FiBAnalytic::LogEvent(GameEvent name, float value) { Log(name, nullptr, &value); }

// Null means that the parameter was not given, which keeps an event without a value apart from one
// with an empty text or a 0.
void FiBAnalytic::Log(GameEvent name, const std::string* text, const float* number) {
    if (!IsMobilePlatform()) return;
    std::vector<std::pair<std::string, std::string>> parameters;
    if (text) parameters.emplace_back("", *text);
    if (number) {
        std::ostringstream out;
        // Nine significant digits are enough to tell any two floats apart: 0.1f is written as
        // 0.100000001.
        out << std::setprecision(9) << static_cast<double>(*number);
        parameters.emplace_back("", out.str());
    }
    AnalysticManager::Instance()->LogEvent(std::string(GameEventName(name)), std::move(parameters));
}
