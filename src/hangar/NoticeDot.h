#pragma once
// A button's notice dot: a small red light near its top-right corner (held there by the corner,
// whatever size the button is laid out at), hidden until its notice says there is something to
// take. `inset` moves it in from the corner, towards the middle.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupTemplates.h"

namespace hangar_ui {

inline engine::GameObject* AddNoticeDot(engine::GameObject& button, const std::string& name, engine::Vector2 inset = {24, 24}) {
    constexpr float kSize = 36.0f;
    engine::Image* dot = VASKPlugins::AddImage(button, name, {kSize, kSize});
    dot->SetSprite("StatusLight");
    dot->SetColor({1.0f, 0.25f, 0.3f, 1.0f});
    dot->SetRaycastTarget(false);
    auto* rect = engine::RectTransform::Of(dot->gameObject());
    rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({kSize, kSize});
    rect->SetAnchoredPosition({-inset.x, -inset.y});
    dot->gameObject()->SetActive(false);
    return dot->gameObject();
}

}  // namespace hangar_ui
