#pragma once
// Sets the transparency of the burning effects of every module of its boss (an animation event).
#include "engine/Component.h"
#include "engine/Object.h"

class MGBossController;

class MGDimBurnEffect : public engine::Component {
public:
    float alpha = 0.0f;
    engine::Ref<MGBossController> boss;

    void Awake() override;
    void Dim();
};
