#pragma once
// The base of every popup: shown on the one popup stack of the PopupManager, raised above the
// popups under it, animated in and out by its show and hide clips, and destroyed when its hide
// clip ends (the next request copies its template again).
//
// A popup takes no taps from the moment it starts to hide until it is gone, and none while it
// is busy (BeginBusy until EndBusy: a claim waiting for its answer, say): a second tap on its
// claim or close during its close animation finds its buttons dead. Touches still stop on it,
// so nothing behind it takes them either.
//
// The show and hide waits run on real time, so a popup opened or closed while the round is
// paused (time scale 0) still finishes its animation.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace VASKPlugins {

class PopupManager;
class BasePopup;

using PopupStack = std::vector<engine::Ref<BasePopup>>;  // top last

class BasePopup : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    // Clip names in the animator's controller; empty when the template sets none.
    std::string showAnimationClip;
    std::string hideAnimationClip;
    bool isShowed = false;
    int mSortOrder = 0;
    engine::Ref<engine::Transform> mTransform;
    bool overlay = true;
    engine::Ref<PopupManager> refStacks;
    std::function<void()> hideCompletedCallback;
    std::function<void()> showCompletedCallback;

    void Awake() override { OnCreate(); }

    virtual void Hide();
    void Hide(std::function<void()> hideCompletedCallback);
    void OnCloseClick() { Hide(); }
    void Reshow();

    bool IsShowed() const { return isShowed; }
    // Whether its buttons answer now: shown, not hiding and not busy.
    bool TakesTaps() const { return isShowed && busy_ == 0; }
    // Puts the popup's buttons out of reach until the matching EndBusy. False (and nothing
    // held) when it already takes no taps: the tap that asks is a repeat and must do nothing.
    bool BeginBusy();
    void EndBusy();
    int SortOrder() const { return mSortOrder; }
    void ChangeSortOrder(int newSortOrder);

    // The popup's class name, for messages.
    virtual const std::string& PopupTypeName() const;

    // Rebuilds `stack` so that the popup whose sort order is `order` ends on top and the sort
    // orders run on consecutively from the bottom-most one.
    static void MoveElementToTopStack(PopupStack& stack, int order);

protected:
    // The creation hook.
    virtual void OnCreate();
    void Show(std::function<void()> showCompletedCallback, bool overlay, std::function<void()> hideCompletedCallback);

private:
    void AnimateShow();
    void OnShowFinish();
    void AnimateHide();
    void DestroyPopup();
    void ForceHideAllCurrent(float& waitTime);
    float GetAnimationClipDuration(const std::string& clip) const;
    PopupStack* Stack() const;
    // Lets the popup's buttons answer taps, or not.
    void SetTouchable(bool on);
    int busy_ = 0;
    engine::Routine After(float seconds, std::function<void()> fn);
};

}  // namespace VASKPlugins
