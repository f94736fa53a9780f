#pragma once
// Achievements: 28 goals of six tiers each, measured by counters the rest of the game advances.
// Starts disabled in "LoadStart"; enabling it loads the stored counters and the tier table and
// raises LoadDoneEvent on the next frame.
#include <array>
#include <string>
#include <vector>

#include "framework/LoadDoneEvent.h"
#include "framework/Singleton.h"
#include "framework/StaticState.h"

class AchivermentManager : public Singleton<AchivermentManager> {
public:
    ::LoadDoneEvent LoadDoneEvent;

    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define ACHIVERMENT_MANAGER_STATICS(X)                                                                \
    X(int, coutChickenKill, 0)                                                                        \
    X(int, coutBoosterUse, 0)                                                                         \
    X(int, collectQuestItem, 0)                                                                       \
    X(int, timesKillboss, 0)                                                                          \
    X(int, timesUpgradeSpaceship, 0)                                                                  \
    X(int, timesPassWaveCampaign, 0)                                                                  \
    X(int, timeJoinTournament, 0)                                                                     \
    X(int, timesVictoryCampaign, 0)                                                                   \
    X(int, timesPlayEndless, 0)                                                                       \
    X(int, timesPlayPVP, 0)                                                                           \
    X(int, maxStagePassEndless, 0)                                                                    \
    X(int, timesRollLuckySpin, 0)                                                                     \
    X(int, timeJoinEvent, 0)                                                                          \
    X(int, timeWinPVPConsecutive, 0)                                                                  \
    X(int, ownSkinSpaceship, 0)                                                                       \
    X(int, ownDrone, 0)                                                                               \
    X(int, playWorldBoss, 0)                                                                          \
    X(int, getFBFriend, 0)                                                                            \
    X(int, getPVPRankLevel, 0)                                                                        \
    X(int, getClanPoint, 0)                                                                           \
    X(int, donateToClan, 0)                                                                           \
    X(int, rewardCrystalArena, 0)                                                                     \
    /* Campaign levels passed; the stored campaign level is this + 1. Not a preference of its own. */ \
    X(int, levelPassCampaignMode, 0)
    ACHIVERMENT_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts every static above back to its fresh-start value.
    static void ResetStatics();

    // The progress hook: callers change a counter first, then call it. It stores every counter
    // under its own name and, outside the tutorial, the campaign level as
    // levelPassCampaignMode + 1 — but the level only when the pass counter moved since it was
    // last loaded or stored, so a hook call from anywhere else (a kill, a wave) never rewrites
    // the player's progress from a counter that was never loaded. Before the counters were
    // loaded, what they hold is what this run added: the first store adds it to the stored
    // values instead of overwriting them.
    static void UpdateData();
    // Reloads the stored counters and the campaign pass counter.
    static void LoadData();
    static int updates() { return updates_; }
    // Reloads the pass counter from the stored campaign level (default 1).
    static void LoadCampaignLevel();
    // A new campaign level was won: the counter is brought up to the stored level, moves on by
    // one and the hook stores the next level as open.
    static void PassCampaignLevel();

    static constexpr int kGoals = 28;
    static constexpr int kTiers = 6;
    static constexpr const char* kTierTablePath = "DataGeneral/Achivement";
    // One row of the tier table: the title key (formatted with the target), the crystals it pays
    // and the target the goal's counter must reach.
    struct Tier {
        std::string content;
        int crystal = 0;
        int target = 0;
    };
    // The table's rows, six per goal in goal order; read on first use when start-up has not.
    static const std::vector<Tier>& Tiers();
    // Reads tab-separated rows (title, crystals, target); a short or bad row ends the reading.
    static std::vector<Tier> ParseTiers(const std::string& text);
    static void LoadTierTable();
    // The 28 progress values in goal order; goals 1 to 3 (boss stars) read -1, -2, -3.
    static std::array<int, kGoals> DataPerform();
    static void UpdateCampaignStar();
    static void UpdateOwnSkin();
    static void UpdateOwnDrone();
    // The PvP league level of the stored league points.
    static void CheckLevelPVPRank();
    static int CheckSkinShip(int typeShip);
    // Tiers of goal n claimed, 0 to 6.
    static int TiersClaimed(int goal);
    // The goal's next tier can be claimed now (one rule for the list and both badges).
    static bool IsClaimable(int goal);
    // Claims the goal's next tier: the crystals it paid (plus one from VIP 6), 0 when there was
    // nothing to claim. The tier is counted before the crystals are paid.
    static int ClaimTier(int goal);
    // Some goal can be claimed.
    static bool AnyClaimable();
    static inline int totalStarCampain = 0;
    static inline int levelComplete3Star = 0;

    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
    static inline int updates_ = 0;
    static inline int storedLevelPass_ = 0;
    static inline bool countersLoaded_ = false;
    static inline std::vector<Tier> tiers_;
    static inline bool tiersLoaded_ = false;
    static void MergeStoredOnce();
};
