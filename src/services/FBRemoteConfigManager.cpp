#include "services/FBRemoteConfigManager.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"

namespace {

using K = RemoteConfigKey;
using V = FBRemoteConfigManager::Value;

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
    return 0;
}

std::string ToText(const V& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, r.ptr);
    }
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::get<std::string>(v);
}

}  // namespace

FBRemoteConfigManager::Value FBRemoteConfigManager::DefaultValue(RemoteConfigKey key) { return Default(key); }

void FBRemoteConfigManager::SetServerValues(std::map<std::string, std::string> values) {
    remoteconfig::RemoteConfigService::Publish(std::move(values));
}
void FBRemoteConfigManager::SetFetchFails(bool fails) { remoteconfig::RemoteConfigService::SetFetchFails(fails); }
void FBRemoteConfigManager::ResetService() { remoteconfig::RemoteConfigService::Reset(); }

void FBRemoteConfigManager::InitDefault() {
    std::map<std::string, std::string> defaults;
    for (int i = 0; i < kRemoteConfigKeyCount; ++i) {
        auto k = static_cast<RemoteConfigKey>(i);
        defaults[std::string(RemoteConfigKeyName(k))] = ToText(Default(k));
    }
    remoteconfig::RemoteConfigService::SetDefaults(std::move(defaults));
}

void FBRemoteConfigManager::InitRemoteConfig(int reloadCycleInDay, std::function<void()> OnFetchCompleted) {
    using remoteconfig::RemoteConfigService;
    OnFetchCompleted_ = std::move(OnFetchCompleted);
    InitDefault();
    if (RemoteConfigService::lastFetchStatus() == remoteconfig::LastFetchStatus::Success) {
        // Compared as plain device date-times; equal counts as fresh.
        const int64_t freshUntil =
            RemoteConfigService::lastFetchTicks() + int64_t{reloadCycleInDay} * engine::Clock::TicksPerDay;
        if (engine::Clock::LocalNowTicks() <= freshUntil) {
            activated_ = RemoteConfigService::Activate() || activated_;
            if (OnFetchCompleted_) {
                auto cb = std::move(OnFetchCompleted_);
                OnFetchCompleted_ = nullptr;
                cb();
            }
            return;
        }
    }
    FetchAsync();
}

void FBRemoteConfigManager::Init(const std::string& /*databaseUrl*/, int reloadCycleInDay,
                                 std::function<void()> OnFetchCompleted) {
    if (isInited) return;
    isInited = true;
    dependencyStatus = remoteconfig::RemoteConfigService::CheckDependencies();
    if (dependencyStatus != 0) {
        engine::Log::Error("Remote config: could not resolve all dependencies: " + std::to_string(dependencyStatus));
        return;
    }
    InitRemoteConfig(reloadCycleInDay, std::move(OnFetchCompleted));
}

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

std::string FBRemoteConfigManager::GetStringValue(RemoteConfigKey key) const {
    std::string_view name = RemoteConfigKeyName(key);
    if (name.empty()) return {};
    return remoteconfig::RemoteConfigService::GetValue(std::string(name)).value_or(std::string{});
}

int FBRemoteConfigManager::GetIntValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    int64_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0;
    // Narrowed to the low 32 bits, as the service's 64-bit read is by the game.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

float FBRemoteConfigManager::GetFloatValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return 0.0f;
    return static_cast<float>(v);
}

bool FBRemoteConfigManager::GetBoolValue(RemoteConfigKey key) const {
    std::string text = GetStringValue(key);
    bool value = text == "true" || text == "1";
    if (key == RemoteConfigKey::difficult_affect && !value) engine::Log::Error("KEY difficult_affect = false");
    return value;
}

bool FBRemoteConfigManager::IsLocalSpendUser() const { return DecodeData::Get(GAMESTATE::VIP, 0) != 0; }
