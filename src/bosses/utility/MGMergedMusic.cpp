/*
 * Plays the header clip once, then a coroutine waits out its length and loops the body on the same
 * source.
 */
#include "bosses/utility/MGMergedMusic.h"

#include "engine/audio/AudioSource.h"

void MGMergedMusic::Play() {
    engine::AudioSource* src = aSrc.get();
    if (!src) return;
    // A body routine left from an earlier Play would otherwise cut into the restarted header.
    StopCoroutine(body_);
    src->clip = acHeader;
    src->loop = false;
    src->Play();
    if (gameObject()->activeInHierarchy()) body_ = StartCoroutine(PlayBody());
}

engine::Routine MGMergedMusic::PlayBody() {
    co_await engine::WaitForSeconds{acHeader ? acHeader->length : 0.0f};
    engine::AudioSource* src = aSrc.get();
    if (!src) co_return;
    src->clip = acBody;
    src->loop = true;
    src->Play();
}

void MGMergedMusic::Stop() {
    StopCoroutine(body_);
    body_ = {};
    if (engine::AudioSource* src = aSrc.get()) src->Stop();
}

void MGMergedMusic::OnEnable() {
    if (playOnEnabled) Play();
}
