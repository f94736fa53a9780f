/*
 * Keeps a play clock for the main clip and its one-shots, and mirrors it into output voices when
 * the output is open. The clock is the authority for the main clip: Advance moves it from the
 * clip's length alone, so play state is the same with or without sound. Calls that change play
 * state end in SyncVoices, which compares what should sound with the voice held and starts,
 * updates or stops it. Update advances first and syncs after, so a clip that ended or a delay that
 * ran out takes effect in the same frame.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // NaN is ignored, since clamp would let it through.
    if (volume == volume) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    if (pitch == pitch) pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioSource::SetTime(float seconds) {
    float len = clip ? clip->length : 0.0f;
    if (seconds == seconds) time_ = std::clamp(seconds, 0.0f, len);
}

void AudioSource::Awake() {
    oneShots_.reserve(kOneShotHistory);
    activeOneShots_.reserve(16);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Stop ends only the main clip, so the one-shots are ended separately here.
    activeOneShots_.clear();
    StopVoices();
}

void AudioSource::OnDestroy() { StopVoices(); }

void AudioSource::StopVoices() {
    AudioOutput::Stop(voice_);
    voice_ = 0;
    for (const auto& [voice, scale] : oneShotVoices_) AudioOutput::Stop(voice);
    oneShotVoices_.clear();
}

void AudioSource::SyncVoices() {
    if (!AudioOutput::isOpen()) return;
    const bool held = paused_ || AudioListener::pause();
    const float gain = effectiveVolume();
    const bool wanted = playing_ && clip && delay_ <= Time::kWaitSlack;
    if (!wanted) {
        AudioOutput::Stop(voice_);
        voice_ = 0;
    } else if (voice_ == 0) {
        // Starts at the current play time, so a voice that begins late, after a delay or once the
        // output opens, joins at the right place.
        voice_ = AudioOutput::Start(*clip, loop, gain, pitch_, static_cast<float>(time_));
        // Start has no paused option, so a held voice is paused straight after.
        if (held) AudioOutput::Set(voice_, gain, true, pitch_);
    } else {
        AudioOutput::Set(voice_, gain, held, pitch_);
    }
    size_t kept = 0;
    for (auto& entry : oneShotVoices_) {
        // Ended voices are dropped by moving the live ones to the front, in order.
        if (!AudioOutput::IsSounding(entry.first)) continue;
        // Only the listener's pause holds one-shots; pausing the source leaves them running.
        AudioOutput::Set(entry.first, gain * entry.second, AudioListener::pause(), pitch_);
        oneShotVoices_[kept++] = entry;
    }
    oneShotVoices_.resize(kept);
}

void AudioSource::Play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    delay_ = 0.0;
    ++playCount_;
    // From the start again: a voice already sounding gives way to a new one.
    AudioOutput::Stop(voice_);
    // With no voice held, SyncVoices starts a new one instead of updating the old.
    voice_ = 0;
    SyncVoices();
}

void AudioSource::PlayDelayed(float delaySeconds) {
    Play();
    if (playing_) delay_ = std::max(0.0f, delaySeconds);
    SyncVoices();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
    SyncVoices();
}

void AudioSource::UnPause() {
    paused_ = false;
    SyncVoices();
}

void AudioSource::Stop() {
    playing_ = paused_ = false;
    time_ = delay_ = 0.0;
    SyncVoices();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Error("PlayOneShot was called with a null AudioClip on '" + name() + "'");
        return;
    }
    if (oneShots_.size() >= kOneShotHistory) oneShots_.erase(oneShots_.begin());
    oneShots_.push_back({oneShot, volumeScale, Time::frameCount()});
    ++oneShotTotal_;
    // A clip without length is recorded and counted in the total, but never as active.
    if (oneShot->length > 0.0f) activeOneShots_.push_back(oneShot->length);
    // A one-shot started while its volume is off is never heard: it gets no voice.
    if (const float gain = effectiveVolume() * volumeScale; AudioOutput::isOpen() && gain > 0.0f) {
        if (AudioOutput::VoiceId v = AudioOutput::Start(*oneShot, false, gain, pitch_)) {
            oneShotVoices_.emplace_back(v, volumeScale);
        }
    }
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    float group = outputAudioMixerGroup ? outputAudioMixerGroup->linearVolume() : 1.0f;
    return volume_ * group * AudioListener::volume();
}

void AudioSource::Update() {
    Advance(Time::unscaledDeltaTime());
    SyncVoices();
}

void AudioSource::Advance(float seconds) {
    // The negated test also turns away NaN.
    if (AudioListener::pause() || !(seconds > 0.0f)) return;
    const double rate = std::fabs(static_cast<double>(pitch_));
    const double step = seconds * rate;

    size_t kept = 0;
    // Runs before the main clip's checks, so one-shots count down even while the source is stopped
    // or paused.
    for (double left : activeOneShots_) {
        left -= step;
        if (left > Time::kWaitSlack) activeOneShots_[kept++] = left;
    }
    activeOneShots_.resize(kept);

    if (!playing_ || paused_ || !clip) return;
    double run = seconds;
    if (delay_ > 0.0) {
        // The delay passes in real seconds, without pitch, and the rest of the frame goes to the
        // clip: a delay of 0.1 in a 0.25 s frame leaves 0.15, which at pitch 2 moves the clip 0.3
        // s.
        double wait = std::min(delay_, run);
        delay_ -= wait;
        run -= wait;
        if (delay_ > Time::kWaitSlack) return;
        delay_ = 0.0;
    }
    const double len = clip->length;
    time_ += run * rate;
    if (time_ + Time::kWaitSlack < len) return;
    if (loop && len > 0.0) {
        // Several laps in one step are fine: 2.3 s in a 1 s clip gives 0.3.
        time_ = std::fmod(time_, len);
        // A time within the slack of the end counts as the end, so it wraps to the start.
        if (time_ > len - Time::kWaitSlack) time_ = 0.0;
    } else {
        // Also reached by a looping clip of length 0, for which fmod has no answer.
        playing_ = false;
        time_ = 0.0;
    }
}

}  // namespace engine
