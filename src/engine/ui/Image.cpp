/*
 * Keeps the sprite's name, size and record in step, and reports the pixel size as preferred size,
 * or 0 when it is unknown or the image is tiled.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetSprite(std::string name, std::optional<Vector2> pixelSize) {
    sprite_.reset();
    spriteName_ = std::move(name);
    spriteSize_ = spriteName_.empty() ? std::nullopt : pixelSize;
}

void Image::SetSprite(SpriteRef sprite) {
    if (!sprite) {
        SetSprite(std::string());
        return;
    }
    SetSprite(sprite->name, sprite->pixelSize());
    // Must come last, because the name overload called above resets sprite_.
    sprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) return;
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    if (!spriteSize_) return;
    RectTransform* rt = rectTransform();
    // With both anchors at one point, sizeDelta is the rect's whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(*spriteSize_);
}

float Image::preferredWidth() const {
    if (!spriteSize_ || type_ == Type::Tiled) return 0.0f;
    return spriteSize_->x;
}

float Image::preferredHeight() const {
    if (!spriteSize_ || type_ == Type::Tiled) return 0.0f;
    return spriteSize_->y;
}

}  // namespace engine
