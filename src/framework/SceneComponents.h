#pragma once
// Small scene components: a pooled effect's way back to its pool, and the sound switches that
// other screens read.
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

