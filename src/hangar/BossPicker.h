#pragma once
// The boss tab of the level select: a carousel of the forty campaign bosses (one every fourth
// level), the three difficulties with their met/stars gating, the crystals each boss has dropped
// against its cap, the one-time reward for first beating a boss, and a help popup.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollHandler.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One boss of the carousel.
class CheckBoss : public engine::Component {
public:
    int lvBoss = 4;
    engine::Ref<engine::Image> viewObj;
    std::vector<engine::Ref<engine::Image>> listOtherView;
    // The locked overlay, and the note shown where the game ships no boss for this level.
    engine::Ref<engine::GameObject> activeObj, emptyObj;
    engine::Ref<engine::Text> txtEmpty;

    // The game ships a boss round for this slot's level.
    bool HasBoss() const;
    void OnEnable() override;
};

class UIRewardBoss : public engine::Component {
public:
    enum TypeRewardBoss { NONE = 0, GOLD = 1, CRYSTAL = 2, NORMAL = 3, EPIC = 4 };
    static constexpr std::array<int, 40> reward = {1000, 1, 1, 1, 2000, 1, 1, 1, 3000, 1, 2, 1, 4000, 1,
                                                   2,    1, 5000, 2, 1, 6000, 2, 3, 1, 1, 1, 1, 1, 1,
                                                   1,    3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // The claim key of slot 17, whose reward index is 29.
    static constexpr int kSlot17Key = 1000;

    engine::Ref<engine::GameObject> objReward, chestNormal, chestEpic, gold, crystal;
    engine::Ref<engine::Text> txtNormal, txtEpic, txtGold, txtCrystal;
    engine::Ref<engine::Button> btnClaimReward;
    // The glow round the claim button, shown while the reward can be claimed.
    engine::Ref<engine::GameObject> objAttention;
    TypeRewardBoss typeRewardBoss = NONE;

    // The kind of reward index k (NONE for 29 and for indexes outside the table but 1000).
    static TypeRewardBoss KindOf(int k);
    // The amount of reward index k (1000 reads entry 29, 31 and above entry 31).
    static int AmountOf(int k);
    void CheckRewardBoss(int indexBoss, int starBoss);
    void ClickClaimReward();
};

class OnlyBossTypeManager : public engine::Component {
public:
    static inline engine::Ref<OnlyBossTypeManager> instance;
    static constexpr int kSlots = 40;
    // Bundles holding the bosses from these slots on (0 the first bundle, 1 the second).
    static constexpr std::array<int, 2> bundleStartBoss = {20, 30};

    std::vector<engine::Ref<CheckBoss>> bossListView;
    int indexBossView = 0;
    bool checkClick = false;
    engine::Ref<engine::Text> txtLevelBoss;
    std::array<engine::Ref<engine::GameObject>, 3> stars;
    std::array<engine::Ref<engine::Text>, 3> txtCurrentCrystal;
    engine::Ref<engine::Button> next, back;
    engine::Ref<UIRewardBoss> uiRewardBoss;

    // The reward index of slot n: n, one less for slots 18-29, 1000 for slot 17.
    static int RewardIndex(int slot);
    // The bundle of slot n: -1 shipped with the game, else its index in bundleStartBoss.
    static int GetBundleIndexByBoss(int slot);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ChangeBossView(int change, bool isNext, bool isStart);
    void HandleEventManagerOnClickEasy();
    void HandleEventManagerOnClickMedium();
    void HandleEventManagerOnClickHard();
    CheckBoss* Current() const;

private:
    void Play(int difficulty);
    void ShowStarsAndReward();
    void LoadPreviews(int bundle, int change);
    void FallBack();
    bool wired_ = false;
};

// Swipes and the wheel over the boss views turn the carousel as its arrows do: a finger moved
// left or the wheel turned down shows the next boss, the other way the one before.
class BossSwipe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IScrollHandler {
public:
    engine::Ref<OnlyBossTypeManager> picker;
    // How far a finger moves sideways, in screen pixels, to turn the carousel.
    static constexpr float kSwipePixels = 40.0f;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnScroll(engine::Vector2 notches) override;

private:
    // Presses the arrow that way (1 next, -1 back) when it shows.
    void Turn(int way);
    float travelled_ = 0.0f;
};

class UIChooseBoss : public engine::Component {
public:
    static inline engine::Ref<UIChooseBoss> instance;
    engine::Ref<OnlyBossTypeManager> onlyBoss;
    engine::Ref<engine::Button> btnEasy, btnMedium, btnHard, btnHelpBoss;
    engine::Ref<engine::Text> txtNameBoss, txtEasyPercentDrop, txtMediumPercentDrop, txtHardPercentDrop;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ClickShowHelp();
};

class UIHelpBoss : public VASKPlugins::SingletonPopup<UIHelpBoss> {
public:
    engine::Ref<engine::Button> btnClose;
    void Show();
    void ClickClose();
    static void RegisterTemplate();
};

namespace hangar {
// The picker ships the views of the bosses before the first pack; the packs' previews bring
// the others.
inline constexpr int kShippedBossViews = OnlyBossTypeManager::bundleStartBoss[0];
// Builds the picker into the level select's boss tab.
void BuildBossPicker(engine::GameObject& groupBoss);
// One boss view, "Boss" + number, hidden: the picker's own and those of the packs' previews.
CheckBoss* BuildBossView(engine::GameObject& parent, int number);
}  // namespace hangar
