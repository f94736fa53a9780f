#pragma once
// Small scene components: a limited life, a drawing layer, a steady motion, and the
// data-only types that other screens read.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/StaticState.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The music and sound switches that the in-round buttons and the profile loader set.
struct Context {
#define CONTEXT_STATICS(X)  \
    X(int, musicSetting, 1) \
    X(int, soundSetting, 1)
    CONTEXT_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { CONTEXT_STATICS(VOIDRUSH_STATIC_RESET) }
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

// Puts its object's renderer (its particle system's, when it has one) on the sorting layer
// `layerName` at `orderLayer` when it starts, and destroys the object after `timeLife` seconds
// unless `dontDes` (0: lives on).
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

// Turns its object to the main camera's world rotation each frame (kept as it is while no
// camera is live).
class BillBoard : public engine::Component {
public:
    void Update() override;
};

// A tab's two looks, for the screen that switches it.
class UITab : public engine::Component {
public:
    engine::Ref<engine::Image> activeImage;
    engine::Ref<engine::Image> deactiveImage;
    void OnActive() {}
};

// The product id of a discounted pack and the text its price or share goes in.
class TxtDiscount : public engine::Component {
public:
    std::string skuSale;
    engine::Ref<engine::Text> mesh;
};
