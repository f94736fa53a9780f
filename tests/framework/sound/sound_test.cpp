/*
 * Checks the sound manager's decisions through the state of its sources and mixer, without
 * listening to any output: how often a clip may start, when music restarts and what the stored
 * switches mute. The manager reads those switches when it is created, so a case that needs a
 * certain launch state writes Prefs before its first Instance() call. The last case drives the
 * older per-object player through the static settings in Context instead.
 */
#include <string>

#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "framework/SceneComponents.h"
#include "framework/sound/SoundFollow.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "support/EngineTest.h"

namespace {

class SoundTest : public testsupport::EngineTest {
protected:
    float MixerDb(const char* param) {
        // Starts at 1, which is neither of the levels expected below (-80 and 0), so a parameter
        // the mixer does not know fails the comparison.
        float v = 1.0f;
        SoundManager::Instance()->mixer->GetFloat(param, v);
        return v;
    }
};

TEST_F(SoundTest, AnEffectStartsAtMostThreeTimesPerFrame) {
    SoundManager* s = SoundManager::Instance();
    for (int i = 0; i < 4; ++i) s->PlaySoundFx(GAMESTATE::SOUND_ENEMY_DIE);
    s->PlaySoundFx(GAMESTATE::SOUND_BOMB);
    // The count runs on over frames while the limit starts afresh: 3 of the 4 enemy sounds plus
    // the bomb make 4, and one more after the frame makes 5.
    EXPECT_EQ(s->fxSource->oneShotCount(), 4) << "three of one clip, one of another";
    StepFrames(1);
    s->PlaySoundFx(GAMESTATE::SOUND_ENEMY_DIE);
    EXPECT_EQ(s->fxSource->oneShotCount(), 5);
}

TEST_F(SoundTest, MenuMusicIsNotRestartedWhilePlaying) {
    SoundManager* s = SoundManager::Instance();
    s->PlayMenuMusicBg();
    s->PlayMenuMusicBg();
    EXPECT_EQ(s->musicSource->playCount(), 1);
    const std::string tune = s->musicSource->clip->name;
    // Either menu tune may be picked, so the case accepts both.
    EXPECT_TRUE(tune == GAMESTATE::MUSIC_MENU1 || tune == GAMESTATE::MUSIC_MENU2);
    s->PlayMusic(GAMESTATE::MUSIC_GAMEPLAY1, true);
    s->PlayMenuMusicBg();
    // One start for the menu, one for the gameplay tune and one for the menu again; the repeated
    // menu call added none.
    EXPECT_EQ(s->musicSource->playCount(), 3);
}

TEST_F(SoundTest, StoredSwitchesMuteAtLaunchUntilTurnedOn) {
    engine::Prefs::SetInt("Sound", 0);
    engine::Prefs::SetInt("Music", 0);
    SoundManager* s = SoundManager::Instance();
    EXPECT_EQ(s->uiSource->volume(), 0.0f);
    EXPECT_EQ(s->fxSource->volume(), 0.0f);
    EXPECT_EQ(s->musicSource->volume(), 0.0f);
    EXPECT_EQ(MixerDb("SFX_Volume"), -80.0f);
    EXPECT_EQ(MixerDb("BGM_Volume"), -80.0f);

    s->SetSoundPref(1);
    EXPECT_EQ(s->uiSource->volume(), 1.0f);
    EXPECT_EQ(MixerDb("SFX_Volume"), 0.0f);
    EXPECT_EQ(engine::Prefs::GetInt("Sound"), 1);
    // Turning the effects on must leave the music muted, since the two switches are separate.
    EXPECT_EQ(s->musicSource->volume(), 0.0f);
    s->SetMusicPref(1);
    EXPECT_EQ(MixerDb("BGM_Volume"), 0.0f);
}

TEST_F(SoundTest, AnInterfaceSoundLoopsUntilStoppedOrReplaced) {
    SoundManager* s = SoundManager::Instance();
    s->PlaySoundUI(GAMESTATE::SOUND_SPIN, true);
    StepSeconds(2.0f);
    EXPECT_TRUE(s->uiSource->isPlaying());
    // A one-shot interface sound takes over the same source, so it must also clear the loop flag
    // or the click would repeat.
    s->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    EXPECT_EQ(s->uiSource->clip->name, GAMESTATE::SOUND_CLICK);
    EXPECT_FALSE(s->uiSource->loop);
    s->PlaySoundUI(GAMESTATE::SOUND_SPIN, true);
    s->StopSoundUI();
    EXPECT_FALSE(s->uiSource->isPlaying());
    // An unknown name starts nothing and leaves the source idle.
    s->PlaySoundUI("no such clip");
    EXPECT_FALSE(s->uiSource->isPlaying());
}

// The older per-object player reads the same meaning as the stored switches: non-zero is on.
TEST_F(SoundTest, LegacyMusicObjectsFollowTheMusicSwitch) {
    auto* go = engine::GameObject::Create("Music");
    auto* source = go->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself, so the play count shows only what SoundFollow
    // starts.
    source->playOnAwake = false;
    source->clip = engine::AudioClips::Register("Test/Tune", {"Tune", 60.0f});
    auto* follow = go->AddComponent<SoundFollow>();
    follow->musicNotSound = true;

    Context::musicSetting = 1;
    StepFrames(2);
    EXPECT_TRUE(source->isPlaying());
    Context::musicSetting = 0;
    StepFrames(1);
    EXPECT_TRUE(source->isPaused());
    Context::musicSetting = 1;
    StepFrames(1);
    EXPECT_TRUE(source->isPlaying());

    Context::soundSetting = 0;
    follow->PlaySound();
    // Still the one start from above: pausing and resuming do not count as starts, and with the
    // sound setting off PlaySound adds none.
    EXPECT_EQ(source->playCount(), 1);
    // The setting is static, so it is turned on again for the cases that follow.
    Context::soundSetting = 1;
}

}  // namespace
