/*
 * Turns anchors, pivot, sizeDelta and anchored position into a rect and a local position on the
 * Transform. Sizes are not cached: rect() works them out on demand, climbing through the parents.
 * Positions are pushed, so a change that affects the rect places this element again and then its
 * RectTransform descendants. Other code may also move the Transform directly, so the last position
 * written here is remembered and any difference is folded into the anchored position before it is
 * read or replaced.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

// World-space and nested canvases do not count; they are sized by anchors like other elements.
bool RectTransform::isScreenRoot() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->renderMode() != RenderMode::WorldSpace && c->isRootCanvas();
}

RectTransform* RectTransform::parentRectTransform() const {
    Transform* p = transform()->parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    if (RectTransform* p = parentRectTransform()) return p->rect();
    // With an empty parent rect the anchors add nothing, and the size is sizeDelta alone.
    return Rect{};
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (isScreenRoot()) {
        size = GetComponent<Canvas>()->screenRectSize();
    } else {
        const Vector2 parentSize = parentRect().size();
        // In a parent 200 wide, anchors 0.25 and 0.75 with a sizeDelta of -20 give a width of 80.
        size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    }
    // The origin is the pivot: width 80 with pivot 0.5 runs from -40 to 40.
    return Rect(-Vector2::Scale(pivot_, size), size);
}

// The point in the parent's space from which anchoredPosition is measured. It lies between the
// anchors in proportion to the pivot: anchors 0 and 1 with pivot 0.5 give the parent's middle.
Vector2 RectTransform::anchorReference() const {
    const Rect p = parentRect();
    const Vector2 anchorAtPivot = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.min() + Vector2::Scale(p.size(), anchorAtPivot);
}

// On first use the existing local position is taken over as the anchored position, so an object
// that gains this component keeps its offset.
void RectTransform::Bind() const {
    if (bound_) return;
    bound_ = true;
    const Vector3 lp = transform()->localPosition();
    anchoredPosition_ = {lp.x, lp.y};
    written_ = anchoredPosition_;
}

// If 50 was written for an anchored x of 10 and the Transform has since been moved to 65, the
// anchored x becomes 25.
void RectTransform::Adopt() const {
    Bind();
    const Vector3 lp = transform()->localPosition();
    const Vector2 now{lp.x, lp.y};
    if (now != written_) {
        anchoredPosition_ += now - written_;
        written_ = now;
    }
}

void RectTransform::Place() {
    // Without this, the write below would discard a move made directly on the Transform.
    Adopt();
    if (isScreenRoot()) return;  // the screen places a root canvas, not its parent
    written_ = anchorReference() + anchoredPosition_;
    const Vector3 lp = transform()->localPosition();
    transform()->SetLocalPosition({written_.x, written_.y, lp.z});
}

void RectTransform::PlaceTree() {
    Place();
    // Elements under a child without a RectTransform measure against an empty rect, so only
    // direct RectTransform children depend on this one.
    for (Transform* child : transform()->children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) rt->PlaceTree();
    }
}

void RectTransform::OnRectChanged() { PlaceTree(); }

void RectTransform::ForceUpdateRectTransforms() { PlaceTree(); }

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Takes in a pending move before v is stored; left to Place, that move would be added on top
    // of v.
    Adopt();
    anchoredPosition_ = v;
    Place();
}

Vector3 RectTransform::anchoredPosition3D() const {
    const Vector2 p = anchoredPosition();
    return {p.x, p.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 lp = transform()->localPosition();
    lp.z = v.z;
    // Writes x and y back unchanged, so Adopt does not mistake this for a move.
    transform()->SetLocalPosition(lp);
    SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Adopt();
    anchorMin_ = v;
    OnRectChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Adopt();
    anchorMax_ = v;
    OnRectChanged();
}

// Changes both anchors before placing, so the subtree is placed once and not with only one anchor
// moved.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Adopt();
    anchorMin_ = min;
    anchorMax_ = max;
    OnRectChanged();
}

// The anchored position is kept, so the rect itself shifts: with joined anchors and width 100,
// going from pivot 0 to 0.5 moves the left edge 50 to the left.
void RectTransform::SetPivot(Vector2 v) {
    Adopt();
    pivot_ = v;
    OnRectChanged();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Adopt();
    sizeDelta_ = v;
    OnRectChanged();
}

// The lower-left corner measured from the lower-left anchor; the parent's size cancels out.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, sizeDelta
// 100 and position 0, going from -50 to -30 gives sizeDelta 80 and position 10, so the far edge
// stays at 50. The call to offsetMin() already takes in pending moves.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one() - pivot_);
    OnRectChanged();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    // Growth is shared out by the pivot, which keeps the lower-left corner fixed.
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    OnRectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Adopt();
    const int a = static_cast<int>(axis);
    const float parentSize = At(parentRect().size(), a);
    // Solves the formula in rect() for sizeDelta: size 150 in a parent 200 wide with anchors 0 and
    // 1 needs -50.
    At(sizeDelta_, a) = size - parentSize * (At(anchorMax_, a) - At(anchorMin_, a));
    OnRectChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Adopt();
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    At(anchorMin_, a) = anchor;
    At(anchorMax_, a) = anchor;
    At(sizeDelta_, a) = size;
    const float p = At(pivot_, a);
    // The far edges, top and right, need a negative offset: inset 10, size 40 and pivot 0.5 give
    // -30 there, but 30 from the left or bottom. The other axis is untouched.
    At(anchoredPosition_, a) = fromEnd ? -inset - size * (1.0f - p) : inset + size * p;
    OnRectChanged();
}

// The order runs from bottom left to top left, top right and bottom right. ScreenCentre relies on
// corners 0 and 2 being opposite.
void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

}  // namespace engine
