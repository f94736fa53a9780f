/*
 * Turns remote configuration into typed values that the game can use without further checks on
 * range. Built-in defaults are registered as text first, then either the values of a recent fetch
 * are activated at once or a new fetch is started, whose completion activates them. Reads take the
 * service's text by key name and parse it on each call, so nothing typed is cached here. Parsed
 * numbers then pass a range check that puts the key's default in place of a value its use cannot
 * take. Init is the guarded way in, and the completion callback is held as a member between the
 * start of a fetch and its end.
 */
#include "services/FBRemoteConfigManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <optional>
#include <type_traits>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/time/WebServiceConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "framework/StoredKeys.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace {

using K = RemoteConfigKey;
using V = FBRemoteConfigManager::Value;

// The type of each literal picks the variant's alternative, and with it the text that ToText
// registers: 50 is an int, 0.1f a float, false a bool. Write a new default in the type its readers
// ask for, since a fraction read through GetIntValue does not parse as a whole number and gives 0.
V Default(K key) {
    switch (key) {
        case K::admob_mediation_show_percentage: return 50;
        case K::spend_users_show_ads_handler: return std::string("ninnin");
        case K::show_ads_handler: return std::string("ninnin");
        case K::spend_users_get_crystal_percent: return 0.1f;
        case K::not_spend_users_get_crystal_percent: return 0.1f;
        case K::spend_users_get_crystal_downrate: return 2;
        case K::not_spend_users_get_crystal_downrate: return 2;
        case K::spend_users_gold_index: return 2;
        case K::not_spend_users_gold_index: return 2;
        case K::inter_video_delay_cycle: return 1800;
        case K::not_spend_show_inter_duration: return 1000;
        case K::type_best_sale_crystal: return 1;
        case K::first_crystal_price: return 2;
        case K::first_starter_pack_price: return 3;
        case K::active_one_time_offer: return false;
        case K::rate_recommend_popup: return 100;
        case K::starter_pack_group: return 2;
        case K::starter_pack1_type: return 4;
        case K::slow_motion_ratio: return 0.1f;
        case K::difficult_affect: return true;
        case K::pvp_difficult_affect: return true;
        case K::rate_inapp_endgame_show: return 100;
        case K::show_logic_button_gold_revive: return 0;
        case K::show_video_turn2_revive: return 0;
        case K::subscription_controller: return 0;
        case K::show_video_x2reward: return 1;
        case K::win_point_pvp_difficult_config: return 0;
        case K::unlock_endless_level: return 10;
        case K::tutorial_boss_config: return 0;
        case K::show_best_sale_crystal_low: return 1;
        case K::spend_user: return 0;
        case K::not_spend_user: return 0;
        case K::max_crystal_bonus_video: return 1;
        case K::offset_percent_gold_revive: return 5;
        case K::rate_DailyTask_X2Reward: return 50;
        case K::rate_Spin_X2Reward: return 50;
        case K::rate_Weeky_X2Reward: return 50;
        case K::rate_DailyGift_X2Reward: return 50;
        case K::pvp_play_fee: return 0;
        case K::on_off_DailyGift_X2Reward_HotItem: return 0;
        case K::on_off_DailyTask_X2Reward_Task3: return 0;
        case K::on_off_DailyTask_X2Reward_Task5: return 0;
        case K::cooldown_Popup_Inapp: return 600;
        case K::on_off_Vip1_LastUpgrade: return 1;
        case K::cooldown_First_VideoBonus: return 300;
        case K::cooldown_FreeGold_Video: return 1800;
        case K::start_spam_level_inter: return 5;
        case K::cycle_check_spam_inter: return 1800;
        case K::spam_inter_rate: return 100;
        case K::is_accept_spam_show_inter: return 0;
        case K::day_starterpack: return 2;
        case K::position_subscription_shop: return 0;
        case K::min_sync_game_progress_durarion_in_seconds: return 300;
        case K::time_delay_start_show_inter: return 0;
        case K::offset_time_spam_inter: return 100;
        case K::check_vip_for_starterpack: return 1;
        case K::time_grateful: return 24;
        case K::on_off_grateful: return 1;
        case K::on_off_pvp_season: return 0;
        case K::rate_sale_or_normal: return 100;
        // Comma-separated lists are kept as one text and must be read with GetStringValue.
        // GetIntValue would stop at the first comma and return 0.
        case K::daily_video_reward: return std::string("1000,2000,1");
        case K::daily_video_number_stage: return std::string("1,5,10");
        case K::daily_video_reward_day123: return std::string("1000,2000,4000");
        case K::daily_quest_reward_day12: return std::string("500,2000,5000");
        case K::daily_quest_reward_day34: return std::string("500,1,2");
        case K::daily_quest_reward_day5: return std::string("1000,1,11");
        case K::on_off_gold_pack: return 0;
        case K::tutorial_control: return 0;
        case K::on_off_review: return 1;
        case K::on_off_daily_video_reward: return 1;
        case K::rate_spin_endgame: return 50;
        case K::on_off_free_gold: return 1;
        case K::cooldown_video_bonus_gold: return 600;
        case K::time_start_video_bonus_gold: return std::string("180,300,420,540,660");
        case K::require_evolve_stone: return std::string("200,100,100,150,150,200,250,300,400,500");
        case K::time_offline_free_spin: return 43200;
    }
    // Reached by a key that has no case above. InitDefault would register such a key as "0".
    return 0;
}

// The values each number's use can take; a value outside falls back to the default. Sums and
// products of these stay far inside an int (the starter pack's day count is multiplied by 4,
// cooldowns are added to dates in seconds).
struct Range {
    // Both ends are inclusive. Doubles hold every int exactly, so one type serves the int and the
    // float reads.
    double low, high;
};
constexpr Range kPercent{0, 100};
constexpr Range kFraction{0, 1};
constexpr Range kChoice{0, 100};     // switches and modes
constexpr Range kCount{0, 1000};     // prices, multipliers, pack kinds, bonus counts
constexpr Range kLevel{0, 10000};
// 366 days are 31,622,400 seconds, under 2 percent of the largest 32-bit int.
constexpr Range kSeconds{0, 366.0 * 24 * 3600};

// Sorts the keys by how their number is used, not by the type of their default. An empty result
// means that Checked tests only whether the value is finite.
std::optional<Range> RangeOf(K key) {
    switch (key) {
        case K::admob_mediation_show_percentage:
        case K::rate_recommend_popup:
        case K::rate_inapp_endgame_show:
        case K::offset_percent_gold_revive:
        case K::rate_DailyTask_X2Reward:
        case K::rate_Spin_X2Reward:
        case K::rate_Weeky_X2Reward:
        case K::rate_DailyGift_X2Reward:
        case K::spam_inter_rate:
        case K::rate_sale_or_normal:
        case K::rate_spin_endgame: return kPercent;
        case K::spend_users_get_crystal_percent:
        case K::not_spend_users_get_crystal_percent:
        // The clock's scale while the game slows down: 0 (guarded by its user) up to real time.
        case K::slow_motion_ratio: return kFraction;
        case K::show_logic_button_gold_revive:
        case K::show_video_turn2_revive:
        case K::subscription_controller:
        case K::show_video_x2reward:
        case K::win_point_pvp_difficult_config:
        case K::tutorial_boss_config:
        case K::spend_user:
        case K::not_spend_user:
        case K::on_off_DailyGift_X2Reward_HotItem:
        case K::on_off_DailyTask_X2Reward_Task3:
        case K::on_off_DailyTask_X2Reward_Task5:
        case K::on_off_Vip1_LastUpgrade:
        case K::is_accept_spam_show_inter:
        case K::position_subscription_shop:
        case K::check_vip_for_starterpack:
        case K::on_off_grateful:
        case K::on_off_pvp_season:
        case K::on_off_gold_pack:
        case K::tutorial_control:
        case K::on_off_review:
        case K::on_off_daily_video_reward:
        case K::on_off_free_gold: return kChoice;
        case K::spend_users_get_crystal_downrate:
        case K::not_spend_users_get_crystal_downrate:
        case K::spend_users_gold_index:
        case K::not_spend_users_gold_index:
        case K::type_best_sale_crystal:
        case K::first_crystal_price:
        case K::first_starter_pack_price:
        case K::starter_pack_group:
        case K::starter_pack1_type:
        case K::show_best_sale_crystal_low:
        case K::max_crystal_bonus_video:
        // A multiplier of the spam cycle, in percent.
        case K::offset_time_spam_inter: return kCount;
        case K::pvp_play_fee: return Range{0, 1000000};
        case K::unlock_endless_level:
        case K::start_spam_level_inter: return kLevel;
        case K::inter_video_delay_cycle:
        case K::not_spend_show_inter_duration:
        case K::cooldown_Popup_Inapp:
        case K::cooldown_First_VideoBonus:
        case K::cooldown_FreeGold_Video:
        case K::cycle_check_spam_inter:
        case K::min_sync_game_progress_durarion_in_seconds:
        case K::time_delay_start_show_inter:
        case K::cooldown_video_bonus_gold:
        case K::time_offline_free_spin: return kSeconds;
        // The upper end is 8784 hours, which is the same 366 days as kSeconds.
        case K::time_grateful: return Range{0, 366 * 24};  // hours
        // The largest product is 3660 * 4 = 14640 days.
        case K::day_starterpack: return Range{0, 3660};     // days, multiplied by up to 4
        // This label also catches a new numeric key that was not added above, and the compiler
        // then has no unhandled case to warn about. Such a key would be read without limits, so
        // add it here together with its default.
        default: return std::nullopt;                        // texts and switches read as bools
    }
}

template <typename T>
T DefaultAs(K key) {
    return std::visit(
        [](const auto& v) -> T {
            using D = std::decay_t<decltype(v)>;
            // The visitor is compiled for each alternative of the variant, and a string has no
            // cast to a number. The compile-time branch keeps that cast out; a text key read as a
            // number falls back to zero.
            if constexpr (std::is_same_v<D, std::string>) {
                return T{};
            } else {
                return static_cast<T>(v);
            }
        },
        Default(key));
}

// The default instead of a value its use cannot take, with a warning naming the key.
template <typename T>
T Checked(K key, T value) {
    const std::optional<Range> range = RangeOf(key);
    // Float text such as "nan" or "inf" parses without an error. For a key with no range this test
    // is the only one that stops it.
    const bool finite = std::isfinite(static_cast<double>(value));
    // With a range of 0 to 100 and a default of 50, a served 100 is returned as it is, while 101
    // is logged and read as 50.
    if (finite && (!range || (value >= range->low && value <= range->high))) return value;
    const T fallback = DefaultAs<T>(key);
    // Nothing remembers that a key was reported, so the warning comes again on each read of the
    // bad value. A key without a range prints 0 to 0 as its limits.
    engine::Log::Warning(fmt::format("Remote config: {} = {} is outside {} to {}; the default {} is used",
                                     RemoteConfigKeyName(key), value, range ? range->low : 0.0,
                                     range ? range->high : 0.0, fallback));
    return fallback;
}

// Writes a default in the form the getters parse, so that defaults and served values take the same
// path: true becomes "true", which GetBoolValue accepts.
std::string ToText(const V& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        // Gives the shortest text that reads back as the same float, independent of the locale:
        // 0.1f becomes "0.1". The 32 characters are ample for any float, and since no terminating
        // zero is written, the string is built from the end pointer.
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

}  // namespace

FBRemoteConfigManager::Value FBRemoteConfigManager::DefaultValue(RemoteConfigKey key) { return Default(key); }

// Clears both the service's state in memory and the stored copy, because Configure would otherwise
// read the old values back. A manager that already exists keeps its isInited and activated_, so
// its Init still returns early.
void FBRemoteConfigManager::ResetService() {
    remoteconfig::RemoteConfigService::Reset();
    engine::Prefs::DeleteKey(stored_keys::REMOTE_CONFIG_CACHE);
}

void FBRemoteConfigManager::InitDefault() {
    std::map<std::string, std::string> defaults;
    // Relies on the enum running from 0 to kRemoteConfigKeyCount - 1 without gaps.
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        auto k = static_cast<RemoteConfigKey>(i);
        defaults[std::string(RemoteConfigKeyName(k))] = ToText(Default(k));
    }
    remoteconfig::RemoteConfigService::SetDefaults(std::move(defaults));
}

void FBRemoteConfigManager::InitRemoteConfig(int reloadCycleInDay, std::function<void()> OnFetchCompleted) {
    using remoteconfig::RemoteConfigService;
    // Stored before anything can complete, as both the fresh path below and CompleteFetch take the
    // callback from this member.
    OnFetchCompleted_ = std::move(OnFetchCompleted);
    InitDefault();
    // The game's server when one is configured; what this device fetched last is read back.
    RemoteConfigService::Configure(WebServiceConfig::Get(WebServiceConfig::kRemoteConfigUrl),
                                   stored_keys::REMOTE_CONFIG_CACHE);
    if (RemoteConfigService::lastFetchStatus() == remoteconfig::LastFetchStatus::Success) {
        // Compared as plain device date-times; equal counts as fresh.
        const int64_t freshUntil =
            RemoteConfigService::lastFetchTicks() + int64_t{reloadCycleInDay} * engine::Clock::TicksPerDay;
        if (engine::Clock::LocalNowTicks() <= freshUntil) {
            // Activate stands on the left so that it is called even when activated_ is already
            // true; swapped, the short circuit would skip it. Once true, the flag stays true.
            activated_ = RemoteConfigService::Activate() || activated_;
            if (OnFetchCompleted_) {
                // The member is emptied before the call, so the callback runs once and may itself
                // start another InitRemoteConfig without its new callback being wiped afterwards.
                auto cb = std::move(OnFetchCompleted_);
                OnFetchCompleted_ = nullptr;
                cb();
            }
            return;
        }
    }
    // Reached when there is no successful fetch on record or the last one is too old.
    FetchAsync();
}

void FBRemoteConfigManager::Init(const std::string& /*databaseUrl*/, int reloadCycleInDay,
                                 std::function<void()> OnFetchCompleted) {
    if (isInited) return;
    // Set before the dependency check, so a failed check is not tried again by a later Init. The
    // callback passed to such a later call is dropped.
    isInited = true;
    dependencyStatus = remoteconfig::RemoteConfigService::CheckDependencies();
    if (dependencyStatus != 0) {
        engine::Log::Error("Remote config: could not resolve all dependencies: " + std::to_string(dependencyStatus));
        // Leaves before InitRemoteConfig, so this path registers no defaults either.
        return;
    }
    InitRemoteConfig(reloadCycleInDay, std::move(OnFetchCompleted));
}

// Can be called on its own: without a stored callback, CompleteFetch just activates what was
// fetched.
void FBRemoteConfigManager::FetchAsync() {
    // The completion may come after this manager is gone (a test's fresh world); it then does
    // nothing.
    engine::Ref<FBRemoteConfigManager> self(this);
    remoteconfig::RemoteConfigService::FetchAsync([self] {
        if (auto* m = self.get()) m->CompleteFetch();
    });
}

void FBRemoteConfigManager::CompleteFetch() {
    using remoteconfig::LastFetchStatus;
    switch (remoteconfig::RemoteConfigService::lastFetchStatus()) {
        case LastFetchStatus::Success:
            // Same operand order as in InitRemoteConfig, for the same reason: Activate has to run
            // after every successful fetch.
            activated_ = remoteconfig::RemoteConfigService::Activate() || activated_;
            break;
        case LastFetchStatus::Failure:
            engine::Log::Warning("Remote config: fetch failed, keeping the values activated before");
            break;
        default: break;
    }
    // The callback runs whether the fetch succeeded or not, as the service's task does.
    if (OnFetchCompleted_) {
        auto cb = std::move(OnFetchCompleted_);
        OnFetchCompleted_ = nullptr;
        cb();
    }
}

// The base of the other getters. A key without a name and a name the service has no value for both
// read as an empty text.
std::string FBRemoteConfigManager::GetStringValue(RemoteConfigKey key) const {
    std::string_view name = RemoteConfigKeyName(key);
    if (name.empty()) return {};
    return remoteconfig::RemoteConfigService::GetValue(std::string(name)).value_or(std::string{});
}

int FBRemoteConfigManager::GetIntValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12abc", "0.1", "true" and an empty text return 0 here.
    // That 0 does not go through Checked, so neither the range nor the default applies to it.
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0;
    // Narrowed to the low 32 bits, as the service's 64-bit read is by the game.
    return Checked(key, static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v))));
}

float FBRemoteConfigManager::GetFloatValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0.0f;
    return Checked(key, static_cast<float>(v));
}

bool FBRemoteConfigManager::GetBoolValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    // The comparison is exact and case-sensitive: "True", "yes" and an empty text are false.
    // Accepting "1" lets a switch served as a number be read as a bool too.
    bool value = text == "true" || text == "1";
    if (key == RemoteConfigKey::difficult_affect && !value) engine::Log::Info("KEY difficult_affect = false");
    return value;
}

// Looks at the player's own stored data and not at the remote values, so it does not depend on a
// fetch.
bool FBRemoteConfigManager::IsLocalSpendUser() const { return DecodeData::Get(GAMESTATE::VIP, 0) != 0; }
