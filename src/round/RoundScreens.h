#pragma once
// The round screen, its dialogs and the helpers other screens read outside the round.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CameraFollow;
class Score;
class UIDoubleGold;
struct PvPGameConfig;

// The screen layer of every round scene: the display's scene objects and result dialogs, the
// round music, the back key and the app going to the background (pause, resume, declining the
// revive), and the ways out of a finished round (UIGameplayNavigation.cpp).
class UIGameplay : public engine::Component {
public:
    // The component of the last round scene created; other screens test it to learn whether
    // they were opened from a round.
    static inline engine::Ref<UIGameplay> instance;

    // ---- scene references (any of them may be left unassigned) ----
    engine::Ref<engine::GameObject> bgVideo, bgGame;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::GameObject> fxWin, fxLose;
    engine::Ref<engine::GameObject> dialogWin, dialogLose, dialogOutOfTime, dialogEndless, dialogSaveMe;
    engine::Ref<engine::GameObject> dialogSpecialResult, dialogSpecialDroneResult;
    engine::Ref<Score> scoreController;
    // The bottom bar of the display (the item buttons live under it).
    engine::Ref<engine::GameObject> BotContent;
    engine::Ref<engine::GameObject> bgDark;
    engine::Ref<engine::GameObject> uiRecommend;
    engine::Ref<UIDoubleGold> uiDoubleGold;
    engine::Ref<engine::GameObject> uiQuest;
    engine::Ref<engine::GameObject> objEvolveStone;
    engine::Ref<engine::Image> imgStone;
    std::vector<std::string> sprStone;  // sprite names, by stone type minus 1
    engine::Ref<engine::Button> btnHomeWin, btnHome, btnReplayWin, btnNext, btnUpgrade, btnHomeLose,
        btnHomeTournament, btnReplayLose, btnHelp, btnReplayPVPWin, btnRefindWin, btnReplayPVPLose, btnRefindLose;
    engine::Ref<engine::Text> txtRelifeCrystal;
    engine::Ref<CameraFollow> mCamera;

    // ---- per-scene settings ----
    bool isEvent = false;
    bool endless = false;
    bool bossLevel = false;
    int indexShow = 0;

    // ---- run-time state ----
    int countRelife = 0;
    bool isShowReviveBoss = false;
    bool isEnable = true;
    // The track started last and how many times the music was (re)started this round.
    std::string currentMusic;
    int musicChanges = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Pause button: only once the ship is in play, not while the win waits, not in the tutorial.
    void ClickPause();
    void HideUiObj();
    void ShowUiObj();
    // World-boss rounds play their own track; others one of the four gameplay tracks at random.
    void PlayMusicBackground();
    void ShowEvolveStone(int typeStone);
    void ClickChangeBG();
    void BoxEnable();
    void ClickHelp();
    // The walkthrough of this round: the endless link in endless, else the level's; "" when the
    // links have not arrived.
    std::string HelpLink() const;
    // What a released back key does in the round (called from Update).
    void HandleBackKey();

    // ---- leaving the round from its result dialogs ----
    void ClickHome();
    void ClickHomeWin();
    void ClickHomeLose();
    void ClickHomeTournament();
    void ClickReplayWin();
    void ClickReplayLose();
    void ClickNextLevel();
    void ClickUpgrade();
    // PvP rematch and new opponent.
    void ClickReplay();
    void ClickRefind();
    void CheckClickClose(int typeClick);
    void CheckShowAd(std::function<void()> callback);
    void CheckShowAdClickHome();
    void LoadHomeOrEvent();
    void EndReplay();
    void CheckGoldOrCrystal(bool replay);
    void QuickPlay(bool replay);
    void CallbackShowInterClickHome() { LoadHomeOrEvent(); }
    void CallBackShowInterNextLevel();
    void CallBackShowInterReplayWin();
    void CallBackShowInterReplayLose() { EndReplay(); }
    // "ArenaHome" for arena, "ClanTour" for clan tournaments, else "EndLessChose".
    static void LoadPvPHome(const PvPGameConfig& config);

private:
    // The ad gate, then (with `withSpin`) the spin gate; true when one of them took the
    // continuation and the action ends there.
    bool Gates(const std::function<void()>& adContinuation, const std::function<void()>& spinContinuation, bool withSpin);
    void DoublingCheck();
    void OpenLoadout(bool isEndless);
};

// How a finished round reaches the interstitial and the end-of-round wheel. Empty (the default
// in this build): not available, and the way out goes on at once. Each, when set, returns
// whether it took the continuation (which it then runs exactly once when done).
struct EndRoundGates {
    static inline std::function<bool(std::function<void()>)> interstitial;
    static inline std::function<bool(std::function<void()>)> spinWheel;
    static void ResetStatics() {
        interstitial = nullptr;
        spinWheel = nullptr;
    }
};

#include "round/lives/UISaveMe.h"

#include "round/endscreens/MissionEndScreens.h"

#include "round/tutorial/TutorialManager.h"

