#pragma once
// The season reward popup: the player's league points on the ladder of 15 league levels, a
// progress reward for each level reached (claimed on this device once) and a season reward per
// level, claimed through the server one stage after the other while a season runs. It also shows
// the player's combat-power league and the time left in the season or until the next one.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/PvPMessages.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/time/DateTime.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class UIPVPReward : public VASKPlugins::SingletonPopup<UIPVPReward> {
public:
    static constexpr int kStages = 15;
    static constexpr int kLeagues = 5;
    static constexpr float kProgressWidth = 51.0f;
    static constexpr float kProgressFull = 2246.0f;

    engine::Ref<engine::RectTransform> rectContent, rectScrollRight, groupLeft, groupRight, progress;
    engine::Ref<engine::GameObject> infoPVP, loading, bgRewardSeason, infoSkin23, infoSkin33, infoSkin73, infoWingPVP;
    engine::Ref<engine::Text> txtPVPPoint, txtTimeReward;
    std::array<engine::Ref<engine::GameObject>, kLeagues> currentLeague;
    std::array<engine::Ref<engine::GameObject>, kStages> btnClaimSeason, claimedSeason, btnClaimStage, claimed;

    std::vector<float> combatList;
    int currentClaimSeason = 0;
    int levelRank = 0;
    DateTime timeEnd{};
    bool isShowTimeEnd = false;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    void Update() override;

    void ClickClaimProgress(int index);
    void ClickClaimSeason();
    void ClickShowInfo(int index);
    void ClickHelp();
    void ClickClose();

    void CallBackUserPVP(const VaskClientLib::Message::Impl::ReadPvPUserScoreResponse& response);
    void CallBackUserPVPError(const std::string& error);
    void CallBackClaimSeason(const VaskClientLib::Message::Impl::ClaimPvPRewardResponse& response);
    void CallBackClaimError(const std::string& error) { CallBackUserPVPError(error); }
    void CheckStageClaim();

    // The progress bar's height for a point total.
    static float ProgressHeight(int points);
    // Which of the five combat-power leagues `cp` falls in (by the four thresholds), or -1.
    static int LeagueIndex(const std::vector<float>& thresholds, int cp);
    // The time line for what is left: a season's end (`seasonRuns`) or the next season's start.
    static std::string TimeText(TimeSpan left, bool seasonRuns);
    // Grants and shows the progress reward of stage 0..14, and the season reward of stage 1..15.
    static void GrantProgressStage(int stage, int amount);
    static void GrantSeasonStage(int claimedStages);
    static std::string StageKey(int stage);

    static void RegisterTemplate();

private:
    void SetInfoUser(int points);
    void ShowSeasonButtonIfReached(int points);
    bool started_ = false;
    int64_t shownSecond_ = -1;
};
