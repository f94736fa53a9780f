#pragma once
// The small screen helpers every clan screen uses: localised texts, "N0" numbers, the trusted
// clock, the click sound and null-tolerant setters of the widgets a screen may lack.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"

namespace clan_ui {

inline std::string Localize(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
inline std::string N0(int64_t value) { return GoldInapp::FormatBalance(value); }
inline DateTime TrustedNow() { return TimeFromToGoogle::Instance()->TimeGoogle(); }
inline void Click() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySoundUI(GAMESTATE::SOUND_CLICK);
}
inline void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
inline void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace clan_ui
