/*
 * Handles an object's tag and layer, the attaching of components, message delivery and searches by
 * name or tag. Creation, activation and destruction are handed to World. Attach takes ownership of
 * a component before registering it with the world, and merges its callbacks and trigger tags into
 * the object's masks. Messages reach components through Component::CallHandler, and the searches
 * return only objects active in the hierarchy.
 */
#include "engine/GameObject.h"

#include "engine/TagBits.h"

#include "engine/Log.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) { tagBit_ = TagBit(tag_); }

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    // tagBit_ is derived from tag_, so the two must change together.
    tagBit_ = TagBit(tag_);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

void GameObject::SetActive(bool value) { World::SetActive(this, value); }

Component* GameObject::Attach(std::unique_ptr<Component> component, uint8_t callbacks, uint64_t triggerTags) {
    Component* c = component.get();
    c->callbacks_ = callbacks;
    componentCallbacks_ |= callbacks;
    // TriggerTagsOf gives kAnyTag for a class that lists no tags. Without this test, a component
    // with no trigger callback would make the whole object react to every tag.
    if (callbacks & (callback::kTriggerEnter | callback::kTriggerStay | callback::kTriggerExit))
        triggerInterest_ |= triggerTags;
    if (destroyed_) {
        Log::Error("AddComponent on a destroyed object '" + name_ + "' is ignored");
        return nullptr;
    }
    // The owner and the list entry are set first, so the component is fully attached when the
    // world registers it.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    World::RegisterComponent(c);
    return c;
}

size_t GameObject::ChildCount() const { return transform_->children().size(); }
GameObject* GameObject::ChildAt(size_t index) const { return transform_->children()[index]->gameObject(); }
GameObject* GameObject::Parent() const { return transform_->parentObject(); }

void GameObject::CollectChildren(std::vector<GameObject*>& out) const {
    for (Transform* t : transform_->children()) out.push_back(t->gameObject());
}

void GameObject::SendMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    bool received = false;
    if (activeInHierarchy_) {
        // A handler may add components and make the vector reallocate, so the loop goes by index
        // and rereads the size; components added this way are visited too.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->destroyed_ && c->CallHandler(method, arg)) received = true;
        }
    }
    // An inactive object delivers nothing, so it also counts as having no receiver.
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("SendMessage " + std::string(method) + " has no receiver!");
    }
}

void GameObject::BroadcastMessage(std::string_view method, const MessageArg& arg, SendMessageOptions options) {
    std::vector<GameObject*> tree{this};
    // The list grows while it is read: each object appends its direct children, until the whole
    // tree is there, parents before children. Inactive objects are collected too and skipped
    // below, where the check comes just before delivery, so an object switched off by an earlier
    // handler gets nothing.
    for (size_t i = 0; i < tree.size(); ++i) tree[i]->CollectChildren(tree);
    bool received = false;
    for (GameObject* g : tree) {
        if (!g->activeInHierarchy_) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->destroyed_ && c->CallHandler(method, arg)) received = true;
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        Log::Error("BroadcastMessage " + std::string(method) + " has no receiver!");
    }
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    bool absolute = nameOrPath.front() == '/';
    if (absolute) nameOrPath.remove_prefix(1);
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = nameOrPath.substr(0, slash);
        std::string_view rest = nameOrPath.substr(slash + 1);
        // For "Canvas/Panel/Button" the root must be named "Canvas" and "Panel/Button" is searched
        // below it. Roots can share a name, so the next one is tried when the path is missing or
        // its target inactive.
        for (GameObject* root : World::roots()) {
            if (root->name() != head || !root->activeInHierarchy()) continue;
            Transform* t = root->transform()->Find(rest);
            if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject* g) {
        // The walk goes on after a match, so the `!found` test is what keeps the first one.
        if (!found && g->activeInHierarchy() && g->name() == nameOrPath) found = g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    World::ForEachObject([&](GameObject* g) {
        if (!found && g->activeInHierarchy() && g->tag() == tag) found = g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::ForEachObject([&](GameObject* g) {
        if (g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    });
    return out;
}

void Destroy(Object* object, float delay) { World::ScheduleDestroy(object, delay); }

void DestroyImmediate(Object* object) { World::DestroyNow(object); }

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    if (object->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object->name() + "'");
    }
    // Given a child, this marks its root, so everything else under that root is kept as well.
    object->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
