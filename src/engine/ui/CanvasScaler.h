#pragma once
// Decides the scale factor of the root canvas on its object. With ScaleWithScreenSize the
// factor blends, on a log2 scale, between fitting the reference width and the reference
// height (matchWidthOrHeight 0 = width, 1 = height); Expand takes the smaller factor and Shrink
// the larger. ConstantPhysicalSize has no screen density to work with headless and acts as
// ConstantPixelSize.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    // Components below 1e-5 are raised to it, so the factor stays finite.
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float matchWidthOrHeight() const { return match_; }
    // Clamped to [0, 1].
    void SetMatchWidthOrHeight(float value) { match_ = Mathf::Clamp01(value); }
    // The factor of ConstantPixelSize; not positive is rejected.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    float ComputeScaleFactor(Vector2 screenPixels) const;

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
