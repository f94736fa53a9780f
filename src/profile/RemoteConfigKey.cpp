/*
 * Turns a remote configuration key into its text name by using the enum's numeric value as an
 * index into a constant table. The lookup is a plain array read, with no search and no allocation.
 * Table order and enum order are therefore one contract, and a number outside the table yields an
 * empty view.
 */
#include "profile/RemoteConfigKey.h"

#include <array>

namespace {

// The position of a name is its key's numeric value: value 0 reads admob_mediation_show_percentage
// and value 2 reads show_ads_handler. A name inserted or moved here without the same change in the
// enum shifts the keys after it, and the compiler accepts that as long as the count fits.
constexpr std::array<std::string_view, kRemoteConfigKeyCount> kNames = {
    "admob_mediation_show_percentage", "spend_users_show_ads_handler", "show_ads_handler",
    "spend_users_get_crystal_percent", "not_spend_users_get_crystal_percent",
    "spend_users_get_crystal_downrate", "not_spend_users_get_crystal_downrate", "spend_users_gold_index",
    "not_spend_users_gold_index", "inter_video_delay_cycle", "not_spend_show_inter_duration",
    "type_best_sale_crystal", "first_crystal_price", "first_starter_pack_price", "active_one_time_offer",
    "rate_recommend_popup", "starter_pack_group", "starter_pack1_type", "slow_motion_ratio",
    "difficult_affect", "pvp_difficult_affect", "rate_inapp_endgame_show", "show_logic_button_gold_revive",
    "show_video_turn2_revive", "subscription_controller", "show_video_x2reward",
    "win_point_pvp_difficult_config", "unlock_endless_level", "tutorial_boss_config",
    "show_best_sale_crystal_low", "spend_user", "not_spend_user", "max_crystal_bonus_video",
    "offset_percent_gold_revive", "rate_DailyTask_X2Reward", "rate_Spin_X2Reward", "rate_Weeky_X2Reward",
    "rate_DailyGift_X2Reward", "pvp_play_fee", "on_off_DailyGift_X2Reward_HotItem",
    "on_off_DailyTask_X2Reward_Task3", "on_off_DailyTask_X2Reward_Task5", "cooldown_Popup_Inapp",
    "on_off_Vip1_LastUpgrade", "cooldown_First_VideoBonus", "cooldown_FreeGold_Video",
    "start_spam_level_inter", "cycle_check_spam_inter", "spam_inter_rate", "is_accept_spam_show_inter",
    "day_starterpack", "position_subscription_shop", "min_sync_game_progress_durarion_in_seconds",
    "time_delay_start_show_inter", "offset_time_spam_inter", "check_vip_for_starterpack", "time_grateful",
    "on_off_grateful", "on_off_pvp_season", "rate_sale_or_normal", "daily_video_reward",
    "daily_video_number_stage", "daily_video_reward_day123", "daily_quest_reward_day12",
    "daily_quest_reward_day34", "daily_quest_reward_day5", "on_off_gold_pack", "tutorial_control",
    "on_off_review", "on_off_daily_video_reward", "rate_spin_endgame", "on_off_free_gold",
    "cooldown_video_bonus_gold", "time_start_video_bonus_gold", "require_evolve_stone",
    "time_offline_free_spin",
};

}  // namespace

std::string_view RemoteConfigKeyName(RemoteConfigKey key) {
    int i = static_cast<int>(key);
    // Guards against values cast from plain integers, which would otherwise read outside the
    // table.
    if (i < 0 || i >= kRemoteConfigKeyCount) return {};
    return kNames[static_cast<size_t>(i)];
}
