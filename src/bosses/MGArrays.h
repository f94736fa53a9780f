#pragma once
// Plain wrappers of one array or list, so that per-phase tables can be arrays of them, and the
// records a shared boss's hit points travel in.
#include <string>
#include <vector>

struct MGArrayInt {
    std::vector<int> array;
};
struct MGArrayFloat {
    std::vector<float> array;
};
struct MGArrayBool {
    std::vector<bool> array;
};
struct MGListInt {
    std::vector<int> array;
};

struct MGModuleData {
    std::string id;  // a module id of the boss's module map
    float hp = 0.0f;
};

struct MGBossData {
    std::string id;
    float totalHP = 0.0f;
    std::vector<MGModuleData> moduleDatas;
};
