#pragma once
// The older per-object player of a few scene objects (click sound objects, some music). It
// follows the switches of Context, where non-zero means on, as the stored "Sound" and "Music"
// do.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class SoundFollow : public engine::Component {
public:
    static inline bool isMusic = false;
    static inline bool isSound = false;
    static void ResetStatics() { isMusic = isSound = {}; }
    bool checkMusic = false;   // this object's music is playing
    bool checkMusic2 = false;  // it is paused
    bool musicNotSound = false;
    bool playOnAwake = false;
    bool randomMusic = false;
    std::vector<engine::AudioClipRef> clips;
    engine::Ref<engine::AudioSource> mAudioSource;

    void PlaySound();
    void StopSound();

    // The scene's click: a top-level object named "SoundClick" whose source plays the interface
    // click, found by name by the screens that sound their clicks through it. One per scene.
    static constexpr const char* kClickObject = "SoundClick";
    static SoundFollow* AddClickSound();

    void Awake() override;
    void Start() override;
    void Update() override;
};

