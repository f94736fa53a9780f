#pragma once
// Owns the popup canvas, the popup templates, the dim overlay and the stack of popups shown.
// Its host comes from the resource template "PopupManager" and survives scene changes.
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/TypeName.h"
#include "framework/popups/BasePopup.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace VASKPlugins {

// One entry of the template list: the popup class a template builds and its resource path.
struct PopupPrefab {
    std::type_index type;
    std::string path;
};

class PopupManager : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;
    bool usingDefaultTransparent = true;
    std::vector<PopupPrefab> prefabs;
    engine::Ref<engine::GameObject> transparent;
    engine::Ref<engine::Transform> mTransparentTrans;
    PopupStack popupStacks;
    engine::Ref<engine::Transform> parent;
    int defaultSortingOrder = 0;

    static inline engine::Ref<PopupManager> mInstance;

    // The manager, copied from its resource template when there is none (nullptr, logged, when
    // that template is missing).
    static PopupManager* Instance();
    static PopupManager* Preload() { return Instance(); }

    // Copies the first template of the list that builds a T under `parent`; nullptr (logged)
    // when the list has none.
    template <class T>
    T* CheckInstancePopupPrebab();
    template <class T>
    static T* CreateNewInstance() {
        PopupManager* m = Instance();
        return m ? m->CheckInstancePopupPrebab<T>() : nullptr;
    }
    template <class T>
    static bool IsOfType(const engine::Object* value) {
        return dynamic_cast<const T*>(value) != nullptr;
    }
    // Copies the resource template `name`, names the copy "[name]", keeps it across scene
    // changes and returns its T.
    template <class T>
    static T* LoadResource(const std::string& name);

    void ChangeTransparentOrder(engine::Transform* topPopupTransform, bool active);
    // Hides the top popup; true when one was open (the back press was used up closing it).
    bool SequenceHidePopup();
    // Run when the home screen's last popup closes (the hangar shows the player's avatar again).
    // Kept across world resets, as scene registrations are.
    static inline std::function<void()> onHomeUncovered;
    void SetSortingOrder(int order);
    void ResetOrder();

    // The stack, read without changing it. Entries whose popup was destroyed elsewhere are
    // skipped.
    BasePopup* TopPopup();
    int StackCount();
    bool StackContains(const BasePopup* popup);
    void PruneStack();

    void Awake() override;

private:
    const PopupPrefab* FindPrefab(std::type_index type) const;
    engine::GameObject* CopyUnderParent(const PopupPrefab& prefab);
};

template <class T>
T* PopupManager::CheckInstancePopupPrebab() {
    const PopupPrefab* prefab = FindPrefab(std::type_index(typeid(T)));
    if (!prefab) {
        engine::Log::Error("PopupManager: no popup template for " + engine::TypeName<T>());
        return nullptr;
    }
    engine::GameObject* copy = CopyUnderParent(*prefab);
    T* popup = copy ? copy->GetComponent<T>() : nullptr;
    if (copy && !popup) engine::Log::Error("PopupManager: template " + prefab->path + " holds no " + engine::TypeName<T>());
    return popup;
}

template <class T>
T* PopupManager::LoadResource(const std::string& name) {
    const engine::Template* tpl = engine::Resources::Load(name);
    if (!tpl) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*tpl);
    copy->SetName("[" + name + "]");
    engine::DontDestroyOnLoad(copy);
    return copy->GetComponent<T>();
}

}  // namespace VASKPlugins
