#pragma once
// The loadout's booster hand-over flag: set before a round or a trial flight is loaded; while it
// is set, the booster display keeps the picked items when it closes instead of returning them.
class DialogItemManager {
public:
    static inline bool check = false;
    static void ResetStatics() { check = {}; }
};
