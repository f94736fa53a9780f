#pragma once
// The encoded integer store: the profile's valuable integers are kept as base-2 text of a fixed
// arithmetic transform (see ProfileSettings.h) under their key, or, while the remote switch
// GAMESTATE::isUseDataDecode is on, as plain integers under the key's plain form.
//
// Both forms are kept in step: every Set writes the encoded text, and also the plain form while
// the switch is on or whenever a plain copy already exists. Reads prefer the form of the current
// mode and fall back to the other, so a switch that flips during a run (it starts false on every
// launch and turns on when the realtime database answers) never splits or loses a value, and
// the cloud copy, which carries the encoded texts, is always current.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DecodeData {
public:
    static int Get(std::string_view key, int defaulValue);
    static void Set(std::string_view key, int value);
    // Read-add-write that saturates: the sum is held at the storable range instead of wrapping
    // (a value edited or restored near the edge stays there). Returns what was stored.
    static int Add(std::string_view key, int delta, int defaultValue = 0);

    // The encoded text of value: E = value * M + A in wrapping 32-bit arithmetic, widened with
    // its sign, written in base 2 (no leading zeros; a negative E as all 64 two's-complement
    // digits).
    static std::string Encode(int value);
    // The value of an encoded text, or nothing when the text is empty, holds a character other
    // than '0' and '1', or has more than 64 digits. A negative result reads as 0.
    static std::optional<int> TryDecode(std::string_view text);

    // The plain-integer key the switch uses: an indexed base (PassCampaignDC, SkinDC, Ship, ...)
    // followed by digits loses the base's last two characters and keeps the digits; any other
    // key loses its last two characters. Empty for a key shorter than two characters.
    static std::string PlainKey(std::string_view key);

    // The values Set can store so that they read back as themselves; larger magnitudes would
    // wrap the 32-bit transform.
    static int MaxStorable();
    static int MinStorable();
};

// The counter-text form (chests, pieces, tickets, super wings): always encoded text, no switch.
// Declared here and re-exported as ItemManager::WriteCode / ItemManager::ReadCode.
namespace counter_text {
void Write(int value, std::string_view key);
// An absent, empty or unreadable text reads as 0.
int Read(std::string_view key);
// Read, add and write, held at the storable range; returns what was stored.
int Add(std::string_view key, int delta);
}  // namespace counter_text
