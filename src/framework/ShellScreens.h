#pragma once
// The shell's own screens (the settings popup, the about page) stand with the scenes, above the
// feature screens that open them; they hand their openers down at start-up.
#include "framework/Hook.h"

namespace shell_screens {

inline Hook<void()> showSettings{"shell_screens::showSettings"};
inline Hook<void()> showAboutUs{"shell_screens::showAboutUs"};

}  // namespace shell_screens
