#pragma once
// Type names at run time, spelled the way the game shows them: namespaces joined with '.'
// ("VaskClientLib.RequestMananger"). C++ has no reflection, so this reads the compiler's own
// signature text once per type.
#include <string>
#include <string_view>

namespace engine {

namespace detail {
template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    auto start = s.find(key);
    if (start == std::string_view::npos) return "unknown";
    start += key.size();
    auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}
std::string DotName(std::string_view raw);
std::string ShortName(std::string_view raw);
}  // namespace detail

// Full name with namespaces, e.g. "VaskClientLib.RequestMananger".
template <class T>
const std::string& TypeName() {
    static const std::string name = detail::DotName(detail::RawTypeName<T>());
    return name;
}

// The name without namespaces, e.g. "RequestMananger".
template <class T>
const std::string& ShortTypeName() {
    static const std::string name = detail::ShortName(detail::RawTypeName<T>());
    return name;
}

}  // namespace engine
