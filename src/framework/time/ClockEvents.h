#pragma once
// The listener types of the clock components.
#include <functional>
#include <string>

using TimeTickEvent = std::function<void(const std::string& data)>;
using TimeOutEvent = std::function<void()>;
using CountDownEvent = std::function<void(int value)>;
