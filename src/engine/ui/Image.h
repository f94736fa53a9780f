#pragma once
// A picture. The sprite is held by name with its pixel size when known (SetNativeSize uses that
// size); a registered sprite record can be given instead and is kept alongside.
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const std::string& spriteName() const { return spriteName_; }
    std::optional<Vector2> spriteSize() const { return spriteSize_; }
    bool hasSprite() const { return !spriteName_.empty(); }
    // An empty name clears the sprite (the image then draws its colour as a plain box).
    void SetSprite(std::string name, std::optional<Vector2> pixelSize = std::nullopt);
    // Takes the record's name and pixel size; an empty ref clears the sprite.
    void SetSprite(SpriteRef sprite);
    const SpriteRef& sprite() const { return sprite_; }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN is ignored.
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool v) { fillCenter_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // Sizes the rect to the sprite's pixel size. Without a sprite size nothing changes.
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    std::string spriteName_;
    std::optional<Vector2> spriteSize_;
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
