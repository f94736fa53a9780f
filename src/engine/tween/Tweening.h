#pragma once
// The whole tween library: handles, sequences, the ways to make tweens and their control.
#include "engine/tween/Ease.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
