#pragma once
// The base of components that size or place rects (layout groups, content size fitters).
// While enabled they take part in the automatic rebuild after LateUpdate: a controller whose
// inputs (its settings, its own size, its children's sizes and the set of active children)
// changed since the last rebuild has its layout root rebuilt. Moving a laid-out child by hand
// does not count as a change, so such a move stays until something else changes.
#include <cstdint>

#include "engine/Component.h"

namespace engine {

class RectTransform;

class LayoutController : public Component {
public:
    // Sizes along `axis` for the size pass (fitters) and places along it (groups).
    virtual void SetLayout(int axis) = 0;
    // A fingerprint of everything the layout depends on.
    virtual uint64_t InputSignature() const = 0;

    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

    uint64_t lastSignature = 0;
};

// FNV-1a over the bytes of the values, for signatures.
inline uint64_t MixSignature(uint64_t h, const void* data, unsigned size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (unsigned i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class T>
uint64_t MixSignature(uint64_t h, const T& value) {
    return MixSignature(h, &value, sizeof(T));
}
constexpr uint64_t kSignatureSeed = 14695981039346656037ull;

}  // namespace engine
