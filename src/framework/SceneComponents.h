#pragma once
// Small scene components: a limited life, a steady motion, persistence across scenes, and the
// data-only types that other screens read.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/StaticState.h"

// The music and sound switches that the in-round buttons and the profile loader set.
struct Context {
#define CONTEXT_STATICS(X)  \
    X(int, musicSetting, 1) \
    X(int, soundSetting, 1)
    CONTEXT_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { CONTEXT_STATICS(VOIDRUSH_STATIC_RESET) }
};

// Marks its own object to survive scene changes on its first frame.
class DontDesTroyObject : public engine::Component {
public:
    void Start() override;
};

// Returns its object to the pool `time` seconds after each enable.
class EffectRelease : public engine::Component {
public:
    float time = 1.0f;
    void Awake() override { wait_ = time; }
    void OnEnable() override;

private:
    engine::Routine Release();
    float wait_ = 1.0f;
};

// Deactivates its object `timeHide` seconds after each enable.
class ObjectAutoHide : public engine::Component {
public:
    float timeHide = 0.0f;
    void Awake() override { wait_ = timeHide; }
    void OnEnable() override;

private:
    engine::Routine Hide();
    float wait_ = 0.0f;
};

// Deactivates its object once its life has run out; -1 lives for ever.
class AutoDisable : public engine::Component {
public:
    float lifeTime = -1.0f;
    float currentLifeTime = -1.0f;
    void SetLifeTime(float value) {
        lifeTime = value;
        currentLifeTime = value;
    }
    void OnEnable() override { currentLifeTime = lifeTime; }
    void OnDisable() override { currentLifeTime = -1.0f; }
    void Update() override;
};

// Sorting layer and order of the object's renderer, and an optional limited life.
class SetLayer : public engine::Component {
public:
    int orderLayer = 0;
    std::string layerName;
    float timeLife = 0.0f;
    bool dontDes = false;
    void Start() override;
    void Des();
};

// Spins its object about z at speedRoll degrees per second.
class RollObject : public engine::Component {
public:
    bool roll = false;
    engine::Vector3 tmp;
    float speedRoll = 0.0f;
    void OnEnable() override;
    void Update() override;
};

// Turns its object about the vertical axis at 100 degrees per second.
class Rotate : public engine::Component {
public:
    engine::Vector3 angle;
    void Start() override;
    void Update() override;
};

// Scrolls its sprite's texture offset from (0, 0) to (1, 0) over `duration`, for ever. The
// engine has no materials yet, so the offset is kept here for the renderer to read.
class ScrollSprite : public engine::Component {
public:
    float duration = 10.0f;
    engine::Vector2 mainTextureOffset;
    void Start() override;
    void OnDestroy() override { scroll_.Kill(false); }

private:
    engine::tween::Tween scroll_;
};

// Faces the main camera (the camera arrives with the renderer; until then it keeps identity).
class BillBoard : public engine::Component {};

class UITab : public engine::Component {
public:
    void OnActive() {}
};

class TxtDiscount : public engine::Component {
public:
    std::string skuSale;
};
