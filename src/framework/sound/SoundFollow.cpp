/*
 * Drives one audio source as either a click sound or background music. Awake caches the source,
 * Start may pick a random clip and play it, and Update keeps music in step with the music setting.
 */
#include "framework/sound/SoundFollow.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "framework/SceneComponents.h"
#include "framework/sound/SoundNames.h"

// An object that already carries the component is reused, so repeated calls share one click
// player.
SoundFollow* SoundFollow::AddClickSound() {
    if (engine::GameObject* placed = engine::GameObject::Find(kClickObject)) {
        if (auto* existing = placed->GetComponent<SoundFollow>()) return existing;
    }
    engine::GameObject* host = engine::GameObject::Create(kClickObject);
    // Added before SoundFollow, whose Awake looks for the source on the same object.
    auto* source = host->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    const std::string path = "Sounds/" + sound_names::SOUND_CLICK;
    source->clip = engine::AudioClips::TryLoad(path);
    // Without a loadable file a clip is registered under the same path, so the source still has
    // one.
    if (!source->clip) source->clip = engine::AudioClips::Register(path, engine::AudioClip{sound_names::SOUND_CLICK, 0.3f});
    return host->AddComponent<SoundFollow>();
}

void SoundFollow::Awake() { mAudioSource = GetComponent<engine::AudioSource>(); }

void SoundFollow::Start() {
    isMusic = Context::musicSetting != 0;
    isSound = Context::soundSetting != 0;
    engine::AudioSource* source = mAudioSource.get();
    if (randomMusic && source && !clips.empty()) {
        source->clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
    }
    if (playOnAwake) PlaySound();
}

void SoundFollow::PlaySound() {
    engine::AudioSource* source = mAudioSource.get();
    // The setting is read at each call rather than from isSound, so a change counts from the next
    // play.
    if (source && Context::soundSetting != 0) source->Play();
}

void SoundFollow::StopSound() {
    if (engine::AudioSource* source = mAudioSource.get()) source->Stop();
}

void SoundFollow::Update() {
    if (!musicNotSound) return;
    engine::AudioSource* source = mAudioSource.get();
    if (!source) return;
    if (Context::musicSetting == 0) {
        if (!source->isPaused()) source->Pause();
        checkMusic = false;
        checkMusic2 = true;
    } else {
        // Paused music resumes where it stopped; music that has ended starts again, which keeps it
        // going while the setting is on.
        if (source->isPaused()) {
            source->UnPause();
        } else if (!source->isPlaying()) {
            source->Play();
        }
        checkMusic = true;
        checkMusic2 = false;
    }
}
