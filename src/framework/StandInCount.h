#pragma once
// A quicker front for a singleton base's look-up, for the few classes the game reads on every
// hit or volley. The bases look again whenever the world's set of live objects changed and the
// cached instance is a stand-in, and a busy round switches objects on and off between any two
// reads, so each read walked every component. Only a placed instance can take a stand-in's
// place, though, and none appears unless one is built: a class that counts its constructions
// lets its stand-in answer at once while no placed instance exists, active or not.
// Include it only from such a class's source file.
#include <cstdint>

#include "framework/Singleton.h"

namespace singleton_detail {

struct BuiltCount {
    uint64_t built = 0;                 // instances ever built, stand-ins and placed ones alike
    uint64_t countedAt = ~uint64_t{0};  // `built` at the last count of placed instances
    bool placedExists = true;           // what that count found
};

// Whether `cached` is a stand-in that may answer without the base's look-up.
template <class T>
bool StandInHolds(const T* cached, BuiltCount& count) {
    if (!cached || !IsStandIn(cached)) return false;
    if (count.built != count.countedAt) {
        count.countedAt = count.built;
        count.placedExists = false;
        for (const T* t : engine::FindObjectsOfType<T>(true)) count.placedExists = count.placedExists || !IsStandIn(t);
    }
    return !count.placedExists;
}

}  // namespace singleton_detail
