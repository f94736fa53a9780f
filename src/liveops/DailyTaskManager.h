#pragma once
// The daily gold tasks: the gold earned in rounds today, per mode (campaign, endless, boss, PvP),
// each counter capped at 1000, and four claims unlocked as their sum reaches 1000, 2000, 3000
// and 4000. A task day runs on the device clock.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DailyTaskManager {
public:
    static constexpr int kCap = 1000;
    static constexpr int kSteps = 4;

    static inline int goldCampaign = 0;
    static inline int goldEndless = 0;
    static inline int goldBoss = 0;
    static inline int goldPVP = 0;
    static inline int coutMake = 0;
    static inline bool dayChecked = false;
    // Puts the counters back to a fresh start.
    static void ResetStatics() { goldCampaign = goldEndless = goldBoss = goldPVP = coutMake = {}, dayChecked = {}; }

    // Adds each amount to its mode's counter (a negative amount adds nothing), caps each at
    // 1000 and stores all four ("DTCampaign", "DTEndless", "DTBoss", "DTPVP").
    static void UpdateData(int gCampaign, int gEndless, int gBoss, int gPVP);
    static int GetAllGoldMake() { return goldCampaign + goldEndless + goldBoss + goldPVP; }
    // The next step can be claimed.
    static bool GetNotifiCation();
    // The task day: a new day (device clock) starts from zero, the same day reloads the counters.
    static void StartCheck();
    static void UpdateValue();
    // Step n (1..4) was claimed today.
    static bool Claimed(int step);
    // Claims step n when the sum reaches it and it was not claimed: the gold it paid (the
    // crystals of step 4 are paid too), 0 when nothing was paid. The claim is stored first.
    static int Claim(int step);

private:
    static void StartNew();
};

// The notice dot of the daily gold tasks: shown when it starts if a step can be claimed.
class DailyTaskController : public engine::Component {
public:
    engine::Ref<engine::GameObject> notification;
    void Start() override {
        if (engine::GameObject* n = notification.get()) n->SetActive(DailyTaskManager::GetNotifiCation());
    }
};

// The panel of the four counters and the four claim buttons.
class DailyTaskView : public engine::Component {
public:
    std::array<engine::Ref<engine::Image>, 5> views;  // campaign, boss, endless, PvP, all
    std::array<engine::Ref<engine::Button>, 4> buttons;
    std::array<engine::Ref<engine::Text>, 4> txtClaim;
    // The sum earned today against the four counters' cap, and what each step pays.
    engine::Ref<engine::Text> txtTotal;
    std::array<engine::Ref<engine::Text>, 4> txtGold, txtCrystal;
    void Start() override;
    void Refresh();
    void ClickStep(int step);
};
