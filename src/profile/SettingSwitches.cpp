/*
 * Flips each switch in its stored setting, copying sound and music to Context so that in-memory
 * readers agree with the store.
 */
#include "profile/SettingSwitches.h"

#include "framework/SceneComponents.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/sound/SoundManager.h"
#include "profile/ItemManager.h"
#include "profile/RewardDisplay.h"

namespace settings {

int ToggleSound() {
    // Any stored non-zero value counts as on, so a 2 becomes 0.
    const int next = SoundManager::GetSoundPref() != 0 ? 0 : 1;
    SoundManager::Instance()->SetSoundPref(next);
    Context::soundSetting = next;
    if (next == 1) PlayClickSound();
    return next;
}

int ToggleMusic() {
    PlayClickSound();
    const int current = SoundManager::GetMusicPref();
    // Without this return, a stored 2 would fall into the flip below and become 1.
    if (current != 0 && current != 1) return current;
    const int next = current == 1 ? 0 : 1;
    SoundManager::Instance()->SetMusicPref(next);
    Context::musicSetting = next;
    return next;
}

int ToggleVibrate() {
    PlayClickSound();
    if (ItemManager::GetVibrate() != 0) {
        ItemManager::SetVibrate(0);
        return 0;
    }
    ItemManager::SetVibrate(1);
    reward_display::vibrate(1);
    return 1;
}

}  // namespace settings
