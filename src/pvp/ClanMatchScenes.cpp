#include "pvp/ClanMatchScenes.h"

#include "clans/duels/ClanPvPManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "pvp/MultiDialogWinLose.h"
#include "pvp/PvPGameManager.h"
#include "round/GameManager.h"

namespace clan_match {

namespace {
PvPGameManager* BuildRound() {
    PvPGameManager::BuildScene(2, false);
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    return host ? host->GetComponent<PvPGameManager>() : nullptr;
}
}  // namespace

void BuildClanDuelScene() {
    PvPGameManager* gm = BuildRound();
    if (!gm || !gm->dialogWin || !gm->dialogLose) return;
    // The duel's own panels take the place of the result dialogs: a duel's room works out no
    // league points, so the dialogs would show, and give the clan, those of an earlier match.
    engine::GameObject* parent = gm->dialogWin->gameObject()->transform()->parent()->gameObject();
    engine::DestroyImmediate(gm->dialogWin->gameObject());
    engine::DestroyImmediate(gm->dialogLose->gameObject());
    gm->endPanelWin = UiEndGameClanPvP::Build(*parent, true)->gameObject();
    gm->endPanelLose = UiEndGameClanPvP::Build(*parent, false)->gameObject();
}

void BuildClanTourScene() {
    PvPGameManager* gm = BuildRound();
    if (!gm || !gm->dialogWin || !gm->dialogLose) return;
    gm->dialogWin->isClanTour = gm->dialogLose->isClanTour = true;
}

}  // namespace clan_match
