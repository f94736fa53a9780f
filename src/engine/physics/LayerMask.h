#pragma once
// Layer masks and the layer name table. Layers 0..31 are the object's GameObject::layer(); a
// mask has bit n set for layer n. The built-in names are fixed; the game names its own layers
// once at start-up with Physics2D::SetLayerName (the names survive World::Reset, like other
// registrations).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names are skipped with a warning.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }

    // Names a game layer (3, 6..31). Built-in layers keep their names. Returns false on bad input.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
