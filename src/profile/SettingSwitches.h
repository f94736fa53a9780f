#pragma once
// The sound, music and vibration switches, shared by the settings popup and the pause menu so
// that both store, apply and sound the same way. Each plays the click sound, flips the stored
// value (1 on, 0 off) and applies it at once; each returns the new value.
namespace settings {

// Sound: the click plays after the switch, so it is heard only when sound was just turned on.
int ToggleSound();
// Music: the click plays first; a stored value other than 0 or 1 is left as it is.
int ToggleMusic();
// Vibration: turning it on gives one light pulse as feedback.
int ToggleVibrate();

}  // namespace settings
