#pragma once
// The win or lose dialog of a match: the wave reached, the match time, the payout, the league
// points won or lost and the new total; it books the match into the achievements, daily quests,
// win streaks and the clan's points once when it opens, and shows the rematch state while the
// players decide. Its close button and the back key lead back to the PvP home.
#include "engine/Component.h"
#include "engine/Object.h"

class ImageChange;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class MultiDialogWinLose : public engine::Component {
public:
    bool isWin = false;
    bool isClanTour = false;
    bool isPvPTeam = false;
    engine::Ref<engine::Text> wave, gold, award, bonusPoint, totalPoint, replay, replayMsg;
    // The payout's currency beside it: picture 0 crystal, 1 gold.
    engine::Ref<ImageChange> awardIcon;
    engine::Ref<engine::GameObject> layoutAward, x2Reward, normalGroup, testBug;
    engine::Ref<engine::Button> replayBtn, closeBtn;

    // The dialog of the scene that is showing, if any.
    static MultiDialogWinLose* Showing();

    void Start() override;
    void ReplayTimeOut();
    void ShowRejoindCount(int count);
    void ClickClose();
    // Shares a picture of the result with the game's page.
    void ShareWin();
    // A clan-tournament match's end: the tournament's configuration is read again, the result
    // goes to the clan service and a win counts for the player and the clan at once.
    void ReportClanTour(bool win);

    // A dialog, hidden, under `parent`.
    static MultiDialogWinLose* Build(engine::GameObject& parent, bool isWin);
};
