/*
 * Keeps each pose in the parent's space and works out world values by recursing up the parent
 * links, so nothing is cached and moving a parent moves its whole subtree. World setters run the
 * same chain backwards to store a local value. Hierarchy edits keep two records in step, the
 * child's parent_ and the parent's children_; SetParent then reports to the World, which tracks
 * roots and active state.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
Vector3 Div(const Vector3& a, const Vector3& b) {
    // A zero divisor gives 0, not infinity or NaN, so an axis flattened by scale stays finite.
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

GameObject* Transform::parentObject() const { return parent_ ? parent_->gameObject() : nullptr; }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left; quaternion
    // products do not commute.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetUp(const Vector3& dir) {
    SetRotation(Quaternion::LookRotation2D(Vector2{dir.x, dir.y}));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = localRotation_ * Mul(localScale_, p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    // Undoes TransformPoint in reverse order: at local position 10 with scale 2, unrotated, 3 maps
    // to 16 and comes back as (16 - 10) / 2 = 3.
    return Div(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // World values are read through the old parent, so this must come before the detach.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        localScale_ = parent_ ? Div(worldScale, parent_->lossyScale()) : worldScale;
    }
    // Comes last because enable and disable callbacks can run inside it, and they then find the
    // new links and pose.
    World::OnParentChanged(gameObject());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::RootIndex(gameObject());
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal: among 3 children the top index is 2, so SetAsLastSibling may pass
    // 3.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as its own child here; a null `other` gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first child matching each name and does not backtrack to a later namesake. An empty
// path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject()->name() == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
