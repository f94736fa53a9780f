/*
 * Finds or creates the single popup manager and keeps its stack, canvas order and dim overlay in
 * step. Popups add and remove themselves on the stack; this code prunes destroyed entries before
 * answering questions about it. One overlay serves all popups and is moved among their siblings to
 * sit beneath the one in front.
 */
#include "framework/popups/PopupManager.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "framework/ShellState.h"

namespace VASKPlugins {

// Tries the cached reference, then a manager already in the scene, then a copy of the resource
// template. A destroyed manager reads as null in the cache, so the next call looks again.
PopupManager* PopupManager::Instance() {
    if (PopupManager* m = mInstance.get()) return m;
    if (PopupManager* found = engine::FindObjectOfType<PopupManager>()) {
        mInstance = found;
        return found;
    }
    PopupManager* made = LoadResource<PopupManager>("PopupManager");
    if (made) mInstance = made;
    return made;
}

void PopupManager::Awake() {
    // Set here too, so a manager that wakes before anyone asks is already the cached one.
    mInstance = this;
    if (engine::GameObject* t = transparent.get()) mTransparentTrans = t->transform();
    if (engine::Canvas* c = canvas.get()) defaultSortingOrder = c->sortingOrder();
    engine::DontDestroyOnLoad(gameObject());
}

const PopupPrefab* PopupManager::FindPrefab(std::type_index type) const {
    for (const auto& p : prefabs) {
        if (p.type == type) return &p;
    }
    return nullptr;
}

engine::GameObject* PopupManager::CopyUnderParent(const PopupPrefab& prefab) {
    const engine::Template* tpl = engine::Resources::Load(prefab.path);
    if (!tpl) return nullptr;
    // Without a parent set, copies go directly under the manager's own object.
    engine::Transform* under = parent.get() ? parent.get() : transform();
    return engine::Instantiate(*tpl, under, false);
}

void PopupManager::PruneStack() {
    popupStacks.erase(std::remove_if(popupStacks.begin(), popupStacks.end(),
                                     [](const engine::Ref<BasePopup>& p) { return !p; }),
                      popupStacks.end());
}

BasePopup* PopupManager::TopPopup() {
    PruneStack();
    return popupStacks.empty() ? nullptr : popupStacks.back().get();
}

int PopupManager::StackCount() {
    PruneStack();
    return static_cast<int>(popupStacks.size());
}

bool PopupManager::StackContains(const BasePopup* popup) {
    PruneStack();
    return std::any_of(popupStacks.begin(), popupStacks.end(),
                       [popup](const engine::Ref<BasePopup>& p) { return p.get() == popup; });
}

void PopupManager::ChangeTransparentOrder(engine::Transform* top, bool active) {
    engine::Transform* overlayTrans = mTransparentTrans.get();
    engine::GameObject* overlayObj = transparent.get();
    if (!overlayTrans || !overlayObj || !top) return;
    if (active) {
        // One place below the popup: with the overlay at 0 and the popup at 3, the overlay moves
        // to 2 and the popup stays at 3, so everything lower is dimmed.
        overlayTrans->SetSiblingIndex(top->GetSiblingIndex() - 1);
        overlayObj->SetActive(usingDefaultTransparent);
        return;
    }
    // Off when no other popup is still shown: popups closed together in one frame (their objects
    // go at its end) would otherwise leave it dimming whatever comes next.
    bool another = false;
    // The closing popup is normally still on the stack, so it is left out by its transform; others
    // already hiding are left out by IsShowed.
    for (const auto& entry : popupStacks) {
        const BasePopup* other = entry.get();
        another = another || (other && other->transform() != top && other->IsShowed());
    }
    engine::Transform* p = parent.get();
    // Three children are the least that can hold the overlay, the closing popup and another one.
    // With the closing popup at 3 and the overlay at 2, the overlay drops to 1, under the popup at
    // 2 that comes to the front.
    if (another && p && p->childCount() >= 3) {
        overlayTrans->SetSiblingIndex(top->GetSiblingIndex() - 2);
    } else {
        overlayObj->SetActive(false);
    }
}

bool PopupManager::SequenceHidePopup() {
    BasePopup* top = TopPopup();
    // Noted before Hide, which may destroy the popup at once.
    const bool hadPopup = top != nullptr;
    if (top) {
        top->Hide();
    } else if (engine::GameObject* t = transparent.get()) {
        t->SetActive(false);
    }
    // A popup playing its hide clip still counts, so a count of 1 can be the one just closed. A
    // popup without a clip is already gone and leaves 0.
    if (ShellState::isHome && StackCount() <= 1 && !ShellState::isVipShow) {
        if (onHomeUncovered) onHomeUncovered();
    }
    return hadPopup;
}

void PopupManager::SetSortingOrder(int order) {
    if (engine::Canvas* c = canvas.get()) c->SetSortingOrder(order);
}

void PopupManager::ResetOrder() { SetSortingOrder(defaultSortingOrder); }

}  // namespace VASKPlugins
