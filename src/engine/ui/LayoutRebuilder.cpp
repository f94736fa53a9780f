/*
 * Holds the registered controllers and marked rects in one shared state and lays out the branches
 * that need it once a frame. The automatic pass gathers roots from the marks and from controllers
 * whose input signature differs from the stored one, rebuilds each root, then stores fresh
 * signatures. A forced rebuild runs the same two passes at once, but starts at the given rect
 * without climbing to its root and leaves the signatures alone.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The Refs are tested before use because their objects may be gone. The bare pointers in roots are
// gathered anew by each automatic pass and mean nothing between passes.
struct RebuildState {
    std::vector<Ref<LayoutController>> controllers;
    std::vector<Ref<RectTransform>> marked;
    std::vector<RectTransform*> roots;  // scratch, kept to avoid allocating each frame
};

RebuildState& State() {
    static RebuildState state;
    return state;
}

// The flag survives a world reset, which only empties the lists, so the hooks are added once per
// process.
void EnsureHooks() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddFrameHook(FramePhase::LateUpdate, [] { LayoutRebuilder::RunAutomaticPass(); });
    World::AddResetHook([] {
        State().controllers.clear();
        State().marked.clear();
        State().roots.clear();
    });
}

template <class T>
T* Enabled(const GameObject* g) {
    for (const auto& c : g->components()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t && t->isActiveAndEnabled()) return t;
    }
    return nullptr;
}

// Children go first so that a fitter on the parent measures sizes already settled below it.
void FitPass(RectTransform* rt, int axis) {
    for (Transform* child : rt->transform()->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (auto* crt = child->GetComponent<RectTransform>()) FitPass(crt, axis);
    }
    if (auto* fitter = Enabled<ContentSizeFitter>(rt->gameObject())) fitter->SetLayout(axis);
}

// The group acts before the descent, so nested groups see the size their parent has just given
// them.
void PlacePass(RectTransform* rt, int axis) {
    if (auto* group = Enabled<LayoutGroup>(rt->gameObject())) group->SetLayout(axis);
    for (Transform* child : rt->transform()->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (auto* crt = child->GetComponent<RectTransform>()) PlacePass(crt, axis);
    }
}

// The topmost rect above `rt` reached through parents that are all layout groups.
RectTransform* LayoutRoot(RectTransform* rt) {
    // The climb stops at the first parent without an enabled group: for a group inside a group
    // inside a plain panel, the outer group is the root.
    RectTransform* root = rt;
    for (RectTransform* p = rt->parentRectTransform(); p && Enabled<LayoutGroup>(p->gameObject());
         p = p->parentRectTransform()) {
        root = p;
    }
    return root;
}

void Rebuild(RectTransform* rt) {
    if (!rt || !rt->gameObject()->activeInHierarchy()) return;
    // The horizontal axis is finished throughout the branch before the vertical one starts, so
    // heights may depend on final widths.
    for (int axis = 0; axis < 2; ++axis) {
        FitPass(rt, axis);
        PlacePass(rt, axis);
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) { Rebuild(rect); }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    EnsureHooks();
    // Repeated marks are harmless, as the pass keeps each root once.
    State().marked.emplace_back(rect);
}

void LayoutRebuilder::Register(LayoutController* controller) {
    EnsureHooks();
    auto& list = State().controllers;
    for (const auto& c : list) {
        if (c.get() == controller) return;
    }
    list.emplace_back(controller);
}

void LayoutRebuilder::Unregister(LayoutController* controller) {
    auto& list = State().controllers;
    // Also sweeps out entries whose controller no longer exists.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<LayoutController>& c) { return !c || c.get() == controller; }),
               list.end());
}

void LayoutRebuilder::RunAutomaticPass() {
    RebuildState& s = State();
    s.roots.clear();
    auto addRoot = [&](RectTransform* rt) {
        RectTransform* root = LayoutRoot(rt);
        if (std::find(s.roots.begin(), s.roots.end(), root) == s.roots.end()) s.roots.push_back(root);
    };
    for (const auto& m : s.marked) {
        if (RectTransform* rt = m.get()) addRoot(rt);
    }
    // Cleared before any rebuilding, so a rect marked during the rebuild stays queued for the next
    // pass.
    s.marked.clear();
    // An index stays usable if a call in the loop registers a controller and the vector
    // reallocates; an iterator would not.
    for (size_t i = 0; i < s.controllers.size(); ++i) {
        LayoutController* c = s.controllers[i].get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->InputSignature() != c->lastSignature) addRoot(c->rectTransform());
    }
    if (s.roots.empty()) return;
    for (size_t i = 0; i < s.roots.size(); ++i) Rebuild(s.roots[i]);
    // Signatures are taken after the rebuild because layout itself changes sizes that feed them.
    // Taken earlier, they would differ next frame and cause another rebuild. All enabled
    // controllers are refreshed, since a rebuilt root can alter others below it.
    for (size_t i = 0; i < s.controllers.size(); ++i) {
        LayoutController* c = s.controllers[i].get();
        if (c && c->isActiveAndEnabled()) c->lastSignature = c->InputSignature();
    }
}

}  // namespace engine
