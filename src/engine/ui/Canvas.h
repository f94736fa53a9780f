#pragma once
// The root of a piece of interface. A root canvas in screen space covers the screen: its rect
// is the screen size divided by its scale factor (taken from a CanvasScaler on the same object
// when there is one). Nested canvases measure like any other element and share their root's
// scale factor; with overrideSorting they stack by their own sortingOrder.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    // The factor from canvas units to screen pixels. A root canvas with an enabled
    // CanvasScaler uses the scaler's; a nested canvas uses its root's.
    float scaleFactor() const;
    // Used when no scaler decides it. Values that are not positive are rejected.
    void SetScaleFactor(float factor);

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order it draws in among canvases: its own when it is a root or overrides sorting,
    // else that of the canvas it belongs to.
    int renderOrder() const;
    // A screen-space root's size in canvas units.
    Vector2 screenRectSize() const;

    // The screen size in pixels the interface lays out against (engine::Screen's).
    static Vector2 screenSize();
    // Changes the screen resolution and re-places every element under the root canvases.
    // (A resolution set through Screen directly reaches rects at once and Transforms on
    // RectTransform::ForceUpdateRectTransforms.)
    static void SetScreenSize(Vector2 pixels);

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
