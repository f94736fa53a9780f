/*
 * Plays clips by name through three audio sources: one for interface sounds, one for effects and
 * one for music. Awake fills whatever the scene left empty (sources, mixer, clip lists), and the
 * play methods then search those lists; with an empty source slot they do nothing. Effects overlap
 * as one-shots under a per-frame limit, while interface sounds and music replace the clip held by
 * their source. The stored switches are read once in Awake and afterwards changed through the
 * setters, which move source volume and mixer level together.
 */
#include "framework/sound/SoundManager.h"

#include "framework/StandInCount.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/sound/SoundNames.h"
#include "framework/StoredKeys.h"

namespace {

constexpr float kOnDb = 0.0f;
// A drop of 80 dB is a factor of 0.0001 in amplitude, in effect silence, while 0 dB leaves the
// level unchanged.
constexpr float kOffDb = -80.0f;

// Returns one clip per name, in the order given. A clip already registered under "Sounds/<name>"
// is preferred, so sounds registered before the manager wakes are the ones it plays.
std::vector<engine::AudioClipRef> LoadClips(const std::vector<std::string>& names, float placeholderLength) {
    std::vector<engine::AudioClipRef> out;
    for (const auto& name : names) {
        const std::string path = "Sounds/" + name;
        engine::AudioClipRef clip = engine::AudioClips::TryLoad(path);
        // The placeholder carries only a name and a length, so a lookup by name still finds an
        // entry and the lists stay complete.
        if (!clip) clip = engine::AudioClips::Register(path, engine::AudioClip{name, placeholderLength});
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace

const std::vector<std::string>& SoundManager::DefaultUiClipNames() {
    static const std::vector<std::string> names = {
        sound_names::SOUND_CLICK,          sound_names::SOUND_CLICK_GETCOINDAILY, sound_names::SOUND_SHIPSWITCH,
        sound_names::SOUND_DAILY_START,    sound_names::SOUND_DAILY_SUCCESS,      sound_names::SOUND_DAILYTASK_START,
        sound_names::SOUND_DAILYTASK_SUCCESS, sound_names::SOUND_COIN,            sound_names::SOUND_SPIN,
    };
    return names;
}

const std::vector<std::string>& SoundManager::DefaultFxClipNames() {
    static const std::vector<std::string> names = {
        sound_names::SOUND_ENEMY_DIE, sound_names::SOUND_STONE_EXPLOSE, sound_names::SOUND_EXPLOSE1,
        sound_names::SOUND_BOMB,      sound_names::SOUND_BULLET10,      sound_names::SOUND_TRANSFORM10,
        sound_names::SOUND_BOSS_WORLD, sound_names::SOUND_MINI_4,       sound_names::SOUND_MINI_5,
        sound_names::SOUND_MINI_3,    sound_names::SOUND_MINI_FLY,      sound_names::SOUND_MINI_1_2,
        sound_names::SOUND_MINI_7,    sound_names::SOUND_TELEPORT,      sound_names::SOUND_BROKEN_GUN,
        sound_names::SOUND_DANGER,
        // Pickups play the coin through the effects, during play, so the effects carry it too.
        sound_names::SOUND_COIN,
    };
    return names;
}

const std::vector<std::string>& SoundManager::DefaultMusicClipNames() {
    static const std::vector<std::string> names = {
        sound_names::MUSIC_MENU1,     sound_names::MUSIC_MENU2,     sound_names::MUSIC_GAMEPLAY1,
        sound_names::MUSIC_GAMEPLAY2, sound_names::MUSIC_GAMEPLAY3, sound_names::MUSIC_GAMEPLAY4,
        sound_names::MUSIC_VICTORY2,  sound_names::MUSIC_DEFEAT,    sound_names::MUSIC_BOSS_WORLD,
        sound_names::MUSIC_CLAN,      sound_names::MUSIC_ARENA,
    };
    return names;
}

// Safe to repeat: a source, mixer or list that is already there is kept, so clips set in the scene
// win over the defaults. Each list is filled only when wholly empty; a partly filled one is not
// topped up.
void SoundManager::EnsureSetUp() {
    auto addSource = [this](engine::Ref<engine::AudioSource>& slot) {
        if (slot) return;
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        // Turned off so that a source made here stays silent until a play method gives it a clip.
        s->playOnAwake = false;
        slot = s;
    };
    addSource(fxSource);
    addSource(musicSource);
    addSource(uiSource);
    if (!mixer) {
        mixer = engine::AudioMixer::Create("Mixer");
        mixer->AddGroup("SFX");
        mixer->AddGroup("BGM");
        mixer->ExposeParameter("SFX_Volume", 0.0f, "SFX");
        mixer->ExposeParameter("BGM_Volume", 0.0f, "BGM");
    }
    if (listSoundUI.empty()) listSoundUI = LoadClips(DefaultUiClipNames(), 0.3f);
    if (listSoundFx.empty()) listSoundFx = LoadClips(DefaultFxClipNames(), 0.5f);
    if (listMusic.empty()) listMusic = LoadClips(DefaultMusicClipNames(), 120.0f);
}

namespace {
// Raised by every run of the constructor below. Existing passes it to StandInHolds, which decides
// whether the cached manager may still be returned without a search.
singleton_detail::BuiltCount built;
}  // namespace

SoundManager::SoundManager() { ++built.built; }

SoundManager* SoundManager::Existing() {
    // The base also lets go of a manager whose object was switched off.
    if (SoundManager* cached = _instance.get();
        cached && cached->gameObject()->activeInHierarchy() && singleton_detail::StandInHolds(cached, built)) {
        return cached;
    }
    // The slow path, taken when nothing is cached, the cached object is inactive, or the count no
    // longer vouches for it.
    return Singleton<SoundManager>::Existing();
}

SoundManager* SoundManager::Instance() {
    if (SoundManager* found = Existing()) return found;
    return Singleton<SoundManager>::Instance();
}

void SoundManager::Awake() {
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Must come before the lines below, which use the mixer and all three sources without checking
    // them.
    EnsureSetUp();
    auto sfx = mixer->FindMatchingGroups("SFX");
    auto bgm = mixer->FindMatchingGroups("BGM");
    // A mixer supplied by the scene may lack a group of this name; the field is then null and the
    // sources get no group from here.
    mixerGroupSFX = sfx.empty() ? nullptr : sfx.front();
    mixerGroupBGM = bgm.empty() ? nullptr : bgm.front();
    if (!fxSource->outputAudioMixerGroup) fxSource->outputAudioMixerGroup = mixerGroupSFX;
    if (!uiSource->outputAudioMixerGroup) uiSource->outputAudioMixerGroup = mixerGroupSFX;
    if (!musicSource->outputAudioMixerGroup) musicSource->outputAudioMixerGroup = mixerGroupBGM;

    // Only the off state is applied. With the switch on or absent, the volumes set in the scene
    // stay as they are.
    if (engine::Prefs::GetInt(stored_keys::SOUND, 1) == 0) {
        fxSource->SetVolume(0.0f);
        uiSource->SetVolume(0.0f);
        SetMixerFloat("SFX_Volume", kOffDb);
    }
    if (engine::Prefs::GetInt(stored_keys::MUSIC, 1) == 0) {
        musicSource->SetVolume(0.0f);
        SetMixerFloat("BGM_Volume", kOffDb);
    }
}

void SoundManager::SetMixerFloat(const char* param, float db) {
    if (mixer) mixer->SetFloat(param, db);
}

int SoundManager::GetSoundPref() { return engine::Prefs::GetInt(stored_keys::SOUND, 1); }
int SoundManager::GetMusicPref() { return engine::Prefs::GetInt(stored_keys::MUSIC, 1); }

void SoundManager::SetSoundPref(int value) {
    engine::Prefs::SetInt(stored_keys::SOUND, value);
    // Any non-zero value counts as on and sets the sources to full volume, whatever volume they
    // had before.
    const float v = value != 0 ? 1.0f : 0.0f;
    if (fxSource) fxSource->SetVolume(v);
    if (uiSource) uiSource->SetVolume(v);
    SetMixerFloat("SFX_Volume", value != 0 ? kOnDb : kOffDb);
}

void SoundManager::SetMusicPref(int value) {
    engine::Prefs::SetInt(stored_keys::MUSIC, value);
    if (musicSource) musicSource->SetVolume(value != 0 ? 1.0f : 0.0f);
    SetMixerFloat("BGM_Volume", value != 0 ? kOnDb : kOffDb);
    engine::Prefs::Save();
}

void SoundManager::PlaySoundUI(const std::string& clipName, bool isLoop) {
    engine::AudioSource* source = uiSource.get();
    if (!source) return;
    for (const auto& clip : listSoundUI) {
        // The loop runs on after a match, so if two entries share the name the later one stays on
        // the source. An unknown name leaves the current sound playing.
        if (!clip || clip->name != clipName) continue;
        source->clip = clip;
        source->loop = isLoop;
        source->Play();
    }
}

void SoundManager::StopSoundUI() {
    if (engine::AudioSource* s = uiSource.get()) {
        s->loop = false;
        s->Stop();
    }
}

void SoundManager::PlaySoundFx(const std::string& clipName) {
    for (const auto& clip : listSoundFx) {
        if (clip && clip->name == clipName) PlayOneShot(clip);
    }
}

void SoundManager::PlaySoundFx(const engine::AudioClipRef& clip) {
    if (clip) PlayOneShot(clip);
}

int SoundManager::OneShotCountThisFrame(const engine::AudioClip* clip) const {
    // The counts are cleared by the next effect, not by the change of frame, so counts left from
    // an earlier frame are reported as 0.
    if (countFrame_ != engine::Time::frameCount()) return 0;
    for (const auto& [c, n] : oneShotCount_) {
        if (c == clip) return n;
    }
    return 0;
}

// Limits how often one clip starts within a frame. With maxOneShots at 3, ten enemies dying in one
// frame start the same clip three times and the other seven calls return silently; other clips
// have their own counts.
void SoundManager::PlayOneShot(const engine::AudioClipRef& clip) {
    engine::AudioSource* source = fxSource.get();
    if (!source) return;
    // The counts belong to one frame: a new frame starts them again.
    if (countFrame_ != engine::Time::frameCount()) {
        oneShotCount_.clear();
        countFrame_ = engine::Time::frameCount();
    }
    for (auto& [c, n] : oneShotCount_) {
        // Clips are told apart by address, not by name. The stored pointer is only compared, never
        // followed.
        if (c != clip.get()) continue;
        if (n >= maxOneShots) return;
        source->PlayOneShot(clip);
        ++n;
        return;
    }
    source->PlayOneShot(clip);
    oneShotCount_.emplace_back(clip.get(), 1);
}

void SoundManager::StopSoundFx() {
    if (engine::AudioSource* s = fxSource.get()) {
        s->loop = false;
        s->Stop();
    }
}

void SoundManager::PlayMusic(const std::string& clipName, bool isLoop) {
    // Done before the source is checked, so the flag drops even when nothing can be played. The
    // two menu tunes leave it alone, because PlayMenuMusicBg sets it itself.
    if (clipName != sound_names::MUSIC_MENU1 && clipName != sound_names::MUSIC_MENU2) isPlayingMenu = false;
    engine::AudioSource* source = musicSource.get();
    if (!source) return;
    for (const auto& clip : listMusic) {
        if (!clip || clip->name != clipName) continue;
        source->clip = clip;
        source->loop = isLoop;
        source->Play();
    }
}

void SoundManager::PlayMenuMusicBg() {
    // Lets every menu screen ask for music on opening without restarting the tune or drawing
    // another one.
    if (isPlayingMenu) return;
    const int pick = engine::Random::Range(0, 2);
    PlayMusic(pick == 0 ? sound_names::MUSIC_MENU1 : sound_names::MUSIC_MENU2, true);
    // Set after PlayMusic, so that the next request returns early until some other music is asked
    // for.
    isPlayingMenu = true;
}

void SoundManager::StopMusic() {
    if (engine::AudioSource* s = musicSource.get()) s->Stop();
}

void SoundManager::StopAllSound() {
    if (engine::AudioSource* s = fxSource.get()) s->Stop();
    if (engine::AudioSource* s = musicSource.get()) s->Stop();
    if (engine::AudioSource* s = uiSource.get()) s->Stop();
}
