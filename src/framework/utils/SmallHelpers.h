#pragma once
// Small helpers of the scene: a transform snapshot, a follower, the hierarchy-activity test and
// a routine wrapper that keeps a result.
#include <functional>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

// A snapshot of a transform that can be applied back.
struct MGData_Transform {
    engine::Vector3 localPosition;
    engine::Quaternion localRotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 localScale;
    engine::Vector3 position;
    engine::Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 lossyScale;  // recorded, never applied

    MGData_Transform() = default;
    explicit MGData_Transform(const engine::Transform* fromTransform) { GetData(fromTransform); }
    void GetData(const engine::Transform* fromTransform);
    // Local or world position and rotation, then the local scale in both cases.
    void SetData(engine::Transform* toTransform, bool isLocal) const;
};

// Pulls its object towards the target each frame by a fixed share of the distance.
class LefpToPoint : public engine::Component {
public:
    bool isLefp = false;
    engine::Ref<engine::Transform> targetTranform;
    float speedLefp = 100.0f;
    void Update() override;
};

struct GameObjectExtensions {
    // Active in the scene: it and every ancestor are active.
    static bool GetActive(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

// Runs a routine that reports a result into a shared slot; a caller waits on `coroutine()` and
// then reads `result()`. The routine writes `*slot = value` whenever it has a (newer) value.
template <class T>
class CoroutineWithData {
public:
    using Slot = std::shared_ptr<std::optional<T>>;

    CoroutineWithData(engine::Component* owner, std::function<engine::Routine(Slot)> target)
        : result_(std::make_shared<std::optional<T>>()) {
        if (owner && target) coroutine_ = owner->StartCoroutine(Run(target(result_)));
    }

    engine::Coroutine coroutine() const { return coroutine_; }
    // Empty until the routine has produced a value.
    const std::optional<T>& result() const { return *result_; }

private:
    static engine::Routine Run(engine::Routine target) { co_await std::move(target); }

    Slot result_;
    engine::Coroutine coroutine_;
};
