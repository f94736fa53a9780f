#include "clans/ClanHomeManager.h"
#include "clans/ClanPvPChat.h"
#include "engine/SceneManager.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"

void ClanHomeManager::BackAction() { WaitScene::Instance()->LoadScene(scene_names::kHome); }

void ClanPvPChat::ActionBack() {
    if (clanMatchState >= 6 && clanMatchState <= 9) return;
    engine::SceneManager::LoadScene(scene_names::kClanHome);
}
