/*
 * Looks up the rect and the canvas on every call, so nothing cached here goes stale after
 * reparenting.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

}  // namespace engine
