#pragma once
// A picture straight from a texture, held by name with its pixel size when known.
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    const std::string& textureName() const { return textureName_; }
    std::optional<Vector2> textureSize() const { return textureSize_; }
    void SetTexture(std::string name, std::optional<Vector2> pixelSize = std::nullopt) {
        textureName_ = std::move(name);
        textureSize_ = textureName_.empty() ? std::nullopt : pixelSize;
    }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }

    // Sizes the rect to the texture's pixels times the uv rect; without a size nothing changes.
    void SetNativeSize();

private:
    std::string textureName_;
    std::optional<Vector2> textureSize_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
