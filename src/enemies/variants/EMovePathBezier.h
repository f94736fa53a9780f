#pragma once
// A named-path mover kept for templates that carry it; its run step moves nothing.
#include <string>

#include "engine/Component.h"

class EMovePathBezier : public engine::Component {
public:
    std::string pathName;
    float speed = 0.0f;
    float delayStart = 0.0f;

    void Start() override {
        if (delayStart != 0.0f) Invoke("StartRun", delayStart, [this] { StartRun(); });
    }
    void StartRun() {}
};
