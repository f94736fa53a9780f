#pragma once
// The popup template list: each popup class registers the builder of its template here, and
// the "PopupManager" template copies the list into the manager it builds. A later registration
// of the same class replaces the earlier one.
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

namespace engine {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace engine

namespace VASKPlugins {

// The show and hide clips every framework popup template gets.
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

// Screens and popups are laid out on a portrait reference screen of 1080 x 1920 units that
// scales with the window; (0, 0) is its middle.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
// Makes `root` a screen-space canvas over the whole window in reference units, drawn in
// `sortingOrder` among the canvases.
engine::Canvas* AddScreenCanvas(engine::GameObject& root, int sortingOrder);
// Centres the element at `centre` in its parent's space with `size`.
void Place(engine::GameObject* element, engine::Vector2 centre, engine::Vector2 size);
// Where one element of a screen sits: its path under the screen's root, its centre and size in
// reference units from the middle of its parent.
struct Spot {
    const char* path;
    float x, y, w, h;
};
// Places each listed element. A path the screen lacks is a layout fault: logged as an error and
// kept until the next TakeLayoutFaults, so the screen check fails on a misspelt or stale path.
void LayOut(engine::GameObject& root, std::span<const Spot> spots);
// The layout faults since the last call, one line each ("<root> has no <path>"), oldest first.
std::vector<std::string> TakeLayoutFaults();
// A caption centred over the whole of the element at `path` under `root` (a button, say): the
// text of `key`, shown once the language table is ready and kept in the player's language.
void AddLabel(std::string_view key, engine::GameObject& root, const char* path);
// Gives `element` the dark panel a popup's content sits on: an image drawn under its children
// that keeps touches from reaching the screen under the popup.
engine::Image* AddPanelLook(engine::GameObject& element);
// A panel named `name` under `root`, drawn under the root's other children.
engine::GameObject* AddBackPanel(engine::GameObject& root, const std::string& name = "Panel");
// Gives a text field its look: a light box, the typed text inside it and, while it is empty, the
// text of `placeholderKey` in grey (no hint when the key is empty).
void AddInputLook(engine::GameObject& field, std::string_view placeholderKey);
// Centres the text in its box, as titles and messages read.
void CentreText(engine::Text* text);

// The "PopupManager" template (canvas, "Popups" parent, dim overlay) and the templates of the
// shell's own popups. The other screens' popups are registered by their own subsystems.
void RegisterPopupTemplates();

}  // namespace VASKPlugins
