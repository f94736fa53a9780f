/*
 * Builds the plain controls of the developer panel in code, without templates. Element creates and
 * places an object, and the other builders add a background, the control's component and its child
 * parts on top of that. Nothing is kept between calls: each builder returns a plain pointer to the
 * new component, and callers attach their own handlers and values.
 */
#include "tools/DevPanelUi.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

namespace dev_ui {

namespace {
// The shared background of buttons, sliders, toggles and dropdowns; input fields use a darker one
// of their own.
constexpr engine::Color kControl{0.25f, 0.25f, 0.3f, 1.0f};

// The text inside a control, as a child centred on it. It takes no raycasts, so a press on the
// words reaches the control behind them. It is left-aligned, as Label makes it, unless the caller
// changes that.
engine::Text* Caption(engine::GameObject* owner, engine::Vector2 size, const std::string& text) {
    auto* t = Label("Text", owner->transform(), {0, 0}, size, text);
    t->SetRaycastTarget(false);
    return t;
}
}  // namespace

// Every builder here gets its object from this one, so a change to how it places things moves all
// of them.
engine::GameObject* Element(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size) {
    auto* g = engine::GameObject::Create(name, parent);
    screenkit::Place(g, centre, size);
    return g;
}

engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                    const std::string& text) {
    auto* t = Element(name, parent, centre, size)->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(30);
    t->SetAlignment(engine::TextAnchor::MiddleLeft);
    t->SetColor(engine::Color::white());
    t->SetRaycastTarget(false);
    return t;
}

engine::Button* Button(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       const std::string& caption) {
    auto* g = Element(name, parent, centre, size);
    g->AddComponent<engine::Image>()->SetColor(kControl);
    auto* b = g->AddComponent<engine::Button>();
    // Button captions are the only ones centred; the alignment set by Label is replaced here.
    Caption(g, size, caption)->SetAlignment(engine::TextAnchor::MiddleCenter);
    return b;
}

engine::Slider* Slider(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       float min, float max, bool wholeNumbers) {
    auto* g = Element(name, parent, centre, size);
    g->AddComponent<engine::Image>()->SetColor(kControl);
    auto* s = g->AddComponent<engine::Slider>();
    s->SetMinValue(min);
    s->SetMaxValue(max);
    s->SetWholeNumbers(wholeNumbers);
    // The fill bar is a child created at the slider's full size and then handed to the slider as
    // its fill rect. No handle is made.
    auto* fill = Element("Fill", g->transform(), {0, 0}, size);
    fill->AddComponent<engine::Image>()->SetColor({0.3f, 0.6f, 0.9f, 1.0f});
    s->SetFillRect(engine::RectTransform::Of(fill));
    return s;
}

engine::Toggle* Toggle(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                       const std::string& caption) {
    auto* g = Element(name, parent, centre, size);
    g->AddComponent<engine::Image>()->SetColor(kControl);
    auto* t = g->AddComponent<engine::Toggle>();
    // The mark sits in the middle of a square at the left end, as wide as the control is high. For
    // a size of 300 by 50 its centre is at x = -150 + 25 = -125 and its side is 30, leaving a
    // margin of 10 around it.
    auto* mark = Element("Checkmark", g->transform(), {-size.x * 0.5f + size.y * 0.5f, 0}, {size.y * 0.6f, size.y * 0.6f});
    auto* img = mark->AddComponent<engine::Image>();
    img->SetColor({0.3f, 0.9f, 0.4f, 1.0f});
    // The toggle gets the mark alone as its graphic, not the background, which was added as a
    // separate image.
    t->SetGraphic(img);
    Caption(g, {size.x - size.y, size.y}, caption);
    return t;
}

engine::InputField* Input(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size) {
    auto* g = Element(name, parent, centre, size);
    g->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    auto* f = g->AddComponent<engine::InputField>();
    // The field gets an empty caption as the text component it writes to, so its text has the same
    // look as the other captions.
    f->SetTextComponent(Caption(g, size, ""));
    return f;
}

engine::Dropdown* Dropdown(const char* name, engine::Transform* parent, engine::Vector2 centre, engine::Vector2 size,
                           const std::vector<std::string>& options) {
    auto* g = Element(name, parent, centre, size);
    g->AddComponent<engine::Image>()->SetColor(kControl);
    auto* d = g->AddComponent<engine::Dropdown>();
    d->SetCaptionText(Caption(g, size, ""));
    d->AddOptions(options);
    // Comes last because it needs both the caption text and the options in place; until then the
    // caption is empty.
    d->RefreshShownValue();
    return d;
}

}  // namespace dev_ui
