/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. Changes to the
 * value or its limits go through Set, which redraws and notifies only when the clamped value
 * differs.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet its fraction of the range may have moved: 5
    // in 0..10 sits at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    float out = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) out = Mathf::Round(out);
    return out;
}

void Slider::Set(float v, bool sendCallback) {
    if (std::isnan(v)) return;
    const float clamped = ClampValue(v);
    if (clamped == value_) return;
    value_ = clamped;
    // Visuals are updated before the callback, so a listener sees the rects already in place.
    UpdateVisuals();
    if (sendCallback) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits leave no range to divide by.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::Lerp(minValue_, maxValue_, t)); }

void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int axis = (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1;
    // Anchors grow rightward and upward, so only the two opposite directions need mirroring.
    const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    const float t = normalizedValue();
    auto set = [axis](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };

    if (RectTransform* fill = fillRect_.get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            // A Filled image keeps its anchors and shows the fraction through its fill amount.
            image->SetFillAmount(t);
        } else {
            Vector2 min = fill->anchorMin(), max = fill->anchorMax();
            // Mirrored, the fill hangs from the far edge: 0.3 spans anchors 0.7 to 1. Only the
            // slider's axis is changed; the other keeps its anchors.
            if (reversed) {
                set(min, 1.0f - t);
                set(max, 1.0f);
            } else {
                set(min, 0.0f);
                set(max, t);
            }
            fill->SetAnchors(min, max);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        // Both handle anchors get the same fraction, so the handle keeps its own size along the
        // axis and only its position follows the value.
        const float at = reversed ? 1.0f - t : t;
        set(min, at);
        set(max, at);
        handle->SetAnchors(min, max);
    }
}

}  // namespace engine
