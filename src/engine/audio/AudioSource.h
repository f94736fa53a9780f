#pragma once
// Plays a clip, silently: it keeps play state and time so that game code and tests can read
// them. Time runs in real (unscaled) seconds times |pitch|, as audio ignores the time scale; a
// non-looping source stops at the clip's end, a looping one wraps. One-shots overlap the main
// clip and each other; every one started is recorded for tests.
//
// playOnAwake plays each time the source becomes enabled on an active object; disabling stops it.
//
// With the audio output open, what a source plays is also heard: its clip and one-shots each
// get a voice that follows the source's volume, mixer group, pause and the listener.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

struct OneShotRecord {
    AudioClipRef clip;
    float volumeScale = 1.0f;
    int frame = 0;  // Time::frameCount() when started
};

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioMixerGroupRef outputAudioMixerGroup;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // clamped to [-3, 3]
    // Seconds into the clip; setting clamps to the clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    // True from Play (also during a PlayDelayed wait) until Stop, Pause or the end of a
    // non-looping clip.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }

    // Starts the clip from the beginning (no clip: nothing happens).
    void Play();
    void PlayDelayed(float delaySeconds);
    void Pause();
    void UnPause();
    void Stop();
    // A null clip is logged and ignored.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

    // The most recent one-shots, oldest first (the last kOneShotHistory of them).
    static constexpr size_t kOneShotHistory = 256;
    const std::vector<OneShotRecord>& oneShots() const { return oneShots_; }
    int oneShotCount() const { return oneShotTotal_; }
    void ClearOneShotRecord() { oneShots_.clear(); }
    // One-shots still sounding.
    int activeOneShotCount() const { return static_cast<int>(activeOneShots_.size()); }
    int playCount() const { return playCount_; }

    // What a listener would hear of the main clip: 0 when muted, else volume x mixer group
    // level x listener volume.
    float effectiveVolume() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // Moves play time on by `seconds` of real time, as a frame does.
    void Advance(float seconds);

private:
    // Starts, follows or ends the voices of what plays now.
    void SyncVoices();
    void StopVoices();

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    double time_ = 0.0;
    double delay_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    int oneShotTotal_ = 0;
    std::vector<OneShotRecord> oneShots_;
    std::vector<double> activeOneShots_;  // seconds left of each
    uint64_t voice_ = 0;                                  // the main clip's, when heard
    std::vector<std::pair<uint64_t, float>> oneShotVoices_;  // voice and volume scale
};

}  // namespace engine
