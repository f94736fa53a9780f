#pragma once
// The daily gold tasks' counters: the gold earned in rounds today, per mode, each capped at 1000.
// The panel, the claims and the day reset arrive with the live-ops screens; until then this only
// keeps and stores the counters the rounds add to.
class DailyTaskManager {
public:
    static constexpr int kCap = 1000;

    static inline int goldCampaign = 0;
    static inline int goldEndless = 0;
    static inline int goldBoss = 0;
    static inline int goldPVP = 0;
    // Puts the four counters back to a fresh start.
    static void ResetStatics() { goldCampaign = goldEndless = goldBoss = goldPVP = {}; }

    // Adds each amount to its mode's counter (a negative amount adds nothing), caps each at
    // 1000 and stores all four ("DTCampaign", "DTEndless", "DTBoss", "DTPVP").
    static void UpdateData(int gCampaign, int gEndless, int gBoss, int gPVP);
    static int GetAllGoldMake() { return goldCampaign + goldEndless + goldBoss + goldPVP; }
};
