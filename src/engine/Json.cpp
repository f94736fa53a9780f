#include "engine/Json.h"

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

}  // namespace engine
