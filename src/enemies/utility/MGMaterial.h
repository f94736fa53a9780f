#pragma once
// A material's named float and colour properties, shared by every renderer that uses it. Headless there is
// no shader: the values are kept so effects and tests can read what would be drawn.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"

class MGMaterial {
public:
    bool HasProperty(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    // 0 for a property the material does not have.
    float GetFloat(std::string_view name) const {
        const auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    // Writing an existing property allocates nothing.
    void SetFloat(std::string_view name, float value) {
        if (auto it = floats_.find(name); it != floats_.end()) {
            it->second = value;
            return;
        }
        floats_.emplace(std::string(name), value);
    }

    // White for a colour the material does not have.
    engine::Color GetColor(std::string_view name) const {
        const auto it = colors_.find(name);
        return it == colors_.end() ? engine::Color::white() : it->second;
    }
    void SetColor(std::string_view name, const engine::Color& value) {
        if (auto it = colors_.find(name); it != colors_.end()) {
            it->second = value;
            return;
        }
        colors_.emplace(std::string(name), value);
    }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, engine::Color, std::less<>> colors_;
};

using MGMaterialRef = std::shared_ptr<MGMaterial>;
