#include "engine/TypeName.h"

namespace engine::detail {

std::string DotName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    // Compilers spell the anonymous namespace differently (gcc "{anonymous}", clang
    // "(anonymous namespace)"); names are the same whichever compiler built the game.
    constexpr std::string_view kClangAnonymous = "(anonymous namespace)";
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw.substr(i, kClangAnonymous.size()) == kClangAnonymous) {
            out += "{anonymous}";
            i += kClangAnonymous.size() - 1;
        } else if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(raw[i]);
        }
    }
    return out;
}

std::string ShortName(std::string_view raw) {
    // Template arguments may hold "::" too; only look before the first '<'.
    auto lt = raw.find('<');
    auto head = raw.substr(0, lt);
    auto pos = head.rfind("::");
    if (pos == std::string_view::npos) return std::string(raw);
    return std::string(raw.substr(pos + 2));
}

}  // namespace engine::detail
