#pragma once
// The daily-quest panel of the quest screen: the day's six quests with their progress and their
// go / claim / done buttons (500 gold per claimed quest), the completion milestones after 1, 3
// and 5 claimed quests, and the daily video track (three stages unlocked by the rewarded videos
// watched today).
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One quest row's widgets.
struct QuestItem {
    engine::Ref<engine::Text> txtNameQuest;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::Text> txtClaim;
    engine::Ref<engine::Image> imgProgress;
    // "done / needed" beside the bar.
    engine::Ref<engine::Text> txtProgress;
};

class UIDailyQuest : public engine::Component {
public:
    static constexpr int kQuestPay = 500;
    static constexpr int kClanPointsPerQuest = 100;
    static constexpr const char* kSceneTemplate = "UI/UIDailyQuest";

    static inline engine::Ref<UIDailyQuest> instance;

    static constexpr int kQuests = 6;      // the day's quests, one row each
    static constexpr int kMilestoneCount = 3;  // the claim steps, and the video claims beside them
    std::array<QuestItem, kQuests> listQuest;
    std::array<engine::Ref<engine::Button>, kMilestoneCount> btnClaimStep;  // milestones 1, 3, 5
    std::array<engine::Ref<engine::Text>, kMilestoneCount> txtQuestReward;
    engine::Ref<engine::Text> txtQuestComplete;
    std::array<engine::Ref<engine::Button>, kMilestoneCount> btnClaimVideo;
    std::array<engine::Ref<engine::Text>, kMilestoneCount> txtWatchNow, txtNumberVideo, txtRewardVideo;
    engine::Ref<engine::Image> imgProgressVideo;
    engine::Ref<engine::Text> txtVideoWatched;

    // The working values the panel shows and pays from (filled when it starts).
    std::array<int, 3> valueRewardQuest{1000, 1, 11};
    std::array<int, 3> valueRewardVideo{1000, 2000, 1};
    std::array<int, 3> valueNumberVideo{1, 5, 10};
    std::array<int, 6> indexQuest{};
    std::array<int, 6> goScene{};

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

    void SetInfoQuestReward();
    void LoadDataToUI();
    void SetInfoVideoReward();
    void CheckComplete();

    // Slot `index` (1..6): claim it, or go where it can be done.
    void ClickClaimItemQuest(int index);
    // Milestone `step` (1, 3 or 5).
    void ClickClaimDailyQuest(int step);
    // Video stage `index` (0..2).
    void ClickClaimVideo(int index);
    void GoToScene(int go);
    // How long a social row's claim waits after its Go opened the page (the player is away).
    static constexpr float kClaimAfterPageSeconds = 1.0f;

    static float GetProgressByQuest(int slot);
    static int CountQuestDone();
    // Pays one milestone reward code (above 99 gold, 11..20 normal chests, 10 or less crystals).
    static void GetReward(int value, bool isX2Reward);
    void ShowRewardDailyQuest(int step, bool isX2Reward);
    static bool CheckShowButtonX2Reward(int step);
    // Where a video can be watched: 1 the shop's free gold, 2 the lucky spin, 0 the level select.
    static int VideoWhereAvailable();
    // The videos stage `stage` needs on today's play day.
    static int VideosNeeded(int stage);

    static void RegisterTemplate();

private:
    engine::Routine ReleaseClaim(int index);
};
