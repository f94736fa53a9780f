#pragma once
// Which fire pattern each ship type fires: every ship type 0..9 has its own built in; a test or
// tool may replace one. A ship type without one fires ship 1's pattern (logged once per type).
#include <array>

class PlayerController;

class FirePatterns {
public:
    // One shot of a ship type at a level (14 in super mode).
    using Pattern = void (*)(PlayerController& controller, int level);
    static constexpr int kShipTypes = 10;

    // Replaces the pattern of ship type 0..9; other types are refused.
    static bool Register(int shipType, Pattern pattern);
    // The pattern of a ship type, or nullptr when it has none yet.
    static Pattern Find(int shipType);

private:
    static void EnsureBuiltIns();
    static inline std::array<Pattern, kShipTypes> patterns_{};
    static inline bool builtIns_ = false;

public:
    // Forgets registered patterns; the built-in ones come back on the next look-up.
    static void ResetStatics() {
        patterns_ = {};
        builtIns_ = {};
    }
};
