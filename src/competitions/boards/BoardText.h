#pragma once
// Small helpers the board screens share: fields that may be missing from a template are set or
// shown only when present, and numbers take the boards' forms.
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "hangar/HangarUi.h"
#include "framework/screenkit/ScreenKit.h"

namespace boards {

// The game's web page, appended to shared texts.
inline constexpr const char* kGamePageUrl = "https://voidrush.example/play";

inline void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}
inline void Active(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}
template <class T>
void Active(const engine::Ref<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject()->SetActive(on);
}
// Thousands grouped with ",", no decimals.
inline std::string N0(long long value) { return screenkit::Thousands(value); }
// A number in its shortest plain form: 55, 55.5.
inline std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
// The first `count` characters of a name (UTF-8 aware, so a name never ends in half a letter).
inline std::string Cut(const std::string& name, size_t count) {
    size_t at = 0;
    for (size_t letters = 0; at < name.size() && letters < count; ++letters) {
        ++at;
        while (at < name.size() && (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80) ++at;
    }
    return name.substr(0, at);
}

}  // namespace boards
