#pragma once
// Bullet containers and markers: BulletAutoRelease keeps a container of bullets or bullet parts
// alive only as long as its parts are (an empty non-bullet container is destroyed; a bullet
// container is switched off once none of its parts is active, and brings its children back with
// it when switched on again). BulletNew only marks a bullet template.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class BulletAutoRelease : public engine::Component {
public:
    bool bull = false;
    engine::Ref<engine::Transform> mTransform;
    std::vector<engine::Ref<engine::GameObject>> coreObjects;

    void Awake() override { mTransform = transform(); }
    void OnEnable() override;
    void Update() override;
};

class BulletNew : public engine::Component {};
