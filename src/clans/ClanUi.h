#pragma once
// The small screen helpers every clan screen uses: the screen kit's texts and numbers, the trusted
// clock, the click sound and null-tolerant setters of the widgets a screen may lack.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"

namespace clan_ui {

using screenkit::Localize;
inline std::string N0(int64_t value) { return screenkit::Thousands(value); }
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

// The offers for what a payment lacks: the gold offer for `gold` short of the balance, or the
// crystal shortage with a yes that opens the shop's crystal page. Answers whether the player can
// pay both.
bool CanPayOrOffer(int gold, int crystals, bool shopOverlay);

// A popup laid over a screen: the screen behind it dimmed and out of reach of touches, and the
// popup's own panel under its content, so only the popup's buttons answer while it is up.
// An overlay over the whole screen gets the dimming alone (`face` false).
inline void Backdrop(engine::GameObject& popup, bool face = true) {
    if (face) {
        engine::Image* panel = VASKPlugins::AddImage(popup, "Frame");
        auto* panelRect = engine::RectTransform::Of(panel->gameObject());
        panelRect->SetAnchors({0, 0}, {1, 1});
        panelRect->SetSizeDelta({0, 0});
        panel->transform()->SetAsFirstSibling();
    }
    engine::Image* dim = VASKPlugins::AddImage(popup, "Dim", {screenkit::kReferenceWidth * 2, screenkit::kReferenceHeight * 2});
    dim->SetColor({0, 0, 0, 0.6f});
    dim->transform()->SetAsFirstSibling();
}

// A list that scrolls up and down: its view `name` under `parent`, centred at `centre` with
// `size`, which shows only what lies inside it. Answers the view's content: the rows go under
// it, and FitRows lays them out once they are filled.
inline engine::GameObject* AddScrollList(engine::GameObject& parent, const std::string& name, engine::Vector2 centre,
                                         engine::Vector2 size) {
    engine::GameObject* view = VASKPlugins::AddUiChild(parent, name, size);
    screenkit::Place(view, centre, size);
    return screenkit::ScrollRows(*view, 1, 1.0f);
}

// The rows of a list's content that are shown, one under another from the top of the view
// (each its own height plus `gap` below the one before), the content as tall as they are, so a
// drag ends at the last one. A list newly filled starts at its top; one refitted after a row
// went (`keepPlace`) stays where the player had scrolled it, as far as its rows still reach.
// Each row keeps its own x and size.
inline void FitRows(engine::GameObject* content, bool keepPlace = false, float gap = 10.0f) {
    if (!content || !content->transform()->parent()) return;
    engine::Transform* rows = content->transform();
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < rows->childCount(); ++i) {
        if (engine::GameObject* row = rows->GetChild(i)->gameObject(); row->activeSelf()) shown.push_back(row);
    }
    const float pitch = shown.empty() ? 0.0f : engine::RectTransform::Of(shown.front())->sizeDelta().y + gap;
    const engine::Vector2 view = engine::RectTransform::Of(rows->parent()->gameObject())->sizeDelta();
    const float height = pitch * static_cast<float>(shown.size());
    const float top = 0.5f * (view.y - height);
    float at = top;
    if (keepPlace) {
        // How far the content is scrolled down past its top, kept inside what the rows leave.
        const float scrolled = engine::RectTransform::Of(content)->anchoredPosition().y - (0.5f * (view.y - engine::RectTransform::Of(content)->sizeDelta().y));
        at = top + std::clamp(scrolled, 0.0f, std::max(0.0f, height - view.y));
    }
    screenkit::Place(content, {0, at}, {view.x, height});
    for (size_t i = 0; i < shown.size(); ++i) {
        auto* rect = engine::RectTransform::Of(shown[i]);
        screenkit::Place(shown[i], {rect->anchoredPosition().x, screenkit::RowY(static_cast<int>(i), static_cast<int>(shown.size()), pitch)},
                         rect->sizeDelta());
    }
    if (auto* scroll = rows->parent()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

// The greyed hint an empty field shows, in the player's language.
inline void AddHint(engine::InputField& input, const char* key) {
    engine::GameObject* field = input.gameObject();
    auto* hint = VASKPlugins::AddUiChild(*field, "Placeholder");
    auto* rect = engine::RectTransform::Of(hint);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    screenkit::AddLabel(key, *field, "Placeholder");
    if (engine::Transform* label = hint->transform()->Find("Label")) {
        auto* text = label->gameObject()->GetComponent<engine::Text>();
        text->SetColor({0.7f, 0.7f, 0.75f, 0.8f});
        input.SetPlaceholder(text);
    }
}

// A caption for the element at `path` under a screen's root. A "*" segment stands for every child
// of what comes before it, so one line captions the same button on every row ("List/*/BtnJoin");
// rows without that button are passed over.
struct Caption {
    const char* path;
    const char* key;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
};
// The caption AddLabel put on `element` last, aligned as `align` says.
inline void AlignCaption(engine::Transform& element, engine::TextAnchor align) {
    for (int i = element.childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = element.GetChild(i)->gameObject();
        if (child->name() != "Label") continue;
        if (auto* text = child->GetComponent<engine::Text>()) text->SetAlignment(align);
        return;
    }
}
inline void AddCaptions(engine::GameObject& root, std::span<const Caption> captions) {
    for (const Caption& c : captions) {
        const std::string_view path = c.path;
        const size_t star = path.find('*');
        if (star == std::string_view::npos) {
            screenkit::AddLabel(c.key, root, c.path);
            if (engine::Transform* element = root.transform()->Find(path); element && c.align != engine::TextAnchor::MiddleCenter) {
                AlignCaption(*element, c.align);
            }
            continue;
        }
        const std::string parentPath(path.substr(0, star == 0 ? 0 : star - 1));
        const std::string rest(path.substr(star + 2));
        engine::Transform* parent = parentPath.empty() ? root.transform() : root.transform()->Find(parentPath);
        if (!parent) continue;
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::Transform* row = parent->GetChild(i);
            if (row->Find(rest)) screenkit::AddLabel(c.key, *row->gameObject(), rest.c_str());
        }
    }
}

}  // namespace clan_ui
