#pragma once
// The rectangle of an interface element. It sits beside the object's Transform (which keeps
// the hierarchy, rotation and scale) and describes the element's box relative to its parent's
// box: anchors (fractions of the parent's rect), a pivot (a fraction of its own rect), the
// pivot's offset from the anchors (anchoredPosition) and how much larger than the anchor span
// it is (sizeDelta).
//
// Rules:
// - rect() is in the element's own space with the pivot at the origin:
//   size = parentSize * (anchorMax - anchorMin) + sizeDelta, min corner = -pivot * size.
// - The parent's rect is the RectTransform of the parent object. A root canvas (screen space)
//   takes the screen size divided by its scale factor, whatever its own values say. An element
//   with no RectTransform above it measures against an empty rect.
// - The Transform's local x/y is kept at anchorReference() + anchoredPosition: it is written
//   whenever this element's own values change (and its descendants are re-placed when its
//   rect changes). A move made through the Transform (localPosition, position, Translate) is
//   picked up the next time the RectTransform is read, as a change of anchoredPosition.
//   A change further up that resizes a parent without going through these setters (the
//   screen size, say) reaches the Transforms on ForceUpdateRectTransforms().
// - On first use the Transform's existing local x/y becomes the anchored position.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The object's RectTransform, added when it has none.
    static RectTransform* Of(GameObject* object);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // Lower-left corner relative to the lower-left anchor, upper-right relative to the
    // upper-right anchor. Setting one moves that corner only.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    Rect rect() const;
    // The rect this one is measured against (see the rules above).
    Rect parentRect() const;
    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRectTransform() const;
    // Where anchoredPosition is measured from, in the parent's local space.
    Vector2 anchorReference() const;

    // Resizes along one axis, keeping the anchors and the pivot where they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the element `inset` from it with `size`.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Writes the local positions of this element and every RectTransform below it.
    void ForceUpdateRectTransforms();

private:
    void Bind() const;
    void Adopt() const;
    void Place();
    void PlaceTree();
    void OnRectChanged();
    bool isScreenRoot() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The anchored position and the local x/y last written to the Transform; a difference
    // between that and the Transform's value is a move made through the Transform.
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 written_{};
    mutable bool bound_ = false;
};

}  // namespace engine
