#pragma once
// The level select ("ChoseLevel"): the campaign map of level items, the mode tabs, the endless
// and tournament entries, and the next-level hand-over after a campaign win.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/time/DateTime.h"
#include "profile/LeaderboardUser.h"

enum class EventState;
class StarOfLevel;
struct TournamentConfig;

namespace engine {
class Button;
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

// One campaign level on the map: locked above the player's level, with its stars, and the
// avatars of signed-in friends who are at this level (one friend's click opens that friend's
// profile card, more than one's the friends strip).
class LevelItem : public engine::Component {
public:
    int level = 1;
    // The friend avatar's template path (its first child holds the picture); empty: none.
    std::string obMove;
    // The template the level select gives its items: a button with its picture child.
    static constexpr const char* kFriendAvatarTemplate = "UI/LevelFriendAvatar";
    static void RegisterFriendAvatarTemplate();
    // The friend check has run (it runs once, as soon as a login and friends are there).
    bool checkAvata = false;
    std::vector<User> friend_;
    engine::Ref<engine::GameObject> avataFriend;
    void Update() override;
    // Loads friend `id`'s picture from the server into the avatar's picture.
    void Setimagewithid(const std::string& id);
    void ClickFriendAvatar();
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockObj;
    engine::Ref<engine::Text> txtLevel;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    // Lays the shown stars out under the item (optional).
    engine::Ref<StarOfLevel> starRow;
    // Moves the level select's selection highlight under this item.
    void Highlight();

    bool IsLocked() const;
    // Stored stars of the level, 0..3 (1 when none are stored).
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
    engine::Ref<engine::Text> TournamentState, TournamentClock;
    engine::Ref<engine::Button> btnCampaign, btnEndless, btnBoss, btnTournament, btnPlayEndless, btnClaimQuest;
    engine::Ref<engine::Button> btnHelpEndless;  // opens the endless walkthrough
    engine::Ref<engine::GameObject> groupCampaign, groupEndless, groupBoss;
    engine::Ref<engine::GameObject> txtRequireLevel10, questObject, rewardQuest, questDisable;
    engine::Ref<engine::Text> txtQuest, txtTimeQuest, txtRewardTicket, txtRewardCoin;
    std::vector<engine::Ref<LevelItem>> listLevel;
    // The scrolled container of the level items.
    engine::Ref<engine::GameObject> level;
    // The map's scroll view (optional); its value changes cull the off-screen level items.
    engine::Ref<engine::ScrollRect> scrollRect;
    // The week's quest item picture and the reward's coin or crystal.
    engine::Ref<engine::Image> imgQuest, imgCoin;
    // The highlight of the level to play next; each level item moves it under itself.
    engine::Ref<engine::GameObject> fxSelectLV;
    static constexpr engine::Vector3 posFxSelect{0.0f, 76.0f, 0.0f};
    // This opening came back to the recommended level: the items, which first show after the
    // screen has cleared ItemManager::isBackSelectLV, mark that level rather than the next one.
    bool highlightRecommended = false;
    DateTime timeWaittingQuest{};
    TimeSpan countWaitting{}, countTotalTime{};
    // The level item the map last slid to (-1 none), for the screen's own bookkeeping.
    int slideTarget = -1;
    // The mode tabs' faces, selected and not.
    static constexpr const char* kSprSelect = "UI/Tabs/TabSelected";
    static constexpr const char* kSprUnselect = "UI/Tabs/Tab";
    int maxLevel = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Gives tab `tab` (0 campaign, 1 endless, 2 boss) the selected face and the others the plain one.
    void MarkTab(int tab);
    void ClickCampaign();
    void ClickEndless();
    void ClickBoss();
    void ClickPlayEndless();
    // Opens the endless walkthrough (the last entry of the link table) when there is one.
    void ClickHelpEndless();
    void ClickTournament();
    void ClickLogin();
    // An item is active exactly when its viewport height lies strictly inside (-0.2, 1.2) of
    // the main camera; without a main camera nothing is culled.
    void ListenerMethod(engine::Vector2 position);
    // The weekly quest can be worked on once its wait is over.
    void UpdateTime();
    // Fills the weekly quest widget.
    void CheckQuestAvailable();
    void ClaimWeekyQuest();
    void ShowHandTutorial();

    // Tournament widget.
    void ReadTournamentConfig();
    void OnTournamentStateChange(EventState state);
    void onTickOnReward(const std::string& text);
    void onTickEndTour(const std::string& text);
    void onTickStartTour(const std::string& text);

    // The container height that brings level item k into view.
    float ItemHeight(int k) const;
    // Moves the map to the level of interest: the one played last, the one recommended, or on
    // the first visit of a run the player's own level.
    void PositionMap();

private:
    void ShowTab(int tab);
    void InitTournament();
    void EnterTournament();
    void JumpTo(int k);
    void SlideTo(int k, float seconds);
    engine::Routine WaitShowNextLv();
    engine::Routine WaitToTryReloadTournamentConfig();
    std::vector<int> tournamentTokens_;
    int64_t shownSecond_ = -1;
    int levelAtOpen_ = 0;  // the stored level, read once: it cannot change while the screen is up
};
