#pragma once
// A round with the ship: the shared pool, a main camera over the play area, a round controller
// and the ship from its template, flown in and ready to fire.
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"
#include "support/Round.h"

class PlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPlayerTemplates();
        engine::PoolManager::Create("Pools");
        testsupport::MakeMainCamera();
    }

    // A round of the given kind; call before SpawnShip.
    template <class GM = GameManager>
    GM* MakeRound(bool campaign = true) {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GM>();
        gm->isCampaign = campaign;
        return gm;
    }

    void SpawnShip(bool flyIn = true) {
        if (!GameManager::Instance) MakeRound();
        ship = testsupport::ShipFromTemplate();
        pc = ship->GetComponent<PlayerController>();
        player = ship->GetComponent<Player>();
        if (flyIn) StepSeconds(1.6f);
    }

    std::vector<BulletController*> Bullets() { return engine::FindObjectsOfType<BulletController>(); }
    void ClearBullets() {
        for (auto* b : Bullets()) b->Destroy2(true);
    }

    // Screen pixels of a world point (the camera shows 12.8 units over 1920 pixels).
    static engine::Vector2 Screen(float x, float y) { return {540.0f + x * 150.0f, 960.0f + y * 150.0f}; }
    void Touch(engine::TouchPhase phase, float x, float y) { engine::Input::InjectTouch(0, phase, Screen(x, y)); }

    engine::GameObject* ship = nullptr;
    PlayerController* pc = nullptr;
    Player* player = nullptr;
};

// The angle about z in -180..180.
inline float SignedZ(const engine::Transform* t) {
    float z = t->eulerAngles().z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}
