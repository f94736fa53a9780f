#pragma once
// The PvP hub ("EndLessChose"): the lobby real-time play starts from. Its screen picks a mode
// (quick matches of one against one, one against three and two against two, coded rooms, the
// arena, the ranking, the season rewards), checks the mode's conditions, selects the flow and
// the player count, and opens the bet popups; its room callback turns the flow's events into the
// waiting room's scene. A close button and the back key lead home.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "pvp/PvPMonoBehaviours.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIMultiplayer : public engine::Component {
public:
    static inline engine::Ref<UIMultiplayer> instance;

    engine::Ref<engine::Button> btnPVPRanking, btnQuickMatch1vs1, btnCreate1vs1, btnJoin1vs1, btnHelp1vs1, btnHelpCp, btnArena,
        btnQuickMatch1vs3, btnQuickMatch2vs2, btnHelp1vs3, btnHelp2vs2, btnClose;
    engine::Ref<engine::GameObject> btnSeason, btnPVPSaleX2, currentPVPSaleX2, notiRewardPVP, fxMulti, fxMultiTeam;
    engine::Ref<engine::Text> txtMatchX2;

    void Awake() override { instance = this; }
    // The home screen's way in: the random-ship window is read once per run, then the hub loads
    // (whatever the answer: a failed read leaves the window closed).
    static void OpenFromHome();
    void Start() override;

    void CheckStateX2Reward();
    void CheckNotiRewardPVP();

    void ClickPVPRanking();
    void ClickQuickMatch1vs1();
    void ClickCreate1vs1();
    void ClickJoin1vs1();
    void ClickHelp(bool oneVsOne);
    void ClickHelpPVPTeam();
    // The combat-power help: the leagues and where the player's power stands.
    void ClickHelpCp();
    void ClickArena();
    void ClickQuickMatch1vs3();
    void ClickQuickMatch2vs2();
    void ClickBuyPVPX2Reward();
    void ClickNewSeason();
    void ClickClose();

private:
    engine::Routine ShowEffects();
    void AfterPrivilege(std::function<void()> then);
};

// The hub's room callback: the waiting room's scene on LoadingWaitingRoom, home (or the arena's
// home) once a rematch window ran out.
class PvPModeManager : public PvPRoomMonoBehaviour {
public:
    bool isPvpClanTour = false;
    void Start() override;
    void OnGameFlowEvent(PvPGameFlowEvent eventType) override;
    // The waiting room's scene for the match being set up.
    std::string WaitingRoomScene() const;
};

// The lock look of a mode button whose mode is not open to the player yet.
class PVPModeVisible : public engine::Component {
public:
    bool pvp1vs1Condition = false;
    int cPCondition = 0;
    int levelCondition = 0;
    engine::Ref<engine::Image> buttonImage;
    std::string buttonImageDisable, buttonImageDefault;
    engine::Ref<engine::GameObject> lockState;
    engine::Ref<engine::Button> mButton;
    bool locked = false;

    void Awake() override;
    void Start() override;
    void ActiveLock();
    void DectiveLock();
};

// The panel that shows the random-ship window while it is open, else the player's league.
class UIPvPModeManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> eventPanel;
    engine::Ref<engine::Text> status, clock;

    void OnEnable() override;
    void OnDisable() override;
    void ActivePanel();
    void OnTimeTick(const std::string& remainTime);
    void OnTimeOut() { ActivePanel(); }
    void UpdateChampions(int index);

private:
    int listener_ = 0;
};

// Builds the hub's scene.
void BuildPvPHubScene();
