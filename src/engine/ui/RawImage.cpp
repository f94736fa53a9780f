/*
 * Sizes the image to its shown pixels, first joining the anchors so that sizeDelta is the size
 * itself.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
    if (!textureSize_) return;
    RectTransform* rt = rectTransform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({textureSize_->x * uvRect_.width, textureSize_->y * uvRect_.height});
}

}  // namespace engine
