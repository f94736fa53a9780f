#pragma once
// Calls by name: animation events, SendMessage and Invoke name a handler that a component
// registered. C++ has no method names at run time, so components register the names they answer.
#include <functional>
#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;
using MessageHandler = std::function<void(const MessageArg&)>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
