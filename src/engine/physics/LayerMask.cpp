/*
 * Translates between layer numbers and names through one process-wide table of 32 strings, in
 * which an empty string marks an unnamed layer. Lookups and the setter share that table, and mask
 * building goes through the name lookup.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/Log.h"

namespace engine {

namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

bool BuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask.GetMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        // Water and UI are layers 4 and 5, so asking for both gives 16 | 32 = 48.
        mask |= 1 << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Log::Error("SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    if (BuiltIn(layer)) {
        Log::Error("SetLayerName: layer " + std::to_string(layer) + " is a built-in layer and keeps its name");
        return false;
    }
    Names()[layer] = std::move(name);
    return true;
}

}  // namespace engine
