#pragma once
// Integer rounding towards zero to a multiple (tournament reward figures).

class GMath {
public:
    // target must not be 0; a 0 target gives the value unchanged.
    static int Round(int value, int target) { return target == 0 ? value : (value / target) * target; }
    // Towards zero to a multiple of a step that grows with the value.
    static int Round(int value) {
        if (value < 2000) return Round(value, 100);
        if (value < 20000) return Round(value, 1000);
        if (value < 200000) return Round(value, 10000);
        return Round(value, 100000);
    }
};
