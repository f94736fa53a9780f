#pragma once
// One authored dive route: the world positions of its five transforms, in order.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class EnemyFlyPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> listTrans;
};
