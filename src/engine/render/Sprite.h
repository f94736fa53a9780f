#pragma once
// A sprite as the game sees it: a named picture with a size in world units and a pivot.
// Nothing is drawn; renderers and tests read the record. Sprites are registered by resource
// path (like templates) and survive World::Reset.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Sprite {
    std::string name;
    Vector2 size{1.0f, 1.0f};     // world units at scale 1
    Vector2 pivot{0.5f, 0.5f};    // normalized within the rectangle, (0, 0) bottom-left
    float pixelsPerUnit = 100.0f;

    Vector2 pixelSize() const { return size * pixelsPerUnit; }
};

using SpriteRef = std::shared_ptr<const Sprite>;

class Sprites {
public:
    // Replaces an earlier sprite at the same path; holders of the old one keep it.
    // The sprite's name defaults to the last path segment.
    static SpriteRef Register(const std::string& path, Sprite sprite);
    static bool Has(std::string_view path);
    // The sprite at `path`, or empty with a logged error.
    static SpriteRef Load(std::string_view path);
    // The same without the error line.
    static SpriteRef TryLoad(std::string_view path);
    // Every registered path, in order.
    static std::vector<std::string> Paths();
    static void Clear();
};

}  // namespace engine
