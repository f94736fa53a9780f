#pragma once
// A fresh world with the game's scenes and popup templates registered, and helpers to reach
// the popup stack.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/Singleton.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "framework/popups/PopupManager.h"

class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }

    static VASKPlugins::PopupManager* Manager() { return VASKPlugins::PopupManager::Instance(); }

    // The names of the children of the popup parent, in sibling order.
    static std::vector<std::string> Siblings() {
        std::vector<std::string> out;
        for (engine::Transform* t : Manager()->parent->children()) out.push_back(t->gameObject()->name());
        return out;
    }

    static bool OverlayActive() { return Manager()->transparent->activeSelf(); }
};
