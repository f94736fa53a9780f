#include "engine/TypeName.h"

namespace engine::detail {

std::string DotName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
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
