/*
 * Synthesises the game's sounds from recipes instead of reading them from audio files. RecipeFor
 * turns a clip name into an effect or a song, trying exact names first and then words found within
 * the name; Make renders the result and falls back to a short blip. Install connects this to the
 * audio output and registers the known names under the paths the sound manager looks up, so it has
 * to run before the manager fills its lists. Seeds are fixed or hashed from the name, so a name
 * leads to the same recipe on every run.
 */
#include "framework/sound/SoundSet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundNames.h"

namespace sound_set {
namespace {

using engine::synth::Effect;
using engine::synth::Note;
using engine::synth::Part;
using engine::synth::Song;
using engine::synth::Wave;

// The 32-bit FNV-1a hash. Unlike std::hash, its result is fixed by the algorithm, so pitches and
// tunes derived from a name do not change between builds.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        // The cast keeps bytes above 127 from being sign-extended and flipping the upper bits of
        // the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// ---------------------------------------------------------------- effects

Effect Blip(float hz, float length, float slide = 0.0f) {
    Effect e;
    e.wave = Wave::Square;
    e.hz = hz;
    e.slide = slide;
    e.attack = 0.002f;
    // Sustain and decay share the length 40 to 60, and the attack comes on top: the click's 0.06 s
    // becomes 0.002 + 0.024 + 0.036 = 0.062 s.
    e.sustain = length * 0.4f;
    e.decay = length * 0.6f;
    e.duty = 0.25f;
    e.volume = 0.35f;
    return e;
}

// The base of the noise sounds, with a falling pitch. The named sounds each pass their own small
// seed, and clips matched by family pass the hash of their name.
Effect Explosion(float hz, float length, float lowPass, uint32_t seed) {
    Effect e;
    e.wave = Wave::Noise;
    e.hz = hz;
    e.slide = -1.2f;
    e.attack = 0.0f;
    e.sustain = length * 0.25f;
    e.punch = 0.6f;
    e.decay = length * 0.75f;
    e.lowPass = lowPass;
    e.volume = 0.6f;
    e.seed = seed;
    return e;
}

// A positive fall lowers the pitch, since it is negated into the slide; the ship switch passes -3
// and so gets a slide of +3.
Effect Zap(float hz, float fall, float length, Wave wave = Wave::Square) {
    Effect e;
    e.wave = wave;
    e.hz = hz;
    e.slide = -fall;
    e.attack = 0.0f;
    e.sustain = length * 0.2f;
    e.decay = length * 0.8f;
    e.duty = 0.3f;
    e.dutySweep = 0.6f;
    e.highPass = 0.4f;
    e.volume = 0.28f;
    return e;
}

// A Blip with a second pitch: the ratio multiplies the first one. For the coin, 987.77 Hz times
// 1.3348 gives about 1318.5 Hz, a fourth higher.
Effect Jingle(float hz, float ratio, float after, float length) {
    Effect e = Blip(hz, length);
    e.arpAfter = after;
    e.arpRatio = ratio;
    e.duty = 0.5f;
    e.punch = 0.3f;
    return e;
}

// Matches whole names, case included. Helpers return an Effect by value, so the lines after a call
// override single fields of the preset without touching other sounds.
std::optional<Effect> NamedEffect(std::string_view name) {
    // Interface.
    if (name == sound_names::SOUND_CLICK) return Blip(1200.0f, 0.06f, 1.5f);
    if (name == sound_names::SOUND_CLICK_GETCOINDAILY) return Jingle(1046.5f, 1.5f, 0.07f, 0.32f);
    if (name == sound_names::SOUND_SHIPSWITCH) {
        Effect e = Zap(300.0f, -3.0f, 0.22f, Wave::Saw);  // a sweep up
        e.lowPass = 0.35f;
        return e;
    }
    if (name == sound_names::SOUND_DAILY_START || name == sound_names::SOUND_DAILYTASK_START) {
        // The two start sounds differ only in their first pitch, C5 for one and E5 for the other.
        Effect e = Blip(name == sound_names::SOUND_DAILY_START ? 523.25f : 659.25f, 0.4f, 2.0f);
        e.repeatEvery = 0.1f;
        e.duty = 0.5f;
        return e;
    }
    if (name == sound_names::SOUND_DAILY_SUCCESS || name == sound_names::SOUND_DAILYTASK_SUCCESS) {
        Effect e = Jingle(name == sound_names::SOUND_DAILY_SUCCESS ? 783.99f : 698.46f, 2.0f, 0.12f, 0.6f);
        e.vibratoDepth = 0.01f;
        e.vibratoHz = 7.0f;
        return e;
    }
    if (name == sound_names::SOUND_COIN) return Jingle(987.77f, 1.3348f, 0.06f, 0.35f);
    if (name == sound_names::SOUND_SPIN) {
        Effect e = Blip(1500.0f, 0.9f);
        e.repeatEvery = 0.055f;
        e.slide = -4.0f;
        e.volume = 0.22f;
        return e;
    }
    // Effects in play.
    if (name == sound_names::SOUND_ENEMY_DIE) return Explosion(900.0f, 0.35f, 0.5f, 11);
    if (name == sound_names::SOUND_STONE_EXPLOSE) return Explosion(500.0f, 0.45f, 0.25f, 12);
    if (name == sound_names::SOUND_EXPLOSE1) return Explosion(700.0f, 0.8f, 0.3f, 13);
    if (name == sound_names::SOUND_BOMB) {
        Effect e = Explosion(400.0f, 1.2f, 0.18f, 14);
        e.volume = 0.75f;
        return e;
    }
    if (name == "BombExplosion") {  // an enemy's bomb: nearer, sharper
        Effect e = Explosion(600.0f, 0.7f, 0.28f, 17);
        e.volume = 0.7f;
        return e;
    }
    if (name == sound_names::SOUND_BULLET10) return Zap(1400.0f, 3.5f, 0.18f);
    if (name == sound_names::SOUND_TRANSFORM10) {
        Effect e = Blip(200.0f, 0.7f, 2.2f);
        e.wave = Wave::Saw;
        e.vibratoDepth = 0.06f;
        e.vibratoHz = 12.0f;
        e.lowPass = 0.4f;
        return e;
    }
    if (name == sound_names::SOUND_BOSS_WORLD) {
        Effect e = Blip(220.0f, 1.6f);
        e.wave = Wave::Saw;
        e.vibratoDepth = 0.12f;
        e.vibratoHz = 2.5f;
        e.lowPass = 0.3f;
        e.volume = 0.4f;
        return e;
    }
    if (name == sound_names::SOUND_MINI_4) return Zap(2200.0f, 2.0f, 0.25f, Wave::Saw);
    if (name == sound_names::SOUND_MINI_5) {
        Effect e = Explosion(3000.0f, 0.3f, 0.9f, 15);
        e.repeatEvery = 0.07f;
        e.volume = 0.35f;
        return e;
    }
    if (name == sound_names::SOUND_MINI_3) {
        Effect e = Explosion(1800.0f, 0.5f, 0.45f, 16);
        // Turns the explosion preset round into a launch: the pitch rises, the punch is gone and
        // the sound fades in over 0.05 s.
        e.slide = 0.8f;
        e.punch = 0.0f;
        e.attack = 0.05f;
        e.volume = 0.4f;
        return e;
    }
    if (name == sound_names::SOUND_MINI_FLY) {
        Effect e = Blip(400.0f, 0.5f, 1.6f);
        e.wave = Wave::Triangle;
        e.volume = 0.4f;
        return e;
    }
    if (name == sound_names::SOUND_MINI_1_2) return Zap(1800.0f, 5.0f, 0.12f);
    if (name == sound_names::SOUND_MINI_7) return Zap(700.0f, 3.0f, 0.2f);
    if (name == sound_names::SOUND_TELEPORT) {
        Effect e = Blip(300.0f, 0.6f, 3.0f);
        e.wave = Wave::Sine;
        e.vibratoDepth = 0.15f;
        e.vibratoHz = 18.0f;
        e.volume = 0.45f;
        return e;
    }
    if (name == sound_names::SOUND_BROKEN_GUN) {
        Effect e = Zap(600.0f, 2.5f, 0.5f, Wave::Square);
        e.repeatEvery = 0.12f;
        e.duty = 0.12f;
        return e;
    }
    if (name == sound_names::SOUND_DANGER) {
        Effect e = Blip(660.0f, 1.2f);
        // Asks for 660 Hz dropping to 495 Hz after 0.15 s, begun again every 0.3 s, which fits
        // four times into the 1.2 s.
        e.arpAfter = 0.15f;
        e.arpRatio = 0.75f;
        e.repeatEvery = 0.3f;
        e.duty = 0.5f;
        e.volume = 0.3f;
        return e;
    }
    return std::nullopt;
}

// A clip some object names itself: its family from the words in its name.
std::optional<Effect> FamilyEffect(std::string_view name) {
    // Only this copy is lower-cased. The hash below uses the name as given, so "Laser" and "laser"
    // share a family but may differ in pitch.
    std::string l(name);
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto has = [&](const char* w) { return l.find(w) != std::string::npos; };
    const uint32_t h = Hash(name);
    // Runs from 0.85 to 1.147: a remainder of 0 gives 0.85, 50 gives 1.0 and 99 gives 1.147.
    const float shade = 0.85f + 0.3f * static_cast<float>(h % 100u) / 100.0f;  // each its own pitch
    // Words match anywhere in the name and the first matching line wins, so the order of these
    // tests matters: "LaserExplosion" is an explosion, and "LaserShot" is a laser rather than a
    // shot.
    if (has("explo") || has("bomb") || has("boom") || has("die") || has("destroy") || has("blast"))
        return Explosion(700.0f * shade, 0.6f, 0.3f, h);
    if (has("laser") || has("beam") || has("ray")) return Zap(2000.0f * shade, 2.0f, 0.3f, Wave::Saw);
    if (has("shot") || has("shoot") || has("bullet") || has("fire") || has("gun")) return Zap(1200.0f * shade, 4.0f, 0.15f);
    if (has("hit") || has("bounce") || has("impact") || has("link") || has("merge")) return Blip(500.0f * shade, 0.12f, -2.0f);
    if (has("spawn") || has("intro") || has("appear") || has("activ") || has("start") || has("evolve"))
        return Blip(300.0f * shade, 0.4f, 2.5f);
    if (has("deactiv") || has("stun") || has("stop") || has("end")) return Blip(600.0f * shade, 0.4f, -2.5f);
    if (has("trigger") || has("alarm") || has("warn") || has("danger")) {
        Effect e = Blip(800.0f * shade, 0.5f);
        e.repeatEvery = 0.12f;
        return e;
    }
    if (has("coin") || has("gold") || has("gem") || has("pick") || has("reward")) return Jingle(900.0f * shade, 1.33f, 0.06f, 0.3f);
    return std::nullopt;
}

// ---------------------------------------------------------------- music

struct Style {
    float bpm;
    int root;                      // midi of the key's tonic
    std::array<int, 4> chords;     // scale degrees of the four chords, two bars each
    bool major;
    bool drums;
    bool lead;
    // Eight bars play the four chords once, at two bars each.
    int bars = 8;
    Wave bassWave = Wave::Saw;
    Wave leadWave = Wave::Square;
};

// Turns a scale degree into a midi note. Degree 0 is the root and every seven degrees add an
// octave: root 57 with degree 9 in minor gives 57 + 12 + 3 = 72.
int ScaleNote(int root, int degree, bool major) {
    static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    // Integer division rounds towards zero, so negative degrees are rounded down by hand. Degree
    // -1 gives octave -1 and d = 6, the seventh below the root; a plain division would leave d at
    // -1, outside the table.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int d = degree - octave * 7;
    return root + 12 * octave + (major ? kMajor[d] : kMinor[d]);
}

// Writes a whole song from a style. Bass, arpeggio, pad and drums follow fixed patterns, and only
// the lead draws on the seed. Eight bars make 32 beats, which last 15 s at 128 bpm.
Song Compose(const Style& st, uint32_t seed) {
    Song song;
    song.bpm = st.bpm;
    song.beats = static_cast<float>(st.bars * 4);
    song.seed = seed;
    // The xorshift generator below would stay at zero for ever if started there, so the lowest bit
    // is forced on.
    uint32_t rng = seed | 1u;
    // Gives a number from 0 to n - 1; n must be positive. The tune depends on the order of the
    // draws, so adding or removing one changes all the lead notes that follow.
    auto next = [&rng](int n) {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return static_cast<int>(rng % static_cast<uint32_t>(n));
    };

    Part bass{st.bassWave, 0.16f, 0.5f, 0.004f, 0.05f, 0.3f};
    Part arp{Wave::Square, 0.055f, 0.125f, 0.002f, 0.04f, 1.2f};
    Part lead{st.leadWave, 0.09f, 0.5f, 0.01f, 0.12f, 0.15f, 0.012f, 5.5f};
    Part pad{Wave::Triangle, 0.07f, 0.5f, 0.3f, 0.5f};
    Part drums;
    drums.drums = true;
    drums.volume = 0.32f;

    for (int bar = 0; bar < st.bars; ++bar) {
        // The chord changes every second bar and wraps after the fourth: bar 5 takes index 2, the
        // third chord.
        const int chord = st.chords[static_cast<size_t>((bar / 2) % 4)];
        const float b0 = static_cast<float>(bar * 4);
        // Bass: eighths on the root, the octave on the off-beats.
        for (int e = 0; e < 8; ++e) {
            // Two octaves below the key. With root 57 and chord 5 in minor this is 33 + 8 = 41,
            // and 53 on the off-beats.
            const int note = ScaleNote(st.root - 24, chord, st.major) + (e % 2 ? 12 : 0);
            bass.notes.push_back({b0 + 0.5f * static_cast<float>(e), 0.42f, note, e % 4 == 0 ? 1.0f : 0.8f});
        }
        // Arpeggio: sixteenths up and down the chord.
        static constexpr int kShape[8] = {0, 2, 4, 7, 4, 2, 4, 7};
        for (int s = 0; s < 16; ++s) {
            // The shape counts scale degrees, not semitones, so the chord turns major or minor by
            // itself to fit the key. A step of 7 is the octave.
            const int note = ScaleNote(st.root, chord + kShape[s % 8], st.major);
            arp.notes.push_back({b0 + 0.25f * static_cast<float>(s), 0.2f, note, s % 4 == 0 ? 1.0f : 0.7f});
        }
        // A held chord under everything.
        for (int k : {0, 2, 4}) pad.notes.push_back({b0, 4.0f, ScaleNote(st.root - 12, chord + k, st.major), 0.8f});
        // Lead: a phrase drawn from the chord and its neighbours, answered on the next bar.
        if (st.lead) {
            float at = 0.0f;
            // Starts the phrase on chord + 5, + 7 or + 9, inside the range the clamp below allows.
            int degree = chord + 7 + (next(3) - 1) * 2;
            while (at < 4.0f) {
                // Works out at one beat a quarter of the time, a quarter beat another quarter and
                // half a beat otherwise. A note begun late in the bar can reach into the next one.
                const float len = (next(4) == 0) ? 1.0f : (next(3) == 0 ? 0.25f : 0.5f);
                // About one draw in six leaves a rest; time and degree still move on.
                if (next(6) != 0) lead.notes.push_back({b0 + at, len * 0.9f, ScaleNote(st.root, degree, st.major), 0.9f});
                degree += next(5) - 2;
                // Keeps the wandering line within eight degrees above the chord's root, from chord
                // + 4 to chord + 11.
                degree = std::clamp(degree, chord + 4, chord + 11);
                at += len;
            }
        }
        if (st.drums) {
            for (int q = 0; q < 4; ++q) {
                const float beat = b0 + static_cast<float>(q);
                // Drum 0 falls on the first and third beats, drum 1 on the second and fourth, and
                // drum 2 between them.
                drums.notes.push_back({beat, 0.1f, q % 2 == 0 ? 0 : 1, 1.0f});
                drums.notes.push_back({beat + 0.5f, 0.1f, 2, 0.6f});
                // Faster songs get an extra light hit: the one at 136 bpm has it, the one at 128
                // does not.
                if (st.bpm > 130.0f) drums.notes.push_back({beat + 0.75f, 0.1f, 2, 0.35f});
            }
            if (bar % 2 == 1) drums.notes.push_back({b0 + 3.5f, 0.1f, 0, 0.8f});
        }
    }
    song.parts = {bass, arp, pad};
    if (st.lead) song.parts.push_back(lead);
    if (st.drums) song.parts.push_back(drums);
    return song;
}

// A short phrase that plays once: rising for a win, falling for a loss.
Song Fanfare(bool win) {
    Song song;
    song.bpm = win ? 150.0f : 84.0f;
    // Eight beats last 3.2 s at the winning tempo and about 5.7 s at the losing one.
    song.beats = 8.0f;
    song.seed = win ? 7u : 8u;
    Part lead{Wave::Square, 0.12f, 0.5f, 0.005f, 0.25f, 0.0f, 0.015f, 6.0f};
    Part bass{Wave::Triangle, 0.18f, 0.5f, 0.005f, 0.3f};
    const int root = win ? 72 : 64;
    const std::vector<std::pair<float, int>> line = win ? std::vector<std::pair<float, int>>{{0, 0}, {0.5f, 4}, {1, 7}, {1.5f, 12}, {2.5f, 7}, {3, 12}}
                                                        : std::vector<std::pair<float, int>>{{0, 7}, {1, 6}, {2, 5}, {3, 0}};
    for (size_t i = 0; i < line.size(); ++i) {
        // Each note lasts until the next begins and the last until beat 6, leaving two beats for
        // the sound to die away.
        const float end = i + 1 < line.size() ? line[i + 1].first : 6.0f;
        lead.notes.push_back({line[i].first, end - line[i].first, root + line[i].second, 1.0f});
    }
    // Under a win the bass stays on 48; under a loss it steps from 40 down to 39 after the first
    // note.
    for (float b : {0.0f, 2.0f, 4.0f}) bass.notes.push_back({b, 1.8f, root - 24 + (win ? 0 : (b > 1.0f ? -1 : 0)), 1.0f});
    song.parts = {lead, bass};
    return song;
}

std::optional<Song> NamedSong(std::string_view name) {
    // Hashing the name gives each composed song its own lead line, even where two styles are
    // alike.
    const uint32_t seed = Hash(name);
    if (name == sound_names::MUSIC_MENU1) return Compose({96.0f, 57, {0, 5, 2, 6}, false, false, true}, seed);
    if (name == sound_names::MUSIC_MENU2) return Compose({90.0f, 60, {0, 3, 5, 4}, true, false, true, 8, Wave::Triangle, Wave::Triangle}, seed);
    if (name == sound_names::MUSIC_GAMEPLAY1) return Compose({128.0f, 57, {0, 5, 6, 4}, false, true, true}, seed);
    if (name == sound_names::MUSIC_GAMEPLAY2) return Compose({136.0f, 52, {0, 6, 5, 6}, false, true, true}, seed);
    if (name == sound_names::MUSIC_GAMEPLAY3) return Compose({140.0f, 55, {0, 3, 6, 4}, false, true, true, 8, Wave::Square}, seed);
    if (name == sound_names::MUSIC_GAMEPLAY4) return Compose({124.0f, 50, {0, 2, 5, 4}, false, true, true}, seed);
    if (name == sound_names::MUSIC_VICTORY2) return Fanfare(true);
    if (name == sound_names::MUSIC_DEFEAT) return Fanfare(false);
    if (name == sound_names::MUSIC_BOSS_WORLD) return Compose({148.0f, 45, {0, 1, 0, 6}, false, true, true, 8, Wave::Square, Wave::Saw}, seed);
    if (name == sound_names::MUSIC_CLAN) return Compose({110.0f, 62, {0, 4, 5, 3}, true, true, false}, seed);
    if (name == sound_names::MUSIC_ARENA) return Compose({144.0f, 53, {0, 5, 3, 4}, false, true, true, 8, Wave::Saw, Wave::Square}, seed);
    return std::nullopt;
}

}  // namespace

// Built once, on the first call. It reads the manager's static lists, so no manager needs to exist
// yet.
const std::vector<std::string>& NamedSounds() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // A clip on two lists (the coin is an interface sound and an effect) is one sound.
        for (const auto* list : {&SoundManager::DefaultUiClipNames(), &SoundManager::DefaultFxClipNames(), &SoundManager::DefaultMusicClipNames()}) {
            for (const std::string& name : *list) {
                if (std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
            }
        }
        all.emplace_back("BombExplosion");  // the enemy bomb's own clip
        return all;
    }();
    return names;
}

float Recipe::seconds() const {
    // Adds up the envelope, counting negative stages as zero. Repeats and pitch changes happen
    // within that time and add nothing.
    if (effect) return std::max(effect->attack, 0.0f) + std::max(effect->sustain, 0.0f) + std::max(effect->decay, 0.0f);
    // The floor of 1 bpm avoids a division by zero.
    if (song) return song->beats * 60.0f / std::max(song->bpm, 1.0f);
    return 0.0f;
}

std::optional<Recipe> RecipeFor(std::string_view name) {
    // Exact names must come before families: "BulletThunder" has its own noise recipe, but its
    // "bullet" would otherwise make it a plain shot.
    if (auto e = NamedEffect(name)) return Recipe{e, std::nullopt};
    if (auto s = NamedSong(name)) return Recipe{std::nullopt, s};
    if (auto e = FamilyEffect(name)) return Recipe{e, std::nullopt};
    return std::nullopt;
}

engine::Pcm Make(std::string_view name, int rate) {
    const std::optional<Recipe> r = RecipeFor(name);
    if (r && r->song) return engine::synth::Render(*r->song, rate);
    if (r && r->effect) return engine::synth::Render(*r->effect, rate);
    // An unknown name still gets a sound, at a pitch between 600 and 1199 Hz fixed by its hash.
    Effect e = Blip(600.0f + static_cast<float>(Hash(name) % 600u), 0.1f);
    e.volume = 0.2f;
    return engine::synth::Render(e, rate);
}

void Install() {
    // Without an open output nothing is rendered or registered here, and the sound manager falls
    // back on its own placeholders.
    if (!engine::AudioOutput::isOpen()) return;
    engine::AudioOutput::SetSampleSource([](const engine::AudioClip& clip) {
        const std::optional<Recipe> known = RecipeFor(clip.name);
        // Names matched by family count as known, so the warning is kept for those that end in the
        // fallback blip.
        if (!known) engine::Log::Warning("No sound of our own for the clip " + clip.name + "; a short blip stands in");
        return std::make_shared<const engine::Pcm>(Make(clip.name, kSampleRate));
    });
    for (const std::string& name : NamedSounds()) {
        const std::optional<Recipe> r = RecipeFor(name);
        if (!r) continue;
        engine::PcmRef pcm;
        // Effects are rendered now, ahead of their first use. Songs, which run for many seconds,
        // are registered with their length but without samples.
        if (r->effect) pcm = std::make_shared<const engine::Pcm>(engine::synth::Render(*r->effect, kSampleRate));
        engine::AudioClips::Register("Sounds/" + name, engine::AudioClip{name, r->seconds(), pcm});
    }
}

}  // namespace sound_set
