#pragma once
// Sits on a rewarded-video button and keeps it usable only while a rewarded video is available:
// checked ten times a second while the button is shown, so that a video loading while the player
// looks makes the button usable at once. Shown and pressed buttons are reported by place.
//
// The check locks the button through a canvas group of its own, so the screen's own say over
// the button (a count-down, a spent turn) is kept: the button is usable only while both allow
// it, and it is drawn greyed whenever either forbids it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
}

enum class VideoPlace { Rivive = 0, VideoInShop = 1, XDoubleGold = 2, Spin = 3, BonusGold = 4, ClanBoss = 5, WorldBoss = 6 };
const char* Name(VideoPlace place);

class VideoStateAutoCheck : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.1f;

    VideoPlace videoPlace = VideoPlace::Rivive;
    engine::Ref<engine::Button> button;
    // Where the check's lock sits: on the button's own object.
    engine::Ref<engine::CanvasGroup> videoLock;
    bool isDisableVideoOnEnable = false;

    // Puts the check on a button's object for `place` (the scene's setting).
    static VideoStateAutoCheck* AddTo(engine::Button& target, VideoPlace place);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The button stays unusable and is no longer refreshed.
    void DisableAutoCheck();

    static bool VideoAvailable();

private:
    void Lock(bool available);
    engine::Routine RefreshButtonState();
    engine::Coroutine mIRefreshButtonState{};
    bool refreshing_ = false;
    bool wired_ = false;
};
