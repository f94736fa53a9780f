#include "engine/World.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSocket.h"

namespace engine {

namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
};

struct InvokeEntry {
    Component* owner;
    uint32_t slot;
    uint32_t generation;
    const std::string* key;  // interned: compared by address
    double due;
    float rate;  // < 0: once
    std::function<void()> fn;
    bool cancelled = false;
};

struct PendingDestroy {
    Object* object;
    uint32_t slot;
    uint32_t generation;
    double due;
};

struct FrameState {
    std::vector<Hook> hooks;
    int nextHookId = 1;
    std::vector<std::function<void()>> resetHooks;
    std::vector<InvokeEntry> invokes;
    int invokeDepth = 0;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<Component*> deadComponents;  // freed at the end of the frame
    bool anyDeadObjects = false;
};

FrameState& F() {
    static FrameState f;
    return f;
}

// One entry of a phase list: the component and its registration order, kept beside it so that
// finding a place in the list (or the end of a walk) reads none of the components themselves.
struct Listed {
    uint64_t order;
    Component* c;
};

// The components one phase of the frame visits, sorted by registration order. `cursor` is the
// index being visited while the phase walks; a component that turns up at or before it waits
// in `pending` for the end of the walk (the walk would not have reached it anyway), one after it
// goes in at once so that this walk still visits it.
struct PhaseList {
    std::vector<Listed> items;
    std::vector<Component*> pending;
    size_t cursor = 0;
    bool walking = false;
};
enum Phase { kFixedPhase, kStartPhase, kUpdatePhase, kLatePhase, kPhaseCount };
constexpr uint8_t kPhaseCallback[kPhaseCount] = {callback::kFixedUpdate, 0, callback::kUpdate, callback::kLateUpdate};
// In `listed_`, beside the phase bits: the component is in the list of ones that may have left
// the phases they are listed in (`leaving`).
constexpr uint8_t kLeavingBit = 0x80;
constexpr uint8_t kPhaseBits = (1u << kPhaseCount) - 1;

struct ObjectLists {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Component*> components;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> pendingSync;
    uint64_t nextCreationOrder = 1;
    uint64_t lastComponentOrder = 0;
    PhaseList phases[kPhaseCount];
    // Listed components that were disabled, deactivated or destroyed since the lists were last
    // compacted: the only ones the end of the frame has to look at (see CompactPhases).
    std::vector<Component*> leaving;
};
ObjectLists& L() {
    static ObjectLists l;
    return l;
}

bool Alive(Object* o, uint32_t slot, uint32_t gen) { return Object::Resolve(slot, gen) == o; }

// Notes a listed component that may no longer be enabled on an active object (its `listed_`
// passed beside it, which only the world may touch).
void NoteLeaving(Component* c, uint8_t& listed) {
    if (!(listed & kPhaseBits) || (listed & kLeavingBit)) return;
    listed |= kLeavingBit;
    L().leaving.push_back(c);
}

std::vector<Listed>::iterator FindPlace(std::vector<Listed>& items, uint64_t order) {
    return std::lower_bound(items.begin(), items.end(), order, [](const Listed& x, uint64_t o) { return x.order < o; });
}

void InsertSorted(std::vector<Listed>& items, Component* c, uint64_t order) {
    if (items.empty() || items.back().order < order) {
        items.push_back({order, c});
        return;
    }
    items.insert(FindPlace(items, order), {order, c});
}

}  // namespace

const std::vector<Component*>& World::ComponentList() { return L().components; }
size_t World::ObjectListSize() { return L().objects.size(); }
GameObject* World::ObjectAt(size_t index) { return L().objects[index].get(); }
const std::vector<GameObject*>& World::roots() { return L().roots; }

bool World::IsLive(const Component* c) { return !c->destroyed_; }
bool World::IsLive(const GameObject* g) { return !g->destroyed_; }

size_t World::objectCount() {
    size_t n = 0;
    for (auto& g : L().objects)
        if (g && !g->destroyed_) ++n;
    return n;
}

// ---------------------------------------------------------------- creation and lifecycle

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* g = owned.get();
    g->creationOrder_ = L().nextCreationOrder++;
    L().objects.push_back(std::move(owned));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = g;
    g->transform_ = t.get();
    g->components_.push_back(std::move(t));
    if (parent) {
        g->transform_->parent_ = parent;
        parent->children_.push_back(g->transform_);
    } else {
        L().roots.push_back(g);
    }
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    g->activeInHierarchy_ = parentActive && g->activeSelf_;
    return g;
}

void World::RegisterComponent(Component* c) {
    ++liveSetVersion_;
    c->order_ = ++L().lastComponentOrder;
    L().components.push_back(c);
    // A phase list never holds more than the registered components: keeping that much room,
    // grown with the registry here (where objects are made), means a copy coming out of a pool
    // never grows a list in the frame it is spawned.
    for (PhaseList& list : L().phases) {
        if (list.items.capacity() < L().components.size()) list.items.reserve(L().components.capacity());
    }
    if (L().leaving.capacity() < L().components.size()) L().leaving.reserve(L().components.capacity());
    SyncComponent(c);
}

void World::Track(Component* c) {
    if (c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return;
    for (int p = 0; p < kPhaseCount; ++p) {
        const uint8_t bit = static_cast<uint8_t>(1u << p);
        if (c->listed_ & bit) continue;
        if (p == kStartPhase ? c->started_ : !(c->callbacks_ & kPhaseCallback[p])) continue;
        c->listed_ |= bit;
        PhaseList& list = L().phases[p];
        if (list.walking) {
            auto at = FindPlace(list.items, c->order_);
            if (static_cast<size_t>(at - list.items.begin()) <= list.cursor) {
                list.pending.push_back(c);
                continue;
            }
            list.items.insert(at, {c->order_, c});
            continue;
        }
        InsertSorted(list.items, c, c->order_);
    }
}

// A component leaves a phase list at the end of the frame in which it stopped being enabled on an
// active object (or, for Start, once it has started). The Start list holds only components that
// have not started yet, and is swept whole; the other lists hold every updating component of the
// scene (a screen of shots is thousands), and only the components noted as leaving are looked
// up in them, by their order: the sweep then reads the lists alone, not the components listed.
void World::CompactPhases() {
    auto keeps = [](const Component* c) { return !c->destroyed_ && c->enabled_ && c->gameObject_->activeInHierarchy_; };
    {
        constexpr uint8_t bit = 1u << kStartPhase;
        auto& items = L().phases[kStartPhase].items;
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [&](const Listed& e) {
                                       const bool keep = keeps(e.c) && !e.c->started_;
                                       if (!keep) e.c->listed_ &= static_cast<uint8_t>(~bit);
                                       return !keep;
                                   }),
                    items.end());
    }
    auto& leaving = L().leaving;
    if (leaving.empty()) return;
    for (int p = 0; p < kPhaseCount; ++p) {
        if (p == kStartPhase) continue;
        const uint8_t bit = static_cast<uint8_t>(1u << p);
        auto& items = L().phases[p].items;
        size_t first = items.size();
        for (Component* c : leaving) {
            if (!(c->listed_ & bit) || keeps(c)) continue;
            c->listed_ &= static_cast<uint8_t>(~bit);
            auto at = FindPlace(items, c->order_);
            if (at == items.end() || at->c != c) continue;
            at->c = nullptr;
            first = std::min(first, static_cast<size_t>(at - items.begin()));
        }
        if (first < items.size())
            items.erase(std::remove_if(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(),
                                       [](const Listed& e) { return e.c == nullptr; }),
                        items.end());
    }
    for (Component* c : leaving) c->listed_ &= static_cast<uint8_t>(~kLeavingBit);
    leaving.clear();
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // Callbacks may create more objects; walk by index.
    for (size_t i = 0; i < L().pendingSync.size(); ++i) {
        GameObject* g = L().pendingSync[i];
        if (g->IsAlive() && !g->destroyed_) SyncObject(g);
    }
    L().pendingSync.clear();
}

void World::SyncObject(GameObject* g) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
        Component* c = g->components_[i].get();
        if (i == 0) continue;  // the Transform has no lifecycle of its own
        SyncComponent(c);
        if (g->destroyed_) return;
    }
}

void World::SyncComponent(Component* c) {
    GameObject* g = c->gameObject_;
    if (!c->enabled_) NoteLeaving(c, c->listed_);
    if (c->destroyed_ || g->destroyed_) return;
    Track(c);
    if (constructionDepth_ > 0) {
        if (L().pendingSync.empty() || L().pendingSync.back() != g) L().pendingSync.push_back(g);
        return;
    }
    if (g->activeInHierarchy_) {
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
            if (c->destroyed_ || !g->activeInHierarchy_) return;
        }
        if (c->enabled_ && !c->enableCalled_) {
            c->enableCalled_ = true;
            c->OnEnable();
        } else if (!c->enabled_ && c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    } else if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::UpdateHierarchyState(GameObject* g, bool parentActive) {
    bool now = parentActive && g->activeSelf_;
    if (now == g->activeInHierarchy_) return;
    g->activeInHierarchy_ = now;
    if (!now) {
        for (size_t i = 1; i < g->components_.size(); ++i) {
            NoteLeaving(g->components_[i].get(), g->components_[i]->listed_);
            Routines::StopAll(g->components_[i].get());
        }
    } else {
        for (size_t i = 1; i < g->components_.size(); ++i) Track(g->components_[i].get());
    }
    if (constructionDepth_ > 0) {
        L().pendingSync.push_back(g);
    } else {
        SyncObject(g);
    }
    if (g->destroyed_) return;
    // A child's enable step may move children out or in (a part that leaves its parent as it
    // shows): walk the children as they were, so none after it is skipped, and leave the ones
    // that moved to the state their new place gave them.
    if (g->transform_->children_.empty()) return;
    const std::vector<Transform*> kids = g->transform_->children_;
    for (Transform* k : kids) {
        if (IsLive(k) && k->parent_ == g->transform_) UpdateHierarchyState(k->gameObject(), g->activeInHierarchy_);
    }
}

void World::SetActive(GameObject* g, bool value) {
    if (g->destroyed_ || g->activeSelf_ == value) return;
    ++liveSetVersion_;
    g->activeSelf_ = value;
    Transform* parent = g->transform_->parent_;
    bool parentActive = !parent || parent->gameObject()->activeInHierarchy_;
    UpdateHierarchyState(g, parentActive);
}

void World::OnParentChanged(GameObject* g) {
    ++liveSetVersion_;
    Transform* parent = g->transform_->parent_;
    auto it = std::find(L().roots.begin(), L().roots.end(), g);
    if (parent && it != L().roots.end()) L().roots.erase(it);
    if (!parent && it == L().roots.end()) L().roots.push_back(g);
    if (parent) g->dontDestroyOnLoad_ = false;
    UpdateHierarchyState(g, !parent || parent->gameObject()->activeInHierarchy_);
}

int World::RootIndex(const GameObject* g) {
    auto it = std::find(L().roots.begin(), L().roots.end(), g);
    return it == L().roots.end() ? -1 : static_cast<int>(it - L().roots.begin());
}

// ---------------------------------------------------------------- destruction

void World::ScheduleDestroy(Object* o, float delay) {
    if (!o || !o->IsAlive()) return;
    if (auto* g = dynamic_cast<GameObject*>(o)) g->pendingDestroy_ = true;
    F().pendingDestroys.push_back({o, o->slot(), o->generation(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::DestroyNow(Object* o) {
    if (!o || !o->IsAlive()) return;
    if (auto* c = dynamic_cast<Component*>(o)) {
        if (c->destroyed_) return;
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead");
            return;
        }
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        Routines::StopAll(c);
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        NoteLeaving(c, c->listed_);
        CancelInvokes(c, nullptr);
        c->Invalidate();
        F().deadComponents.push_back(c);
        return;
    }
    auto* root = dynamic_cast<GameObject*>(o);
    if (!root || root->destroyed_) return;

    std::vector<GameObject*> tree{root};
    root->CollectChildren(tree);  // appends the whole subtree
    for (size_t i = 1; i < tree.size(); ++i) tree[i]->CollectChildren(tree);
    tree.erase(std::unique(tree.begin(), tree.end()), tree.end());
    // Disable everything first, then destroy: OnDestroy never sees a sibling half-torn.
    for (GameObject* g : tree) {
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            Routines::StopAll(c);
            if (c->enableCalled_ && !c->destroyed_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 1; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            if (c->awoken_) c->OnDestroy();
            c->destroyed_ = true;
            NoteLeaving(c, c->listed_);
            CancelInvokes(c, nullptr);
        }
    }
    root->transform_->DetachFromParent();
    auto it = std::find(L().roots.begin(), L().roots.end(), root);
    if (it != L().roots.end()) L().roots.erase(it);
    for (GameObject* g : tree) {
        g->destroyed_ = true;
        g->activeInHierarchy_ = false;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            NoteLeaving(c.get(), c->listed_);
            c->Invalidate();
        }
        g->Invalidate();
    }
    F().anyDeadObjects = true;
}

void World::DestroySceneObjects() {
    std::vector<GameObject*> doomed;
    for (GameObject* g : L().roots)
        if (!g->dontDestroyOnLoad_) doomed.push_back(g);
    for (GameObject* g : doomed) DestroyNow(g);
}

void World::RunDueDestroys() {
    auto& pending = F().pendingDestroys;
    if (pending.empty()) return;
    double now = Time::timeAsDouble() + Time::kWaitSlack;
    // Destroying may schedule more; take the due ones out first.
    std::vector<PendingDestroy> due;
    for (auto& p : pending)
        if (p.due <= now) due.push_back(p);
    pending.erase(std::remove_if(pending.begin(), pending.end(), [now](const PendingDestroy& p) { return p.due <= now; }),
                  pending.end());
    for (auto& p : due)
        if (Alive(p.object, p.slot, p.generation)) DestroyNow(p.object);
}

void World::ReleaseDestroyed() {
    auto& f = F();
    if (f.deadComponents.empty() && !f.anyDeadObjects) return;
    L().components.erase(std::remove_if(L().components.begin(), L().components.end(), [](Component* c) { return c->destroyed_; }),
                      L().components.end());
    for (Component* c : f.deadComponents) {
        GameObject* g = c->gameObject_;
        if (g->destroyed_) continue;  // freed with its object below
        auto& list = g->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    f.deadComponents.clear();
    if (f.anyDeadObjects) {
        L().objects.erase(std::remove_if(L().objects.begin(), L().objects.end(), [](const auto& g) { return g->destroyed_; }),
                       L().objects.end());
        f.anyDeadObjects = false;
    }
}

// ---------------------------------------------------------------- delayed calls

namespace {

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
};

}  // namespace

const std::string& World::InternInvokeKey(std::string_view key) {
    // Never cleared: the keys are the game's method names, a fixed few.
    static std::unordered_set<std::string, KeyHash, std::equal_to<>> keys;
    auto it = keys.find(key);
    if (it == keys.end()) it = keys.emplace(key).first;
    return *it;
}

void World::AddInvoke(Component* owner, std::string_view key, float delay, float rate, std::function<void()> fn) {
    F().invokes.push_back({owner, owner->slot(), owner->generation(), &InternInvokeKey(key),
                           Time::timeAsDouble() + std::max(0.0f, delay), rate, std::move(fn)});
}

void World::CancelInvokes(const Component* owner, const std::string_view* key) {
    const std::string* k = key ? &InternInvokeKey(*key) : nullptr;
    for (auto& e : F().invokes)
        if (e.owner == owner && (!k || e.key == k)) e.cancelled = true;
}

bool World::HasInvoke(const Component* owner, const std::string_view* key) {
    const std::string* k = key ? &InternInvokeKey(*key) : nullptr;
    for (auto& e : F().invokes)
        if (!e.cancelled && e.owner == owner && (!k || e.key == k)) return true;
    return false;
}

void World::RunInvokes() {
    auto& f = F();
    if (f.invokes.empty()) return;
    double now = Time::timeAsDouble() + Time::kWaitSlack;
    const size_t count = f.invokes.size();
    for (size_t i = 0; i < count; ++i) {
        auto& e = f.invokes[i];
        if (e.cancelled) continue;
        if (!Alive(e.owner, e.slot, e.generation)) {
            e.cancelled = true;
            continue;
        }
        if (e.due > now) continue;
        if (e.rate < 0) {
            e.cancelled = true;
        } else {
            e.due += std::max(e.rate, 1e-4f);
        }
        // The call may add invokes (reallocating the list), so the function is moved out for
        // the call; a repeating one is put back (at the same index: nothing is erased before the
        // loop ends).
        std::function<void()> fn = std::move(f.invokes[i].fn);
        if (fn) fn();
        if (f.invokes[i].rate >= 0 && !f.invokes[i].cancelled) f.invokes[i].fn = std::move(fn);
    }
    f.invokes.erase(std::remove_if(f.invokes.begin(), f.invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                    f.invokes.end());
}

// ---------------------------------------------------------------- frame

int World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    int id = F().nextHookId++;
    F().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void World::RemoveFrameHook(int id) {
    auto& h = F().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& k) { return k.id == id; }), h.end());
}

void World::AddResetHook(std::function<void()> hook) { F().resetHooks.push_back(std::move(hook)); }

void World::RunHooks(FramePhase phase) {
    auto& hooks = F().hooks;
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].phase == phase) hooks[i].fn();
}

namespace {

// A round of shots lists thousands of components, each its own block of the heap, in an order
// that has nothing to do with where they lie: asking for a component a few visits ahead, and for
// its object (read from the component by then), lets the waits on memory overlap.
inline void PrefetchAhead(const std::vector<Listed>& items, size_t i) {
    constexpr size_t kFar = 8, kNear = 4;
    if (i + kFar < items.size()) __builtin_prefetch(items[i + kFar].c);
    if (i + kNear < items.size()) __builtin_prefetch(items[i + kNear].c->gameObject());
}

// Walks one phase's list up to the components registered before the walk began.
template <class F>
void Walk(PhaseList& list, uint64_t bound, F&& visit) {
    list.walking = true;
    for (size_t i = 0; i < list.items.size(); ++i) {
        PrefetchAhead(list.items, i);
        if (list.items[i].order > bound) break;
        Component* c = list.items[i].c;
        list.cursor = i;
        visit(c);
    }
    list.walking = false;
    for (Component* c : list.pending) InsertSorted(list.items, c, c->order());
    list.pending.clear();
}

}  // namespace

void World::Step() {
    Time::BeginFrame();
    net::WebRequest::PollForFrame();
    net::WebSocket::PollAll();
    RunHooks(FramePhase::EarlyUpdate);

    auto live = [](const Component* c) {
        return c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_;
    };
    Walk(L().phases[kFixedPhase], L().lastComponentOrder, [&](Component* c) {
        if (live(c)) c->FixedUpdate();
    });
    RunHooks(FramePhase::Physics);

    Walk(L().phases[kStartPhase], L().lastComponentOrder, [](Component* c) {
        if (!c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) {
            c->started_ = true;
            c->Start();
        }
    });
    Walk(L().phases[kUpdatePhase], L().lastComponentOrder, [&](Component* c) {
        if (live(c)) c->Update();
    });
    RunInvokes();
    Routines::Tick(false);
    RunHooks(FramePhase::Update);

    Walk(L().phases[kLatePhase], L().lastComponentOrder, [&](Component* c) {
        if (live(c)) c->LateUpdate();
    });
    RunHooks(FramePhase::LateUpdate);

    Routines::Tick(true);
    RunHooks(FramePhase::EndOfFrame);
    SceneManager::ProcessPending();
    RunDueDestroys();
    CompactPhases();
    ReleaseDestroyed();
}

void World::SendApplicationPause(bool paused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void World::SendApplicationFocus(bool focused) {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    });
}

void World::SendApplicationQuit() {
    ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    });
}

void World::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void World::StepSeconds(float seconds) {
    double end = Time::unscaledTimeAsDouble() + seconds - 1e-9;
    while (Time::unscaledTimeAsDouble() < end) Step();
}

void World::Reset() {
    net::WebRequest::AbortAll();
    Routines::Reset();
    auto& f = F();
    f.invokes.clear();
    f.pendingDestroys.clear();
    f.deadComponents.clear();
    f.anyDeadObjects = false;
    for (auto& g : L().objects) {
        g->destroyed_ = true;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            c->Invalidate();
        }
        g->Invalidate();
    }
    // Children are owned by the list too; unlink before freeing so no destructor walks them.
    for (auto& g : L().objects) g->transform_->children_.clear();
    L().objects.clear();
    L().components.clear();
    L().roots.clear();
    L().pendingSync.clear();
    for (auto& phase : L().phases) phase = PhaseList{};
    L().leaving.clear();
    constructionDepth_ = 0;
    SceneManager::ResetState();
    Time::Reset();
    Application::Reset();
    for (auto& h : f.resetHooks) h();
}

}  // namespace engine
