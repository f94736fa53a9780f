#pragma once
// The dots of the buttons that lead to the upgrade scene (the home screen's hangar button and
// the round's upgrade button): an unlock dot when a ship or the next drone can be unlocked now,
// else an upgrade dot when an owned ship can take a step now. It remembers which ship or drone
// the notice is about, so the upgrade scene opens on it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class CheckNotiUpgrade : public engine::Component {
public:
    bool isHome = false;
    engine::Ref<engine::GameObject> notiUnlock, notiUpgrade;

    // Gives `button` its two hidden dots and this component.
    static CheckNotiUpgrade* AddTo(engine::GameObject& button, bool isHome);

    void Start() override;
    static bool CheckNotiUnlock();
    static bool CheckNotiUnlockMini();
    static bool CheckNotiUpgradeLv();
};
