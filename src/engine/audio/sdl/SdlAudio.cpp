/*
 * Opens an SDL audio device whose callback fetches its samples from AudioOutput. The device id is
 * the only state kept here; nonzero means open, which makes repeated opens and closes harmless.
 */
#include "engine/audio/sdl/SdlAudio.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioOutput.h"

namespace engine::sdl {
namespace {

SDL_AudioDeviceID g_device = 0;

// SDL counts bytes and the mixer counts samples: 2048 bytes are 1024 samples.
void Pull(void*, Uint8* stream, int bytes) {
    AudioOutput::Mix(reinterpret_cast<int16_t*>(stream), bytes / static_cast<int>(sizeof(int16_t)));
}

}  // namespace

bool OpenAudio(std::string* why) {
    if (g_device) return true;
    auto fail = [&](const char* what) {
        if (why) *why = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio driver");
    // The dummy driver takes samples and plays nothing: treated as no device.
    if (const char* driver = SDL_GetCurrentAudioDriver(); driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (why) *why = "only the silent dummy audio driver";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;  // about 23 ms a buffer: little work per wake-up, little delay
    want.callback = Pull;
    SDL_AudioSpec got{};
    // Only the rate may differ from the request; SDL converts the rest, so the callback can count
    // on mono 16-bit.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!g_device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("no audio device");
    }
    AudioOutput::Open(got.freq);
    // A new device starts paused, so the output learns the real rate before the first pull.
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseAudio() {
    if (!g_device) return;
    // Closed before the output, because SDL makes no more callbacks once this returns.
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    AudioOutput::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::sdl
