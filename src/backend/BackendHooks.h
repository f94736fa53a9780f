#pragma once
// What the backend's answers set going in the folders above it. Those folders hand the calls
// down at start-up (src/scenes/hooks/), so the backend never includes a screen or a feature.
#include <string>

#include "framework/Hook.h"

namespace backend_hooks {

// Applies GAMESTATE::award, an award the server has just handed over and whose title the caller
// has checked and stored (the live-ops side grants it).
inline Hook<void()> applyAward{"backend_hooks::applyAward"};
// Reads the best sale's timing once the sale is known to be for this device.
inline Hook<void()> readBestSaleTime{"backend_hooks::readBestSaleTime"};
// A request to `url` was answered: the analytics count it. A run without the analytics (a unit
// test of the backend alone) counts nothing.
inline Hook<void(const std::string& url)> requestAnswered{"backend_hooks::requestAnswered"};
// The limited-time event was read into GAMESTATE: its phase follows its new dates.
inline Hook<void()> eventRead{"backend_hooks::eventRead"};

}  // namespace backend_hooks
