#include "clans/ClanHomeManager.h"
#include "clans/ClanPvPChat.h"
#include "engine/SceneManager.h"
#include "framework/WaitScene.h"

void ClanHomeManager::BackAction() { WaitScene::Instance()->LoadScene("Home"); }

void ClanPvPChat::ActionBack() {
    if (clanMatchState >= 6 && clanMatchState <= 9) return;
    engine::SceneManager::LoadScene("ClanHome");
}
