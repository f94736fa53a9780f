#pragma once
// The developer panel as the ship sees it: present only in developer builds; counts the deaths
// that it made harmless. The panel's own screen and hotkeys are not built yet.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class MGDebugHotkey : public engine::Component {
public:
    static inline engine::Ref<MGDebugHotkey> instance;
    std::string txtDeaths;
    // A boss template name that replaces the computed one, the "old boss" toggle and the text
    // where module and boss destruction faults are shown.
    std::string txtBossIdOverride;
    bool tglUseOldBoss = false;
    std::string txtError;
    void Awake() override { instance = this; }
};
