/*
 * Turns outside text into JSON values and screens them: a parse failure becomes a message in the
 * result, and a parsed tree can be searched for floats that a cast to a 32-bit integer could not
 * hold.
 */
#include "engine/Json.h"

#include <vector>

namespace engine {

JsonResult TryParseJson(std::string_view text) {
    JsonResult result;
    try {
        result.value = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        result.error = e.what();
    } catch (const std::exception& e) {
        result.error = std::string("JSON: ") + e.what();
    }
    return result;
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    return TryParseJson(text).value;
}

bool FloatsFitIntegers(const nlohmann::json& value) {
    // Iterative, as outside text may nest deeper than the stack would like.
    std::vector<const nlohmann::json*> pending{&value};
    while (!pending.empty()) {
        const nlohmann::json* v = pending.back();
        pending.pop_back();
        if (v->is_number_float()) {
            const double d = v->get<double>();
            // Both bounds are exclusive because the cast drops the fraction: 2147483647.9 passes
            // and becomes 2147483647, while 2147483648.0 is refused.
            if (!(d > -2147483649.0 && d < 2147483648.0)) return false;  // NaN fails too
        } else if (v->is_structured()) {
            for (const auto& child : *v) pending.push_back(&child);
        }
    }
    return true;
}

}  // namespace engine
