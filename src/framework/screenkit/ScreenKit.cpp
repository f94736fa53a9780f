/*
 * Builds and arranges the parts of a screen from code: words come from the localization manager,
 * positions from tables of Spot rows, and looks from the small builders. A table runs through
 * Expand, which turns its rows into single parts, then LayOut, which finds each part by path and
 * hands it to Place. Paths that cannot be found or repeated go to one shared fault list, which
 * TakeLayoutFaults empties. Several builders read their parent's size delta, so that parent has to
 * be placed before they are called.
 */
#include "framework/screenkit/ScreenKit.h"

#include <algorithm>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"

namespace screenkit {

namespace {

// The instance is dereferenced without a test, so every text lookup here counts on the manager
// being there.
Localization::LocalizationManager& Words() { return *Localization::LocalizationManager::Instance(); }

// A function-local static is built on first use, so a fault can be recorded at any point of
// start-up.
std::vector<std::string>& LayoutFaults() {
    static std::vector<std::string> faults;
    return faults;
}

// The text is logged before it is moved into the list; after the move its content could no longer
// be relied on.
void LayoutFault(std::string text) {
    engine::Log::Error("Layout: " + text);
    LayoutFaults().push_back(std::move(text));
}

}  // namespace

std::string Localize(std::string_view key) { return Words().GetLocalizedValue(key); }
std::string Localize(LocalizationKey key) { return Words().GetLocalizedValue(key); }
std::string Localize(std::string_view key, std::string_view v0, std::string_view v1) { return Words().GetLocalizedValue(key, v0, v1); }
std::string Localize(LocalizationKey key, std::string_view v0, std::string_view v1) { return Words().GetLocalizedValue(key, v0, v1); }
bool HasWords(std::string_view key) { return Words().localizedText.contains(std::string(key)); }

// A comma goes in wherever the digits still to come are a multiple of three. For 45000 that is at
// i = 2, with three digits left, giving "45,000". The test i > 0 keeps 123 from becoming ",123".
std::string Thousands(int64_t value) {
    // The magnitude as unsigned, so the lowest value has one too.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::vector<Placed> Expand(std::span<const Spot> spots) {
    std::vector<Placed> out;
    for (const Spot& s : spots) {
        const std::string path = s.path ? s.path : "";
        const size_t at = path.find("{}");
        // A single part is copied as it stands; a count of 1 with "{}" in the path goes on to the
        // loop, where its index is still filled in.
        if (s.count == 1 && at == std::string::npos) {
            out.push_back({path, s.x, s.y, s.w, s.h});
            continue;
        }
        // Testing the columns here also keeps the modulo and the division below from dividing by
        // zero. An empty id list arrives with count 0 and ends up here as well.
        if (at == std::string::npos || s.count < 1 || s.columns < 1) {
            LayoutFault("the row " + path + " repeats a path without {} or with no count");
            continue;
        }
        for (int k = 0; k < s.count; ++k) {
            std::string one = path;
            // Each pass starts from the untouched path, so the position found once stays valid;
            // just the first "{}" is replaced. When ids is set, it must hold at least count
            // values.
            one.replace(at, 2, std::to_string(s.ids ? s.ids[k] : s.first + k));
            const float col = static_cast<float>(k % s.columns), line = static_cast<float>(k / s.columns);
            out.push_back({std::move(one), s.x + col * s.dx, s.y - line * s.dy, s.w, s.h});
        }
    }
    return out;
}

// With both anchors on the parent's middle, the size delta is the size itself and the position
// does not depend on how large the parent is. A null element is ignored.
void Place(engine::GameObject* element, engine::Vector2 centre, engine::Vector2 size) {
    if (!element) return;
    auto* rect = engine::RectTransform::Of(element);
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(centre);
}

// The parts must already exist under root, so builders call this after adding their children. A
// missing path is recorded and skipped, and the rest are still placed.
void LayOut(engine::GameObject& root, std::span<const Spot> spots) {
    for (const Placed& p : Expand(spots)) {
        engine::Transform* t = root.transform()->Find(p.path);
        if (!t) {
            LayoutFault(root.name() + " has no " + p.path);
            continue;
        }
        Place(t->gameObject(), {p.x, p.y}, {p.w, p.h});
    }
}

// The exchange leaves an empty list behind, so each fault is handed out once.
std::vector<std::string> TakeLayoutFaults() { return std::exchange(LayoutFaults(), {}); }

engine::Text& Caption(engine::Text& text, std::string_view key) {
    // A component already on the text is reused, so captioning the same text again changes its key
    // instead of leaving two components writing to it.
    auto* localized = text.gameObject()->GetComponent<Localization::LocalizedText>();
    if (!localized) localized = text.gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = &text;
    localized->key = std::string(key);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    return text;
}

engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key, engine::Vector2 size,
                         int fontSize) {
    engine::Text* text = VASKPlugins::AddText(parent, name, size);
    text->SetFontSize(fontSize);
    return &Caption(*text, key);
}

void AddLabel(std::string_view key, engine::GameObject& root, const char* path) {
    engine::Transform* t = root.transform()->Find(path);
    if (!t) {
        LayoutFault(root.name() + " has no " + path + " to label");
        return;
    }
    engine::Text* label = VASKPlugins::AddText(*t->gameObject(), "Label");
    auto* rect = engine::RectTransform::Of(label->gameObject());
    // Anchors at opposite corners with a zero size delta make the label fill its part, and it
    // keeps filling it if the part is resized later.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    Caption(*label, key);
}

void CentreText(engine::Text* text) {
    if (text) text->SetAlignment(engine::TextAnchor::MiddleCenter);
}

engine::Text* AddFigureCaption(engine::GameObject& figure, std::string_view key, float height, int fontSize) {
    // The width comes from the figure's size delta, so the figure needs its final size first.
    const engine::Vector2 size = engine::RectTransform::Of(&figure)->sizeDelta();
    engine::Text* caption = AddCaption(figure, "Caption", key, {size.x, height}, fontSize);
    caption->SetResizeTextForBestFit(true);
    // The minimum is capped by fontSize, so a caption smaller than 14 does not get a minimum above
    // its maximum.
    caption->SetResizeTextMinSize(std::min(fontSize, 14));
    caption->SetResizeTextMaxSize(fontSize);
    caption->SetColor({0.72f, 0.8f, 0.95f, 1.0f});
    // Half of both heights puts the caption's lower edge on the figure's top: a figure 100 high
    // with a caption of 40 gives a centre at 70 and an edge at 50.
    Place(caption->gameObject(), {0, 0.5f * (size.y + height)}, {size.x, height});
    // The number stands centred under its word, as one column.
    if (auto* number = figure.GetComponent<engine::Text>()) number->SetAlignment(engine::TextAnchor::MiddleCenter);
    return caption;
}

engine::Image* AddBackdrop(engine::GameObject& root, const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
    engine::Image* face = VASKPlugins::AddImage(root, name, size);
    // A deep, nearly opaque card: what is behind the popup no longer reads as part of it.
    face->SetColor({0.05f, 0.07f, 0.14f, 0.97f});
    // Siblings draw in order, so the first child lies beneath the others.
    face->transform()->SetAsFirstSibling();
    Place(face->gameObject(), centre, size);
    return face;
}

engine::Image* AddPanelLook(engine::GameObject& element) {
    auto* image = element.GetComponent<engine::Image>();
    if (!image) image = element.AddComponent<engine::Image>();
    image->SetColor({0.07f, 0.09f, 0.17f, 0.97f});
    return image;
}

// The panel starts with AddUiChild's default size; the caller places it, for example by its name
// in a layout table.
engine::GameObject* AddBackPanel(engine::GameObject& root, const std::string& name) {
    engine::GameObject* panel = VASKPlugins::AddUiChild(root, name);
    panel->transform()->SetAsFirstSibling();
    AddPanelLook(*panel);
    return panel;
}

void AddInputLook(engine::GameObject& field, std::string_view placeholderKey) {
    auto* input = field.GetComponent<engine::InputField>();
    if (!input) return;
    // A field that already has an image keeps it, colour included.
    if (!field.GetComponent<engine::Image>()) field.AddComponent<engine::Image>()->SetColor({0.16f, 0.2f, 0.32f, 1.0f});
    const auto inside = [&field](const std::string& name) {
        engine::Text* text = VASKPlugins::AddText(field, name);
        auto* rect = engine::RectTransform::Of(text->gameObject());
        rect->SetAnchors({0, 0}, {1, 1});
        // The text stretches with the field less 20 units at each side, so a field 700 wide leaves
        // 660 for words.
        rect->SetOffsetMin({20, 0});
        rect->SetOffsetMax({-20, 0});
        text->SetAlignment(engine::TextAnchor::MiddleLeft);
        return text;
    };
    input->SetTextComponent(inside("Text"));
    if (placeholderKey.empty()) return;
    engine::Text* hint = inside("Placeholder");
    hint->SetColor({0.7f, 0.72f, 0.8f, 0.8f});
    // Wired by hand rather than through Caption, which would centre the hint while typed text
    // starts at the left.
    auto* localized = hint->gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = hint;
    localized->key = std::string(placeholderKey);
    input->SetPlaceholder(hint);
}

// The reduction for ships is a scale, which Place does not touch, so laying the picture out later
// keeps it.
engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite, engine::Vector2 size) {
    engine::Image* image = VASKPlugins::AddImage(parent, name, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    // A ship's drawing spreads its wings well past its box: drawn smaller, it stays inside.
    if (sprite.starts_with("IconShip") || sprite.starts_with("Ship")) image->transform()->SetLocalScale({0.42f, 0.42f, 1.0f});
    return image;
}

engine::Image* AddButtonPicture(engine::GameObject& button, const std::string& sprite, float share) {
    engine::Image* img = VASKPlugins::AddImage(button, "Icon");
    // The box is kept to the middle of the button so that the drawing stays on it.
    auto* rect = engine::RectTransform::Of(img->gameObject());
    // The anchors cut a centred share out of both sides: 0.55 gives 0.225 to 0.775, which on a
    // button of 200 x 100 is a box of 110 x 55.
    rect->SetAnchors({0.5f - share * 0.5f, 0.5f - share * 0.5f}, {0.5f + share * 0.5f, 0.5f + share * 0.5f});
    rect->SetSizeDelta({0, 0});
    img->SetSprite(sprite);
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    return img;
}

void AddStake(engine::Button& button, bool gold, long long amount) {
    engine::GameObject& face = *button.gameObject();
    engine::Image* icon = VASKPlugins::AddImage(face, "Icon", {80, 80});
    icon->SetSprite(gold ? "IconGold" : "IconCrystal");
    engine::Text* price = VASKPlugins::AddText(face, "Price");
    price->SetText(Thousands(amount));
    price->SetAlignment(engine::TextAnchor::MiddleCenter);
    // The glyph spans -160 to -80 and the price -70 to 170 from the button's middle, so a button
    // narrower than 340 would not hold both.
    Place(icon->gameObject(), {-120, 0}, {80, 80});
    Place(price->gameObject(), {50, 0}, {240, 90});
}

// Measured from the content's middle, upwards positive: three rows 100 apart centre at 100, 0 and
// -100.
float RowY(int row, int rows, float pitch) {
    return 0.5f * pitch * static_cast<float>(rows) - pitch * (0.5f + static_cast<float>(row));
}

// The rows themselves are left to the caller. The view's height is read here: a view of 600 with
// ten rows of 100 puts the content's centre at -200, so its top edge meets the view's top at 300.
engine::GameObject* ScrollRows(engine::GameObject& viewport, int rows, float pitch) {
    auto* scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    viewport.AddComponent<engine::RectMask2D>();
    const engine::Vector2 view = engine::RectTransform::Of(&viewport)->sizeDelta();
    const float height = pitch * static_cast<float>(rows);
    engine::GameObject* content = VASKPlugins::AddUiChild(viewport, "Content");
    // The first row starts at the top of the view.
    Place(content, {0, 0.5f * (view.y - height)}, {view.x, height});
    scroll->SetContent(engine::RectTransform::Of(content));
    return content;
}

// Inactive rows are passed over and keep their old place; active ones close up in sibling order.
// Three rows of 100 in a view of 600 give a content 300 high centred at 150, its top again at 300.
// With no active row the height is 0.
void FitScrollRows(engine::GameObject& content, float pitch) {
    engine::Transform* view = content.transform()->parent();
    if (!view) return;
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < content.transform()->childCount(); ++i) {
        if (engine::GameObject* row = content.transform()->GetChild(i)->gameObject(); row->activeSelf()) shown.push_back(row);
    }
    const engine::Vector2 size = engine::RectTransform::Of(view->gameObject())->sizeDelta();
    const float height = pitch * static_cast<float>(shown.size());
    Place(&content, {engine::RectTransform::Of(&content)->anchoredPosition().x, 0.5f * (size.y - height)}, {size.x, height});
    const int rows = static_cast<int>(shown.size());
    for (int i = 0; i < rows; ++i) {
        auto* rect = engine::RectTransform::Of(shown[static_cast<size_t>(i)]);
        // Only the height in the list changes; the row's own x and size are read back and kept.
        Place(shown[static_cast<size_t>(i)], {rect->anchoredPosition().x, RowY(i, rows, pitch)}, rect->sizeDelta());
    }
    // Stopped last, so that speed left from a drag does not carry the list away from its top.
    if (auto* scroll = view->gameObject()->GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

}  // namespace screenkit
