#pragma once
// The popup template list: each popup class registers the builder of its template here, and
// the "PopupManager" template copies the list into the manager it builds. A class keeps one entry:
// registering it again from its own site (as a reset registry does) keeps that entry, and the
// template registry refuses a second site that claims the same template.
#include <functional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/GameObject.h"
#include "engine/RegistrationSite.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"
#include "framework/popups/PopupManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace VASKPlugins {

// The show and hide clips every framework popup template gets (read from resources/clips/; the
// length is what a missing file falls back to).
inline constexpr const char* kPopupShowClip = "PopupShow";
inline constexpr const char* kPopupHideClip = "PopupHide";
inline constexpr float kPopupClipSeconds = 0.2f;

const std::vector<PopupPrefab>& PopupTemplateList();
void AddPopupTemplate(std::type_index type, const std::string& path);

// Gives the popup's root a full-screen rect and an animator with the shared show and hide clips
// (real-time updates), and points the popup at those clips.
void AddPopupLook(engine::GameObject& root, BasePopup& popup);

// Registers the template "Popups/<ClassName>": a root with the popup component T and its look;
// `fill` then builds the children and wires the fields.
template <class T>
void RegisterPopupTemplate(std::function<void(engine::GameObject&, T&)> fill, bool withAnimation = true,
                           engine::CallSite where = engine::CallSite::current()) {
    const std::string path = "Popups/" + engine::ShortTypeName<T>();
    engine::Resources::RegisterTemplate(
        path,
        [fill, withAnimation](engine::GameObject& root) {
            T* popup = root.AddComponent<T>();
            if (withAnimation) AddPopupLook(root, *popup);
            if (fill) fill(root, *popup);
        },
        where);
    AddPopupTemplate(std::type_index(typeid(T)), path);
}

// Small builders the templates share.
engine::GameObject* AddUiChild(engine::GameObject& parent, const std::string& name, engine::Vector2 size = {400, 80});
engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 size = {600, 80});
engine::Button* AddButton(engine::GameObject& parent, const std::string& name, std::function<void()> onClick);
engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 size = {100, 100});

// Makes `root` a screen-space canvas over the whole window in reference units, drawn in
// `sortingOrder` among the canvases.
engine::Canvas* AddScreenCanvas(engine::GameObject& root, int sortingOrder);
// Placing, laying out and captioning what these build: the screen kit
// (framework/screenkit/ScreenKit.h).

// The "PopupManager" template (canvas, "Popups" parent, dim overlay) and the templates of the
// shell's own popups. The other screens' popups are registered by their own subsystems.
void RegisterPopupTemplates();

}  // namespace VASKPlugins
