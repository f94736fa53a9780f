#pragma once
// A float array as one element of a table (the player bullets keep a scale table of these).
#include <vector>

struct FloatArray {
    std::vector<float> array;
};
