/*
 * Moves the dialog into view with a short tween and puts it back at once on closing. Start must
 * have recorded the resting position before Hide uses it, and a click runs its stored action
 * before hiding.
 */
#include "framework/dialogs/DialogBuyItem.h"

#include "engine/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"

void DialogBuyItem::Awake() { mTransform = transform(); }

void DialogBuyItem::Start() { savePosition = transform()->position(); }

void DialogBuyItem::Show(int item, int gold, std::function<void()> OnYesAction, std::function<void()> OnNoAction) {
    checkShow = true;
    engine::tween::DOMoveY(transform(), 0.0f, 0.3f).SetEase(engine::tween::Ease::OutQuad);
    YesAction = std::move(OnYesAction);
    NoAction = std::move(OnNoAction);
    if (ImageChange* img = images.get()) img->ChangeImage(item);
    if (engine::Text* t = goldText.get()) t->SetText(std::to_string(gold));
}

void DialogBuyItem::Hide() {
    transform()->SetPosition(savePosition);
    checkShow = false;
}

void DialogBuyItem::OnClickYes() {
    // Calls a copy, so an action that replaces YesAction while running does not destroy the
    // function being executed.
    if (auto yes = YesAction) yes();
    Hide();
}

void DialogBuyItem::OnClickNo() {
    if (auto no = NoAction) no();
    Hide();
}
