#pragma once
// Sits on a rewarded-video button and keeps it usable only while a rewarded video is available:
// checked ten times a second while the button is shown, so that a video loading while the player
// looks makes the button usable at once. Shown and pressed buttons are reported by place.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Button;
}

enum class VideoPlace { Rivive = 0, VideoInShop = 1, XDoubleGold = 2, Spin = 3, BonusGold = 4, ClanBoss = 5, WorldBoss = 6 };
const char* Name(VideoPlace place);

class VideoStateAutoCheck : public engine::Component {
public:
    static constexpr float kRefreshSeconds = 0.1f;

    VideoPlace videoPlace = VideoPlace::Rivive;
    engine::Ref<engine::Button> button;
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
    engine::Routine RefreshButtonState();
    engine::Coroutine mIRefreshButtonState{};
    bool refreshing_ = false;
    bool wired_ = false;
};
