#pragma once
// What a round reports to the player's daily quests, achievements and daily gold tasks, and the
// reward popup it shows winnings and haptics through. All of these belong to the live-ops
// screens, which hand their side down at start-up; the round only reports.
#include <optional>
#include <vector>

#include "framework/Hook.h"

namespace round_progress {

// The daily quests' slots, numbered as the quest table numbers them.
enum class QuestSlot : int { Campaign = 1, Boss = 2, Endless = 3, PvP = 4, Other = 5, Social = 6 };

// The achievement counters a round moves on by one (each move is stored at once).
enum class Feat { ChickenKill, BoosterUse, QuestItem, BossKill, CampaignWave, TournamentJoin, CampaignVictory,
                  EndlessPlay, EventJoin };

// The reward kinds the round names on the popup, numbered as the popup numbers them.
namespace kind {
inline constexpr int GOLD = 1, CRYSTAL = 2, TICKET_MINISHIP = 34;
}  // namespace kind

// `amount` more towards daily quest `questId` while it is its slot's quest.
inline Hook<void(int amount, QuestSlot slot, int questId)> quest{"round_progress::quest"};
// The next visit to the level chooser opens on the endless levels.
inline Hook<void()> chooseEndlessNext{"round_progress::chooseEndlessNext"};
// One more of an achievement's counter.
inline Hook<void(Feat feat)> feat{"round_progress::feat"};
// An endless stage passed: the best stage rises to it when it is higher.
inline Hook<void(int stage)> endlessStage{"round_progress::endlessStage"};
// A new campaign level was won.
inline Hook<void()> campaignLevelPassed{"round_progress::campaignLevelPassed"};
// The items the weekly quest's step `questStep` asks for; none for a step outside the table.
inline Hook<std::optional<int>(int questStep)> weeklyQuestTarget{"round_progress::weeklyQuestTarget"};
// Gold earned by mode (campaign, endless, boss) and PvP wins, for the daily gold tasks.
inline Hook<void(int campaign, int endless, int boss, int pvp)> dailyGold{"round_progress::dailyGold"};

// The reward popup; each does nothing while no reward popup is in the scene.
// A haptic pulse: 2 a medium impact, 1 a selection (when vibration is switched on).
inline Hook<void(int volume)> haptic{"round_progress::haptic"};
inline Hook<void(int gold, bool onlyAnim)> showGold{"round_progress::showGold"};
inline Hook<void(int crystal, bool onlyAnim)> showCrystal{"round_progress::showCrystal"};
// A list of rewards (kinds and amounts, same length).
inline Hook<void(std::vector<int> kinds, std::vector<int> amounts)> showItems{"round_progress::showItems"};
// Only the reveal with that kind's icon.
inline Hook<void(int kind)> showRevealOnly{"round_progress::showRevealOnly"};

}  // namespace round_progress
