#include "competitions/Manager.h"

#include "framework/WaitScene.h"

void Manager::Back() { WaitScene::Instance()->LoadScene("Home"); }
