#pragma once
// Achievements. Starts disabled in "LoadStart"; enabling it loads its (for now empty) table and
// raises LoadDoneEvent on the next frame.
#include "framework/LoadDoneEvent.h"
#include "framework/Singleton.h"

class AchivermentManager : public Singleton<AchivermentManager> {
public:
    ::LoadDoneEvent LoadDoneEvent;

    static inline int coutChickenKill = 0;
    static inline int coutBoosterUse = 0;
    static inline int timesKillboss = 0;
    static inline int timesUpgradeSpaceship = 0;
    static inline int timesPassWaveCampaign = 0;
    static inline int timeJoinTournament = 0;

    // Re-evaluates the achievements from their counters.
    static void UpdateData() { ++updates_; }
    static int updates() { return updates_; }

    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
    static inline int updates_ = 0;
};
