#pragma once
// The developer boss-test harness: runs the normal start-up and, on reaching the home screen,
// goes on into the boss-fight scene with the boss under test instead of the campaign's. While one
// exists the round's level loader loads nothing, so the fight holds only that boss.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class MGBossTest : public engine::Component {
public:
    static inline engine::Ref<MGBossTest> instance;

    // The template of the boss under test; without one the harness is only the marker.
    std::string bossInstance;
    bool loadOnAwake = true;
    // How many bosses it has placed in boss-fight scenes.
    int placed = 0;

    // A harness kept across scenes for the boss template at `bossPath`. With loadOnAwake it starts
    // the game's start-up at once.
    static MGBossTest* Create(const std::string& bossPath, bool loadOnAwake = true);

    void Awake() override;
    void OnSceneLoaded(const std::string& name);
};
