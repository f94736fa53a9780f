#pragma once
// Music in two parts: a header clip played once, then a body clip looped on the same source.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
}

class MGMergedMusic : public engine::Component {
public:
    engine::AudioClipRef acHeader;
    engine::AudioClipRef acBody;
    engine::Ref<engine::AudioSource> aSrc;
    bool playOnEnabled = true;

    void Play();
    void Stop();

    void OnEnable() override;

private:
    engine::Routine PlayBody();
    engine::Coroutine body_;
};
