#pragma once
// The window's sound: an SDL audio device that pulls the audio output's mix from its own thread.
#include <string>

namespace engine::sdl {

// Opens the default device (mono, 16-bit) and the audio output at its rate. False, with the
// reason, when there is none (no sound card, a dummy driver); the game then plays nothing.
bool OpenAudio(std::string* why);
void CloseAudio();

}  // namespace engine::sdl
