/*
 * Shows a sprite from a list, picked by index, on an Image or a SpriteRenderer.
 * UpdateSkinSpaceship gets its index from the skinOfShip hook and passes it to ChangeAll, which
 * hands it to the skin controller or applies it here and on direct children. FadeIn and FadeOut
 * keep scheduling each other until StopFade cancels them.
 */
#include "framework/ImageChange.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

void ImageChange::Awake() {
    if (!tmp) tmp = GetComponent<engine::Image>();
    mSpriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void ImageChange::OnEnable() {
    if (checkSkinSpaceship) UpdateSkinSpaceship(indexCheck);
    if (anim) CancelInvoke("ChangeAnim");
}

bool ImageChange::ValidIndex(int index) const {
    if (index >= 0 && index < static_cast<int>(listSprite.size())) return true;
    engine::Log::Warning("ImageChange on " + gameObject()->name() + ": no picture " + std::to_string(index));
    return false;
}

void ImageChange::ChangeImageUI(int ind, bool navetiveSize) {
    engine::Image* image = tmp.get();
    if (!image || !ValidIndex(ind)) return;
    const engine::SpriteRef& sprite = listSprite[static_cast<size_t>(ind)];
    if (!sprite) {
        image->SetEnabled(false);
        return;
    }
    image->SetEnabled(true);
    image->SetSprite(sprite->name, sprite->pixelSize());
    if (navetiveSize) image->SetNativeSize();
}

// Unlike ChangeImageUI, an empty slot is assigned to the renderer as it is and nothing is
// disabled.
void ImageChange::ChangeImage(int index) {
    engine::SpriteRenderer* r = mSpriteRenderer.get();
    if (!r || !ValidIndex(index)) return;
    r->sprite = listSprite[static_cast<size_t>(index)];
}

void ImageChange::ChangeAll(int index, bool UI) {
    if (engine::Component* skin = mgSkin.get()) {
        skin->CallHandler("ChangeSkin", index);
        return;
    }
    if (UI) {
        ChangeImageUI(index, false);
    } else {
        ChangeImage(index);
    }
    // Children get the single-picture call, not ChangeAll, so grandchildren are not reached and a
    // child's own mgSkin is not consulted. Each child looks the index up in its own listSprite.
    for (engine::Transform* child : transform()->children()) {
        auto* other = child->gameObject()->GetComponent<ImageChange>();
        if (!other) continue;
        if (UI) {
            other->ChangeImageUI(index, false);
        } else {
            other->ChangeImage(index);
        }
    }
}

void ImageChange::UpdateSkinSpaceship(int index) {
    if (index < 1 || index > 10) return;
    // The skin number indexes both lists: if the hook answers 2 for ship 5, listSprite[2] and
    // listName[2] are used. With only two names the title keeps its text. An unset hook throws
    // here.
    int s = skinOfShip(index);
    ChangeAll(s, !notUi);
    if (engine::Text* t = title.get()) {
        if (s >= 0 && s < static_cast<int>(listName.size())) t->SetText(listName[static_cast<size_t>(s)]);
    }
}

void ImageChange::SetColorAll(engine::Color color) {
    if (auto* r = mSpriteRenderer.get()) r->color = color;
    for (engine::Transform* child : transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<engine::SpriteRenderer>()) r->color = color;
    }
}

// Picture 1 shows for 0.3 s, then picture 0 for 0.3 s, so a full blink takes 0.6 s.
void ImageChange::FadeIn() {
    ChangeImage(1);
    Invoke("FadeOut", 0.3f, [this] { FadeOut(); });
}

void ImageChange::FadeOut() {
    ChangeImage(0);
    Invoke("FadeIn", 0.3f, [this] { FadeIn(); });
}
