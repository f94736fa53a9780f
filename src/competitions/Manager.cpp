#include "competitions/Manager.h"

#include "framework/SceneNames.h"
#include "framework/WaitScene.h"

void Manager::Back() { WaitScene::Instance()->LoadScene(scene_names::kHome); }
