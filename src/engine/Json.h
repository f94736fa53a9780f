#pragma once
// Reading JSON text without exceptions: data files and server answers may be anything, and a
// bad one must be rejected with a message, never crash the caller.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonResult {
    std::optional<nlohmann::json> value;
    std::string error;  // the parser's message; empty on success

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
};

JsonResult TryParseJson(std::string_view text);
std::optional<nlohmann::json> ParseJson(std::string_view text);

// True when no number with a fraction or exponent in `value` (at any depth) lies outside the
// 32-bit integer range. The library's generic conversions read such a number into an integer
// with a plain cast, which for a value out of range is undefined; callers converting outside
// text to a whole record check this first and refuse the text otherwise.
bool FloatsFitIntegers(const nlohmann::json& value);

// The member `key` of an object read as T, or `fallback` when the value is not an object, the
// key is absent or its value has another type. Numbers are strict: an integer T accepts only
// integers that fit, a floating T any number; bool accepts only true/false.
template <typename T>
T JsonGet(const nlohmann::json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const nlohmann::json& v = *it;
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean() ? v.get<bool>() : fallback;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()) ? static_cast<T>(u) : fallback;
        }
        if (v.is_number_integer()) {
            auto i = v.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                return i >= 0 && static_cast<std::uint64_t>(i) <= std::numeric_limits<T>::max() ? static_cast<T>(i)
                                                                                                 : fallback;
            } else {
                return i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max() ? static_cast<T>(i)
                                                                                                : fallback;
            }
        }
        return fallback;
    } else if constexpr (std::is_floating_point_v<T>) {
        return v.is_number() ? v.get<T>() : fallback;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string() ? v.get<std::string>() : fallback;
    } else {
        if (!FloatsFitIntegers(v)) return fallback;
        try {
            return v.get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
}

// Lets a string literal stand for a std::string default.
inline std::string JsonGet(const nlohmann::json& object, std::string_view key, const char* fallback) {
    return JsonGet<std::string>(object, key, std::string(fallback));
}

}  // namespace engine
