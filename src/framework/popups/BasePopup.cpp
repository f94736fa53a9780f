/*
 * Carries a popup from request to destruction. Show puts it on the manager's stack, first hiding
 * the others unless it is an overlay, and then plays the show clip. Hide turns its buttons off and
 * plays the hide clip, after which DestroyPopup takes it off the stack, destroys the object and
 * runs the completion callback. isShowed and busy_ together decide whether taps count. A popup
 * without an animator or clip names goes through the same steps with no wait.
 */
#include "framework/popups/BasePopup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/debug/BPDebug.h"
#include "framework/popups/PopupManager.h"

namespace VASKPlugins {

void BasePopup::OnCreate() {
    isShowed = false;
    animator = GetComponent<engine::Animator>();
    mTransform = transform();
    // The first sort order is simply the place among its siblings where the copy was created.
    mSortOrder = transform()->GetSiblingIndex();
    refStacks = PopupManager::Instance();
    // Only logged: a popup lacking these still opens and closes, at once and without animation.
    if (!animator || showAnimationClip.empty() || hideAnimationClip.empty()) {
        BPDebug::LogMessage("Chưa gán Animator hoặc showAnimationClip, hideAnimationClip  cho popup " + PopupTypeName(),
                            true);
    }
}

const std::string& BasePopup::PopupTypeName() const { return engine::ShortTypeName<BasePopup>(); }

// Gives the manager's own stack, not a copy, with destroyed entries already removed. Callers
// dereference back() on the strength of that. Null when the manager is gone.
PopupStack* BasePopup::Stack() const {
    PopupManager* m = refStacks.get();
    if (!m) return nullptr;
    m->PruneStack();
    return &m->popupStacks;
}

engine::Routine BasePopup::After(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSecondsRealtime{seconds};
    if (fn) fn();
}

void BasePopup::Show(std::function<void()> showCompleted, bool overlayFlag, std::function<void()> hideCompleted) {
    float waitTime = 0.0f;
    PopupStack* stack = Stack();
    // For a popup already shown the arguments are dropped: the earlier callbacks and overlay flag
    // stay, and the earlier show callback runs again when a replayed clip ends.
    if (isShowed) {
        Reshow();
        if (stack && stack->size() >= 2 && mSortOrder != stack->back()->mSortOrder) {
            MoveElementToTopStack(*stack, mSortOrder);
            // The overlay was placed before the move; keep it directly under the new top.
            if (PopupManager* m = refStacks.get()) m->ChangeTransparentOrder(transform(), true);
        }
        return;
    }
    showCompletedCallback = std::move(showCompleted);
    hideCompletedCallback = std::move(hideCompleted);
    overlay = overlayFlag;
    isShowed = true;
    // A busy hold left from an earlier showing must not keep the buttons dead in this one.
    busy_ = 0;
    SetTouchable(true);

    if (!overlay && stack && !stack->empty()) ForceHideAllCurrent(waitTime);
    // Hiding can destroy popups on the spot and run their callbacks, so the stack is pruned again
    // before use.
    stack = Stack();
    if (stack) {
        if (std::find(stack->begin(), stack->end(), engine::Ref<BasePopup>(this)) == stack->end()) stack->push_back(this);
        if (!stack->empty()) ChangeSortOrder(stack->back()->mSortOrder + 1);
    }
    // The wait is the sum over the popups just hidden: two at 0.3 s each delay this one by 0.6 s.
    // Zero means nothing has to finish first.
    if (waitTime == 0.0f) {
        AnimateShow();
    } else {
        StartCoroutine(After(waitTime, [self = engine::Ref<BasePopup>(this)] {
            if (self) self->AnimateShow();
        }));
    }
}

void BasePopup::ForceHideAllCurrent(float& waitTime) {
    for (PopupStack* stack = Stack(); stack && !stack->empty(); stack = Stack()) {
        engine::Ref<BasePopup> popped = stack->back();
        // Taken off before Hide, because a popup with a hide clip stays alive until the clip ends
        // and the loop would otherwise keep finding it. The stack is fetched anew on each pass
        // since Hide may alter it.
        stack->pop_back();
        if (!popped) continue;
        waitTime += popped->GetAnimationClipDuration(hideAnimationClip);
        popped->Hide();
    }
}

void BasePopup::AnimateShow() {
    engine::Animator* a = animator.get();
    if (a && !showAnimationClip.empty()) {
        StartCoroutine(After(GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); }));
        a->Play(showAnimationClip);
    } else if (showCompletedCallback) {
        // Without a clip there is nothing to wait for, so the callback runs before Show returns.
        showCompletedCallback();
    }
    if (PopupManager* m = PopupManager::Instance()) m->ChangeTransparentOrder(transform(), true);
}

void BasePopup::Reshow() {
    engine::Animator* a = animator.get();
    if (a && !showAnimationClip.empty()) {
        a->Play(showAnimationClip, -1, 0.0f);
        StartCoroutine(After(GetAnimationClipDuration(showAnimationClip), [this] { OnShowFinish(); }));
    }
    if (PopupManager* m = PopupManager::Instance()) m->ChangeTransparentOrder(transform(), true);
}

void BasePopup::OnShowFinish() {
    if (showCompletedCallback) showCompletedCallback();
}

float BasePopup::GetAnimationClipDuration(const std::string& clip) const {
    const engine::Animator* a = animator.get();
    if (!a || clip.empty()) return 0.0f;
    return a->GetClipLength(clip);
}

void BasePopup::ChangeSortOrder(int newSortOrder) {
    // An order of -1 means leave the place as it is.
    if (newSortOrder == -1) return;
    transform()->SetSiblingIndex(newSortOrder);
    mSortOrder = newSortOrder;
}

// Empties the stack from the top, sets the wanted popup aside, then puts the rest back in their
// old sequence, numbered from the lowest order among them. With orders 3, 4, 5 and order 4 asked
// for, 3 stays 3, the old 5 becomes 4 and the chosen popup returns on top as 5.
void BasePopup::MoveElementToTopStack(PopupStack& stack, int order) {
    PopupStack temp;  // top last, so its top is the bottom-most popup of `stack`
    engine::Ref<BasePopup> aside;
    int next = 0;
    while (!stack.empty()) {
        engine::Ref<BasePopup> p = stack.back();
        stack.pop_back();
        if (!p) continue;
        // Only the match nearest the top is set aside; another entry with the same order stays
        // with the rest.
        if (!aside && p->mSortOrder == order) {
            aside = p;
        } else {
            next = p->mSortOrder;
            temp.push_back(p);
        }
    }
    while (!temp.empty()) {
        engine::Ref<BasePopup> p = temp.back();
        temp.pop_back();
        p->ChangeSortOrder(next++);
        stack.push_back(p);
    }
    if (aside) {
        aside->ChangeSortOrder(next);
        stack.push_back(aside);
    }
}

void BasePopup::SetTouchable(bool on) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        // A popup that has never been blocked needs no group, so one is added only at the first
        // switch-off.
        if (on) return;
        group = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    group->SetInteractable(on);
}

bool BasePopup::BeginBusy() {
    // Refuses while already busy, so holds do not nest and a false result must not be paired with
    // EndBusy.
    if (!TakesTaps()) return false;
    ++busy_;
    SetTouchable(false);
    return true;
}

void BasePopup::EndBusy() {
    if (busy_ > 0) --busy_;
    // A popup that started hiding while busy stays dead to taps; ending the hold must not revive
    // it.
    if (TakesTaps()) SetTouchable(true);
}

void BasePopup::Hide() {
    // A repeated Hide stops here, so the close animation and the callback run once.
    if (!isShowed) return;
    isShowed = false;
    // Its close animation takes no taps: a second tap on its buttons would act twice.
    SetTouchable(false);
    AnimateHide();
}

void BasePopup::Hide(std::function<void()> hideCompleted) {
    // Stored even when the popup is already hiding; DestroyPopup reads it only at the end, so the
    // newer callback is the one that runs.
    hideCompletedCallback = std::move(hideCompleted);
    Hide();
}

void BasePopup::AnimateHide() {
    if (PopupManager* m = PopupManager::Instance()) m->ChangeTransparentOrder(transform(), false);
    engine::Animator* a = animator.get();
    if (a && !hideAnimationClip.empty()) {
        a->Play(hideAnimationClip);
        StartCoroutine(After(GetAnimationClipDuration(hideAnimationClip), [this] { DestroyPopup(); }));
    } else {
        // Without a hide clip the object can be gone before Hide returns, so a caller should not
        // touch the popup afterwards.
        DestroyPopup();
    }
}

void BasePopup::DestroyPopup() {
    if (PopupStack* stack = Stack()) {
        auto it = std::find(stack->begin(), stack->end(), engine::Ref<BasePopup>(this));
        if (it != stack->end()) stack->erase(it);
    }
    // The object and this component go now; keep what runs after.
    auto completed = hideCompletedCallback;
    if (gameObject()->activeSelf()) engine::DestroyImmediate(gameObject());
    // This component may no longer exist here, so only the local copy and the static manager
    // lookup are used from now on.
    if (completed) completed();
    if (PopupManager* m = PopupManager::Instance()) m->ResetOrder();
}

}  // namespace VASKPlugins
