#pragma once
// The run state the shell itself reads: the play mode a scene change runs in, whether the home
// screen or the VIP panel is up (the popup stack's backdrop follows them) and whether the screen
// has a notch, and whether the waiting popup is up. The profile's ItemManager names each of these as its own member, so the game's
// many readers keep spelling them ItemManager::isHome and the like (GAMESTATE::isWaitting).
#include "framework/ProfileTypes.h"
#include "framework/StaticState.h"

class ShellState {
public:
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define SHELL_STATE_STATICS(X)                       \
    X(GamePlayMode, PlayMode, GamePlayMode::Endless) \
    X(bool, isHome, false)                           \
    X(bool, isVipShow, false)                        \
    X(bool, isIphoneX, false)                        \
    X(bool, isWaitting, false)
    SHELL_STATE_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts every static above back to its fresh-start value.
    static void ResetStatics() { SHELL_STATE_STATICS(VOIDRUSH_STATIC_RESET) }
};
