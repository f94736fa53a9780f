#include "framework/popups/ScreenParts.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"

namespace VASKPlugins {

engine::Image* AddBackdrop(engine::GameObject& root, const std::string& name, engine::Vector2 centre, engine::Vector2 size) {
    engine::Image* face = AddImage(root, name, size);
    // A deep, nearly opaque card: what is behind the popup no longer reads as part of it.
    face->SetColor({0.05f, 0.07f, 0.14f, 0.97f});
    face->transform()->SetAsFirstSibling();
    Place(face->gameObject(), centre, size);
    return face;
}

engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key, engine::Vector2 size,
                         int fontSize) {
    engine::Text* text = AddText(parent, name, size);
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* localized = text->gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = text;
    localized->key = std::string(key);
    return text;
}

engine::Image* AddPicture(engine::GameObject& parent, const std::string& name, const std::string& sprite, engine::Vector2 size) {
    engine::Image* image = AddImage(parent, name, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    // A ship's drawing spreads its wings well past its box: drawn smaller, it stays inside.
    if (sprite.starts_with("IconShip") || sprite.starts_with("Ship")) image->transform()->SetLocalScale({0.42f, 0.42f, 1.0f});
    return image;
}

}  // namespace VASKPlugins
