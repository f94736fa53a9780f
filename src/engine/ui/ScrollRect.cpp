/*
 * Moves a content rect behind a viewport by writing its anchored position, with the limits worked
 * out in the viewport's local space. Drags, the wheel and the per-frame step ask CalculateOffset
 * for the correction that keeps the content inside, then write through SetContentAnchoredPosition,
 * which holds a locked axis still. Setting a normalized position writes directly instead. While a
 * drag moves the content, LateUpdate measures its velocity from that movement; after the release
 * it coasts or springs back, then reports a changed normalized position.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Rubber-band resistance when dragging past the edge.
float RubberDelta(float overStretching, float viewSize) {
    // The view size is a divisor below, so an empty view gives no stretch.
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows ever more slowly and stays below viewSize: 100 units past the edge of a 500
    // unit view give (1 - 1 / 1.11) * 500, about 49.5. It keeps the sign of the overshoot.
    return (1.0f - (1.0f / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* r) {
    content_.Reset(r);
    if (r) {
        prevPosition_ = r->anchoredPosition();
        // Taking the current position as already reported keeps the assignment itself from raising
        // onValueChanged in the next LateUpdate.
        lastReported_ = normalizedPosition();
    }
}

void ScrollRect::SetViewport(RectTransform* r) { viewport_.Reset(r); }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

float ScrollRect::CanvasScale() const {
    const Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1.0f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Vector3 corners[4];
    // All four corners go through world space into the viewport's space, so a content that is
    // scaled or rotated against the view still gets an enclosing axis-aligned box.
    c->GetWorldCorners(corners);
    Vector2 min{Mathf::Infinity, Mathf::Infinity}, max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& w : corners) {
        const Vector2 p = v->transform()->InverseTransformPoint(w);
        min = Vector2::Min(min, p);
        max = Vector2::Max(max, p);
    }
    // A content smaller than the view is treated as filling it, aligned by its pivot.
    const Bounds view = ViewBounds();
    Bounds b{min, max};
    for (int a = 0; a < 2; ++a) {
        const float excess = At(view.size(), a) - At(b.size(), a);
        if (excess > 0.0f) {
            const float pivot = At(c->pivot(), a);
            // The missing length is shared out by the pivot: a content 100 high in a view of 300
            // with pivot y 1 grows by 200 at the bottom and 0 at the top, so it rests against the
            // top edge.
            At(b.min, a) -= excess * pivot;
            At(b.max, a) += excess * (1.0f - pivot);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    // A zero offset means nothing needs correcting, which is also the answer when movement is
    // unrestricted.
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    const bool allowed[2] = {horizontal_, vertical_};
    for (int a = 0; a < 2; ++a) {
        if (!allowed[a]) continue;
        At(content.min, a) += At(delta, a);
        At(content.max, a) += At(delta, a);
        // A gap at the lower edge is closed first. With the view at 0..100 and the content at
        // -50..150, a delta of 70 puts the content at 20..220, so the offset is -20.
        if (At(content.min, a) > At(view.min, a)) {
            At(offset, a) = At(view.min, a) - At(content.min, a);
        } else if (At(content.max, a) < At(view.max, a)) {
            At(offset, a) = At(view.max, a) - At(content.max, a);
        }
    }
    return offset;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!content_) return 0.0f;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    // With nothing hidden there is no range to divide by, so the position is one end or the other.
    // ContentBounds pads a small content to the view's size, which leads here.
    if (hidden <= 0.0f) return At(view.min, axis) > At(content.min, axis) ? 1.0f : 0.0f;
    // View 0..100 over content -50..150 hides 100 units, 50 of them below the view, which gives
    // 0.5.
    return (At(view.min, axis) - At(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || std::isnan(value)) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = At(content.size(), axis) - At(view.size(), axis);
    // The value is not clamped, so one outside 0..1 places the content past its edge. For view
    // 0..100 with 100 hidden, 0.25 wants the content's lower edge at -25.
    const float wantedMin = At(view.min, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    const float moved = At(p, axis) + wantedMin - At(content.min, axis);
    // Differences up to 0.01 are ignored, so setting the position it already has does not stop a
    // coasting content.
    if (Mathf::Abs(moved - At(p, axis)) > 0.01f) {
        At(p, axis) = moved;
        c->SetAnchoredPosition(p);
        velocity_ = Vector2::zero();
    }
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 old = c->anchoredPosition();
    if (!horizontal_) p.x = old.x;
    if (!vertical_) p.y = old.y;
    if (p != old) c->SetAnchoredPosition(p);
}

void ScrollRect::Scroll(Vector2 notches) {
    RectTransform* c = content_.get();
    // During a drag the wheel is ignored, since OnDrag places the content from its start position
    // and would overwrite the wheel's move.
    if (!c || !isActiveAndEnabled() || dragging_) return;
    // Wheel up shows what is above: the content moves down; a turn right shows what is right.
    Vector2 delta{-notches.x * kScrollStep, -notches.y * kScrollStep};
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    if (delta == Vector2::zero()) return;
    velocity_ = Vector2::zero();
    Vector2 position = c->anchoredPosition() + delta;
    // A wheel never stretches past the edge: it stops there, whatever the movement type.
    if (movementType_ != MovementType::Unrestricted) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    dragging_ = true;
    dragOffset_ = Vector2::zero();
    // OnDrag adds the whole pointer travel to this position instead of moving step by step, so a
    // pointer that returns past the edge retraces the same stretch.
    contentStartPosition_ = content_->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    // Pointer movement is divided by the canvas scale: 10 pixels at scale 2 move the content 5
    // units.
    dragOffset_ += data.delta / CanvasScale();
    Vector2 position = contentStartPosition_ + dragOffset_;
    const Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly at the edge; Elastic then lets it out again by the damped part
    // of the overshoot. The offset points back inside, so subtracting moves outward.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a) {
            if (At(offset, a) != 0.0f) At(position, a) -= RubberDelta(At(offset, a), At(view.size(), a));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    // The velocity is kept, and LateUpdate coasts with it from the next run on.
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    if (!content_) return;
    // Starts afresh from the current position, so moves made while disabled count neither as drag
    // speed nor as a change to report.
    prevPosition_ = content_->anchoredPosition();
    lastReported_ = normalizedPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const Vector2 offset = CalculateOffset(Vector2::zero());
    if (!dragging_ && (offset != Vector2::zero() || velocity_ != Vector2::zero()) && dt > 0.0f) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // A reference into velocity_, so both the spring and the coasting carry their speed
            // over to the next frame.
            float& v = At(velocity_, a);
            // The spring is tested before inertia, so an overstretched content returns even with
            // inertia off.
            if (movementType_ == MovementType::Elastic && At(offset, a) != 0.0f) {
                float speed = v;
                const float smooth = elasticity_ > 0.0f ? elasticity_ : 1e-4f;
                At(position, a) = Mathf::SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed,
                                                    smooth, Mathf::Infinity, dt);
                // Speeds below 1 unit per second are cut to zero, or the motion would fade without
                // ever ending.
                v = Mathf::Abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate_, dt);
                if (Mathf::Abs(v) < 1.0f) v = 0.0f;
                At(position, a) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        const Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jumpy pointer input: at dt 0.02 the velocity goes 20% of the way to
        // the latest measurement.
        velocity_ = Vector2::Lerp(velocity_, now, dt * 10.0f);
    }
    // Must follow the velocity measurement above, which needs the previous frame's position.
    prevPosition_ = c->anchoredPosition();
    const Vector2 normalized = normalizedPosition();
    if (normalized != lastReported_) {
        // Stored before the callback, so a handler that moves the content has that move reported
        // in the next frame.
        lastReported_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

}  // namespace engine
