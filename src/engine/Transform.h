#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy itself.
// World values are computed from the parent chain on demand.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class alignas(64) Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Turns the object so that its up axis points along `dir` (a 2D game's notion of facing).
    void SetUp(const Vector3& dir);

    void Translate(const Vector3& delta) { SetPosition(position() + delta); }
    void Rotate(const Vector3& eulers) { localRotation_ = localRotation_ * Quaternion::Euler(eulers); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

    Transform* parent() const { return parent_; }
    GameObject* parentObject() const;
    // Keeps the world position, rotation and scale unless told otherwise, as engines do.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Makes room for `count` children, so that parenting that many later allocates nothing.
    void ReserveChildren(size_t count) { children_.reserve(count); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A direct child by name, or a path of names ("Panel/Button"); inactive children included.
    Transform* Find(std::string_view nameOrPath) const;

    // Internal: where the pose lies (position, rotation, scale and parent, one cache line), for
    // walks over thousands of transforms that ask for it a few visits ahead.
    const void* poseLine() const { return &localPosition_; }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    // The pose, which every frame reads of every moving thing, fills the line after the
    // component's own: the transform starts on a line of its own (see alignas above), so reading
    // a pose waits on one line of memory, not on two.
    Vector3 localPosition_{};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
