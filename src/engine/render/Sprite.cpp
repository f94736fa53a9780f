/*
 * Keeps sprites in one ordered map from path to shared constant record. Register writes it and the
 * lookups hand out shares of the same record, so Clear drops only the map's share.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/Log.h"

namespace engine {

namespace {

// Built on first use, so it is ready even for calls made during static initialisation. std::less<>
// allows searching by string_view.
std::map<std::string, SpriteRef, std::less<>>& Registry() {
    static std::map<std::string, SpriteRef, std::less<>> sprites;
    return sprites;
}

}  // namespace

SpriteRef Sprites::Register(const std::string& path, Sprite sprite) {
    if (path.empty()) {
        Log::Error("Sprites::Register: empty path");
        return nullptr;
    }
    if (sprite.name.empty()) {
        // "icons/gold" gives "gold", and a path without a slash is used whole.
        auto slash = path.find_last_of('/');
        sprite.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    auto ref = std::make_shared<const Sprite>(std::move(sprite));
    Registry()[path] = ref;
    return ref;
}

bool Sprites::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

SpriteRef Sprites::TryLoad(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second;
}

SpriteRef Sprites::Load(std::string_view path) {
    SpriteRef s = TryLoad(path);
    if (!s) Log::Error("Sprite not found: " + std::string(path));
    return s;
}

std::vector<std::string> Sprites::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, sprite] : Registry()) out.push_back(path);
    return out;
}

void Sprites::Clear() { Registry().clear(); }

}  // namespace engine
