/*
 * Defines integer-backed enums for shields, bombs, debuffs, screen effects and elements, and turns
 * two of them into text without allocating.
 */
#pragma once
// Small enumerations of the ship shared by the ship, its bullets and the hazards.
enum class ShieldType : int { Basic = 0, Ice = 1, Fire = 2 };
enum class BombType : int { Basic = 0, Electro = 1 };
enum class PlayerDebuff : int { NONE = 0, Disoriented = 1, Jammed = 2 };
enum class ScreenEffect : int { Blind = 0, Frozen = 1, Slowed = 2 };
enum class ElementType : int { None = 0, Fire = 1, Ice = 2, Electric = 3, Oil = 4 };

inline const char* DebuffName(PlayerDebuff d) {
    switch (d) {
        case PlayerDebuff::Disoriented: return "Disoriented";
        case PlayerDebuff::Jammed: return "Jammed";
        // Covers NONE and also any integer cast to the enum that has no case.
        default: return "NONE";
    }
}
inline const char* ScreenEffectName(ScreenEffect e) {
    switch (e) {
        case ScreenEffect::Blind: return "Blind";
        case ScreenEffect::Frozen: return "Frozen";
        // Slowed has no case of its own, so it shares this result with out-of-range values.
        default: return "Slowed";
    }
}
