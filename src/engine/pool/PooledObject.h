#pragma once
// The bookkeeping a pool attaches to every copy it makes: which pool and sub-pool the copy
// belongs to, whether it is out (spawned), and where it sits in the sub-pool's spawned list.
// The copy's own components never need it; the pool finds it with GetComponent.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

class Pool;

class PooledObject final : public Component {
public:
    bool spawned() const { return spawnedIndex_ >= 0; }
    // Changes with every spawn, so a delayed despawn asked for in one life of the copy never
    // returns it during a later life.
    uint32_t life() const { return life_; }
    Pool* pool() const { return pool_.get(); }

    void OnDestroy() override;

private:
    friend class Pool;
    Ref<Pool> pool_;
    int subPool_ = -1;
    int spawnedIndex_ = -1;
    uint32_t life_ = 0;
};

}  // namespace engine
