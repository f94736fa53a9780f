#pragma once
// A keyed curve as the extension methods edit it (time, value and tangents per key). The
// engine has no curve type yet; this record holds just what the game touches.
#include <vector>

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

struct AnimationCurve {
    std::vector<Keyframe> keys;
};
