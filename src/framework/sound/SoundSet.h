#pragma once
// The game's sounds, made by our synthesiser: a recipe for every effect, interface sound and
// music loop the sound manager plays, and one by family (explosion, shot, laser, ...) for clips
// that game objects name themselves. Nothing is made until a sound is first heard, and nothing
// at all while the audio output is closed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace sound_set {

// Every clip name the sound manager's lists play.
const std::vector<std::string>& NamedSounds();

// The recipe of a clip by its name: an effect or a song. Empty when neither the named list nor a
// family word knows the name.
struct Recipe {
    std::optional<engine::synth::Effect> effect;
    std::optional<engine::synth::Song> song;
    float seconds() const;
};
std::optional<Recipe> RecipeFor(std::string_view clipName);

// The samples of a clip name (a short blip for a name no recipe knows).
engine::Pcm Make(std::string_view clipName, int sampleRate);

constexpr int kSampleRate = 22050;

// With the audio output open: registers the named clips with their true lengths under
// "Sounds/<name>" (ahead of the sound manager's placeholders) and hands the output the
// synthesiser as its sample source. The effects are made at once (they are short); songs when
// first played.
void Install();

}  // namespace sound_set
