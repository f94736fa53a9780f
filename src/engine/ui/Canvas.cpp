/*
 * Finds the canvas that governs this one by walking up the parents, and derives scale, draw order
 * and size from it. Size in canvas units is screen pixels over the scale factor: 1920 by 1080 at
 * factor 2 gives 960 by 540. A new screen size goes to Screen first, and the root rects are
 * refreshed after it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The lower bound keeps each rounded side at one pixel or more, and the upper one keeps it within
// int range.
bool Usable(Vector2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 1.0f && size.y >= 1.0f &&
           size.x < 1e9f && size.y < 1e9f;
}

}  // namespace

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        if (Canvas* root = rootCanvas()) return root->scaleFactor();
    }
    // A world-space canvas ignores any scaler and uses its own stored factor.
    if (renderMode_ != RenderMode::WorldSpace) {
        if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            return scaler->ComputeScaleFactor(screenSize());
        }
    }
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("Canvas scale factor must be positive; kept " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        // The walk does not stop at the first canvas, so the topmost one wins; a root returns
        // itself.
        if (auto* c = t->GetComponent<Canvas>()) root = c;
    }
    return root;
}

int Canvas::renderOrder() const {
    if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        // Recursion ends at the nearest canvas that overrides sorting or is a root. A nested
        // canvas with order 9 and no override under a root with order 5 yields 5.
        if (auto* c = t->GetComponent<Canvas>()) return c->renderOrder();
    }
    return sortingOrder_;
}

Vector2 Canvas::screenRectSize() const { return screenSize() / scaleFactor(); }

Vector2 Canvas::screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (!Usable(pixels)) {
        Log::Error("Screen size must be positive");
        return;
    }
    Screen::SetResolution(Mathf::RoundToInt(pixels.x), Mathf::RoundToInt(pixels.y));
    for (Canvas* c : FindObjectsOfType<Canvas>(true)) {
        if (!c->isRootCanvas()) continue;
        if (auto* rt = c->GetComponent<RectTransform>()) rt->ForceUpdateRectTransforms();
    }
}

}  // namespace engine
