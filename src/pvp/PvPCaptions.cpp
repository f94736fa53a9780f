/*
 * Builds small pieces of UI out of the popup templates and adjusts them: a localized caption, a
 * price tag, a scrolling list and a backdrop. The functions hold no state and work only on the
 * objects passed in. A screen with a list first places its viewport, then calls ScrollRows and
 * puts each row into the returned content at the height RowY gives.
 */
#include "pvp/PvPCaptions.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
#include "pvp/PvPText.h"

namespace pvp_ui {

void Caption(engine::Text& text, const char* key) {
    auto* localized = text.gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = &text;
    localized->key = key;
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
}

void AddStake(engine::Button& button, bool gold, long long amount) {
    engine::GameObject& face = *button.gameObject();
    engine::Image* icon = VASKPlugins::AddImage(face, "Icon", {80, 80});
    icon->SetSprite(gold ? "IconGold" : "IconCrystal");
    engine::Text* price = VASKPlugins::AddText(face, "Price");
    price->SetText(pvp_text::N0(amount));
    price->SetAlignment(engine::TextAnchor::MiddleCenter);
    VASKPlugins::Place(icon->gameObject(), {-120, 0}, {80, 80});
    VASKPlugins::Place(price->gameObject(), {50, 0}, {240, 90});
}

// Heights count from the middle of the content, upwards positive. With 3 rows at pitch 100, row 0
// lands at 150 - 50 = 100, row 1 at 0 and row 2 at -100.
float RowY(int row, int rows, float pitch) {
    return 0.5f * pitch * static_cast<float>(rows) - pitch * (0.5f + static_cast<float>(row));
}

engine::GameObject* ScrollRows(engine::GameObject& viewport, int rows, float pitch) {
    auto* scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    viewport.AddComponent<engine::RectMask2D>();
    // The size is read once, here, so a later resize of the viewport does not reach the content.
    // For a view 300 high and 5 rows of 100, the content is 500 high and centred at -100, which
    // puts its top edge at 150, level with the top of the view.
    const engine::Vector2 view = engine::RectTransform::Of(&viewport)->sizeDelta();
    const float height = pitch * static_cast<float>(rows);
    engine::GameObject* content = VASKPlugins::AddUiChild(viewport, "Content");
    // The first row starts at the top of the view.
    VASKPlugins::Place(content, {0, 0.5f * (view.y - height)}, {view.x, height});
    scroll->SetContent(engine::RectTransform::Of(content));
    return content;
}

// The panel takes no raycasts, so it cannot swallow taps, and it becomes the first sibling because
// siblings are drawn in order and later ones cover it.
void AddBackdrop(engine::GameObject& popupRoot, float x, float y, float w, float h) {
    engine::Image* panel = VASKPlugins::AddImage(popupRoot, "Backdrop", {w, h});
    panel->SetRaycastTarget(false);
    VASKPlugins::Place(panel->gameObject(), {x, y}, {w, h});
    panel->transform()->SetAsFirstSibling();
}

}  // namespace pvp_ui
