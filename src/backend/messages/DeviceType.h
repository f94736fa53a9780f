#pragma once
// The platform or account kind a message carries (`platform`, `deviceType`). Numbers on the wire.
#include <cstdint>
#include <string>

#include <msgpack.hpp>

namespace VaskClientLib::Data {

enum class DeviceType : int32_t { WINDOW = 0, ANDROID = 1, IOS = 2, FACEBOOK = 3 };

// The member name ("ANDROID"), or the decimal number of a value the enumeration does not name.
inline std::string DeviceTypeName(DeviceType type) {
    switch (type) {
        case DeviceType::WINDOW: return "WINDOW";
        case DeviceType::ANDROID: return "ANDROID";
        case DeviceType::IOS: return "IOS";
        case DeviceType::FACEBOOK: return "FACEBOOK";
    }
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace VaskClientLib::Data

MSGPACK_ADD_ENUM(VaskClientLib::Data::DeviceType);
