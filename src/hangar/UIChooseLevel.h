#pragma once
// The level select ("ChoseLevel"): the campaign map of level items, the mode tabs, the endless
// and tournament entries, and the next-level hand-over after a campaign win.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One campaign level on the map: locked above the player's level, with its stars.
class LevelItem : public engine::Component {
public:
    int level = 1;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> txtLevel;
    std::array<engine::Ref<engine::GameObject>, 3> stars;

    bool IsLocked() const;
    // Stored stars of the level, 0..3.
    int Stars() const;
    void Refresh();
    // Hands the level to the round and opens the loadout; locked levels do nothing.
    void ClickLevel();
    void Start() override { Refresh(); }
};

class UIChooseLevel : public engine::Component {
public:
    static inline engine::Ref<UIChooseLevel> instance;

    engine::Ref<engine::GameObject> hand;
    std::vector<engine::Ref<engine::Button>> disableButtonList;
    engine::Ref<engine::Text> TournamentState;
    engine::Ref<engine::Button> btnCampaign, btnEndless, btnBoss, btnTournament, btnPlayEndless, btnClaimQuest;
    engine::Ref<engine::GameObject> groupCampaign, groupEndless, groupBoss;
    engine::Ref<engine::GameObject> txtRequireLevel10, questObject, rewardQuest;
    std::vector<engine::Ref<LevelItem>> listLevel;
    // Which tab shows as selected: 0 campaign, 1 endless, 2 boss.
    int selectedTab = 0;
    int maxLevel = 0;

    void Awake() override;
    void Start() override;

    void ClickCampaign();
    void ClickEndless();
    void ClickBoss();
    void ClickPlayEndless();
    void ClickTournament();
    // The weekly quest can be worked on once its wait is over.
    void UpdateTime();
    void ShowHandTutorial();

private:
    void ShowTab(int tab);
    engine::Routine WaitShowNextLv();
};
