#pragma once
// A viewport over a larger content rect. Positions are measured in the viewport's space:
// normalizedPosition (0, 0) shows the content's lower-left, (1, 1) its upper-right. A drag
// moves the content by the touch's movement in canvas units; after release the content coasts
// with the drag's velocity, slowing by decelerationRate per second, and is pulled back inside
// (Elastic, over `elasticity` seconds) or held inside (Clamped). Runs in LateUpdate on
// unscaled time.
#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollHandler.h"
#include "engine/Component.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r);
    // The visible area; its own RectTransform when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);

    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = Mathf::Clamp01(v); }

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // Zeroes the velocity so the content stops where it is.
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

    // A mouse wheel's turn over the view: `notches` up (positive) moves the content down so that
    // what lies above comes into view, kScrollStep canvas units a notch, held inside the content.
    static constexpr float kScrollStep = 120.0f;
    void Scroll(Vector2 notches);
    void OnScroll(Vector2 notches) override { Scroll(notches); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to come back inside the view after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float value, int axis);
    void SetContentAnchoredPosition(Vector2 p);
    float CanvasScale() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vector2 velocity_{};
    bool dragging_ = false;
    Vector2 dragOffset_{};          // pointer movement since the drag began, canvas units
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    Vector2 lastReported_{-1.0f, -1.0f};
};

}  // namespace engine
