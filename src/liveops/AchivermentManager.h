#pragma once
// Achievements. Starts disabled in "LoadStart"; enabling it loads the stored counters (its tier
// table is for now empty) and raises LoadDoneEvent on the next frame.
#include "framework/LoadDoneEvent.h"
#include "framework/Singleton.h"

class AchivermentManager : public Singleton<AchivermentManager> {
public:
    ::LoadDoneEvent LoadDoneEvent;

    static inline int coutChickenKill = 0;
    static inline int coutBoosterUse = 0;
    static inline int collectQuestItem = 0;
    static inline int timesKillboss = 0;
    static inline int timesUpgradeSpaceship = 0;
    static inline int timesPassWaveCampaign = 0;
    static inline int timeJoinTournament = 0;
    static inline int timesVictoryCampaign = 0;
    static inline int timesPlayEndless = 0;
    static inline int timesPlayPVP = 0;
    static inline int maxStagePassEndless = 0;
    static inline int timesRollLuckySpin = 0;
    static inline int timeJoinEvent = 0;
    static inline int timeWinPVPConsecutive = 0;
    static inline int ownSkinSpaceship = 0;
    static inline int ownDrone = 0;
    static inline int playWorldBoss = 0;
    static inline int getFBFriend = 0;
    static inline int getPVPRankLevel = 0;
    static inline int getClanPoint = 0;
    static inline int donateToClan = 0;
    static inline int rewardCrystalArena = 0;
    // Campaign levels passed; the stored campaign level is this + 1. Not a preference of its own.
    static inline int levelPassCampaignMode = 0;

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

    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
    static inline int updates_ = 0;
    static inline int storedLevelPass_ = 0;
    static inline bool countersLoaded_ = false;
    static void MergeStoredOnce();
    static void WatchReset();
};
