/*
 * Builds popup objects in code and keeps the list of which template makes which popup.
 * Registrations go into one shared list, which BuildPopupManager copies into the manager it
 * builds; later additions are also passed to a living manager. The Add functions are the small
 * pieces that popup builders put together: canvas, child, text, button, image and the common show
 * and hide animation.
 */
#include "framework/popups/PopupTemplates.h"

#include <memory>
#include <utility>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/GenericPopups.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizedText.h"
#include "framework/localization/UIChooseLanguage.h"
#include "framework/popups/PopupManager.h"

namespace VASKPlugins {

namespace {

// A static inside the function is created at first use, so registering works however early it
// happens.
std::vector<PopupPrefab>& Registry() {
    static std::vector<PopupPrefab> list;
    return list;
}

// Built once and shared by every popup's animator.
std::shared_ptr<const engine::AnimatorController> PopupController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Popup");
        // The looks are data: resources/clips/PopupShow.json and PopupHide.json.
        c->AddClip(engine::LoadClip(kPopupShowClip, kPopupClipSeconds));
        c->AddClip(engine::LoadClip(kPopupHideClip, kPopupClipSeconds));
        // Each state carries its clip's name because BasePopup uses one string both to play the
        // state and to ask for the clip's length.
        c->AddState(kPopupShowClip);
        c->AddState(kPopupHideClip);
        return c;
    }();
    return controller;
}

// Anchors at opposite corners with no extra size make the object exactly as large as its parent,
// and keep it so when the parent resizes.
void Stretch(engine::GameObject& obj) {
    auto* rect = engine::RectTransform::Of(&obj);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
}

void BuildPopupManager(engine::GameObject& root) {
    auto* canvas = AddScreenCanvas(root, 100);
    engine::GameObject* popups = engine::GameObject::Create("Popups", root.transform());
    Stretch(*popups);
    // The overlay shares its parent with the popup copies. ChangeTransparentOrder depends on this,
    // as sibling indexes compare only under one parent.
    engine::GameObject* dim = engine::GameObject::Create("Transparent", popups->transform());
    Stretch(*dim);
    dim->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
    dim->SetActive(false);
    auto* manager = root.AddComponent<PopupManager>();
    manager->canvas = canvas;
    manager->parent = popups->transform();
    manager->transparent = dim;
    // A copy, taken when the manager is built; AddPopupTemplate brings in types registered
    // afterwards.
    manager->prefabs = Registry();
}

}  // namespace

const std::vector<PopupPrefab>& PopupTemplateList() { return Registry(); }

void AddPopupTemplate(std::type_index type, const std::string& path) {
    for (auto& p : Registry()) {
        // One entry per type: registering a type again replaces its path in the list instead of
        // adding a second entry that the search would never reach.
        if (p.type == type) {
            p.path = path;
            return;
        }
    }
    Registry().push_back({type, path});
    // A manager made before this registration still learns of it.
    if (PopupManager* m = PopupManager::mInstance.get()) {
        bool known = false;
        // The manager may have copied the type already, so it is added only when absent.
        for (auto& p : m->prefabs) known = known || p.type == type;
        if (!known) m->prefabs.push_back({type, path});
    }
}

// Supplies what BasePopup checks for on creation: an animator and both clip names. A builder that
// skips this gets a popup that opens and closes without animation.
void AddPopupLook(engine::GameObject& root, BasePopup& popup) {
    Stretch(root);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(PopupController());
    // Matches the real-time waits in BasePopup. On scaled time the clip would stand still in a
    // paused game while the wait ran out, and the popup would vanish unanimated.
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    popup.showAnimationClip = kPopupShowClip;
    popup.hideAnimationClip = kPopupHideClip;
}

engine::Canvas* AddScreenCanvas(engine::GameObject& root, int sortingOrder) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes and positions in the templates are in units of this reference screen and scale with
    // the real one.
    scaler->SetReferenceResolution({screenkit::kReferenceWidth, screenkit::kReferenceHeight});
    engine::RectTransform::Of(&root);
    return canvas;
}

engine::GameObject* AddUiChild(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    engine::GameObject* child = engine::GameObject::Create(name, parent.transform());
    engine::RectTransform::Of(child)->SetSizeDelta(size);
    return child;
}

engine::Text* AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    auto* text = AddUiChild(parent, name, size)->AddComponent<engine::Text>();
    text->SetFontSize(36);
    // A label never takes a touch meant for the button or panel under it.
    text->SetRaycastTarget(false);
    return text;
}

engine::Button* AddButton(engine::GameObject& parent, const std::string& name, std::function<void()> onClick) {
    engine::GameObject* obj = AddUiChild(parent, name, {240, 100});
    auto* image = obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<engine::Button>();
    // The image is the graphic the button tints or swaps to show its state.
    button->SetTargetGraphic(image);
    // An empty handler is allowed and adds no listener; the popup can add its own later, as the
    // language picker does for its close button.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Image* AddImage(engine::GameObject& parent, const std::string& name, engine::Vector2 size) {
    return AddUiChild(parent, name, size)->AddComponent<engine::Image>();
}

void RegisterPopupTemplates() {
    DialogConfirm::RegisterTemplate();
    UIWating::RegisterTemplate();
    UIChooseLanguage::RegisterTemplate();
    RegisterGenericPopupTemplates();
    // The name must stay the same as the one PopupManager::Instance loads, or no manager can be
    // created.
    engine::Resources::RegisterTemplate("PopupManager", BuildPopupManager);
}

}  // namespace VASKPlugins
