#pragma once
// Plays the interface sounds, effects and music of the game by clip name (the GAMESTATE sound
// constants). The stored switches "Sound" and "Music" (1 on, 0 off, 1 when absent) mute effects
// and music through the sources' volumes and the mixer's "SFX_Volume" / "BGM_Volume".
// Lives for the whole run.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "framework/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
public:
    // Found as every Singleton is, but read at every volley of a round: while no placed manager
    // exists the stand-in answers without a walk of the world (see framework/StandInCount.h).
    static SoundManager* Instance();
    static SoundManager* Existing();
    SoundManager();

    static inline float MAX_VOLUME = 0.4f;
    static inline engine::Ref<SoundManager> instance;

    std::shared_ptr<engine::AudioMixer> mixer;
    engine::AudioMixerGroupRef mixerGroupSFX;
    engine::AudioMixerGroupRef mixerGroupBGM;
    std::vector<engine::AudioClipRef> listSoundUI;
    std::vector<engine::AudioClipRef> listSoundFx;
    std::vector<engine::AudioClipRef> listMusic;
    engine::Ref<engine::AudioSource> fxSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> uiSource;
    bool isPlayingMenu = false;
    int maxOneShots = 3;

    void PlaySoundUI(const std::string& clipName, bool isLoop = false);
    void StopSoundUI();
    void PlaySoundFx(const std::string& clipName);
    void PlaySoundFx(const engine::AudioClipRef& clip);
    void StopSoundFx();
    void PlayMusic(const std::string& clipName, bool isLoop = true);
    void PlayMenuMusicBg();
    void StopMusic();
    void StopAllSound();

    static int GetSoundPref();
    void SetSoundPref(int value);
    static int GetMusicPref();
    void SetMusicPref(int value);

    // How many times `clip` was started as a one-shot in the current frame.
    int OneShotCountThisFrame(const engine::AudioClip* clip) const;

    // The clip names of each list, used when the scene gives the manager no clips: the clips are
    // then taken from the clip registry under "Sounds/<name>" (placeholders are registered for
    // names nobody registered).
    static const std::vector<std::string>& DefaultUiClipNames();
    static const std::vector<std::string>& DefaultFxClipNames();
    static const std::vector<std::string>& DefaultMusicClipNames();

    void Awake() override;

private:
    void PlayOneShot(const engine::AudioClipRef& clip);
    void EnsureSetUp();
    void SetMixerFloat(const char* param, float db);

    // Per-frame start counts; the list keeps its capacity, so steady frames allocate nothing.
    std::vector<std::pair<const engine::AudioClip*, int>> oneShotCount_;
    int countFrame_ = -1;
};
