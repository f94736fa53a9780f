#include "round/RoundScreens.h"

#include "engine/Prefs.h"
#include "framework/SceneComponents.h"
#include "framework/WaitScene.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"

void UIGameplay::PlayMusicBackground() {
    static const std::string* const tracks[] = {&GAMESTATE::MUSIC_GAMEPLAY1, &GAMESTATE::MUSIC_GAMEPLAY2,
                                                &GAMESTATE::MUSIC_GAMEPLAY3, &GAMESTATE::MUSIC_GAMEPLAY4};
    SoundManager::Instance()->PlayMusic(*tracks[musicChanges % 4], true);
    ++musicChanges;
}

void UIGameplay::ClickHome() { WaitScene::Instance()->LoadScene("Home"); }

void UIGameplay::LoadPvPHome(const PvPGameConfig& config) {
    if (config.pvpType == 7) {
        WaitScene::Instance()->LoadScene("ArenaHome");
    } else if (config.pvpType == 12) {
        WaitScene::Instance()->LoadScene("ClanTour");
    } else {
        WaitScene::Instance()->LoadScene("EndLessChose");
    }
}

void UIEndDroneSpecial::ClickHome() {
    if (UIGameplay::instance) UIGameplay::instance->ClickHome();
}

void UIEndSpecialMode::ClickHome() {
    if (UIGameplay::instance) UIGameplay::instance->ClickHome();
}

void ButtonController::Sound() {
    Context::soundSetting = Context::soundSetting == 0 ? 1 : 0;
    engine::Prefs::SetInt("Sound", Context::soundSetting);
}

void ButtonController::Music() {
    Context::musicSetting = Context::musicSetting == 0 ? 1 : 0;
    engine::Prefs::SetInt("Music", Context::musicSetting);
}
