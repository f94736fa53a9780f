/*
 * Two request and answer pairs, each packed as a MessagePack map whose keys are the member names,
 * so renaming a member changes the wire format. Each request's constructor hands its code to
 * BaseRequest and packs the inherited `type` first; each answer starts with the inherited
 * `status`.
 */
#pragma once
// Code 75 (is this build to be updated?) and code 83 (bind this device to a social or platform
// account).
#include <cstdint>
#include <string>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/DeviceType.h"

namespace VaskClientLib::Message::Impl {

struct CheckVersionRequest : BaseRequest {
    int32_t appVersion = 0;
    Data::DeviceType platform{};

    CheckVersionRequest() : BaseRequest(VaskRequestType::CHECK_VERSION) {}
    MSGPACK_DEFINE_MAP(type, appVersion, platform);
};

struct CheckVersionResponse : BaseResponse {
    bool needUpdate = false;
    Nullable<std::string> msg;
    Nullable<std::string> actionLink;
    bool force = false;

    // A key absent from the received map leaves its member at the default, so an answer with
    // `status` alone reads as no update and no force.
    MSGPACK_DEFINE_MAP(status, needUpdate, msg, actionLink, force);
};

struct LinkDeviceToSocialRequest : BaseRequest {
    Nullable<std::string> deviceId;
    Nullable<std::string> fb;
    Nullable<std::string> gmail;
    Nullable<std::string> gameCenter;

    LinkDeviceToSocialRequest() : BaseRequest(VaskRequestType::LINK_DEVICE_TO_SOCIAL) {}
    MSGPACK_DEFINE_MAP(type, deviceId, fb, gmail, gameCenter);
};

struct LinkDeviceToSocialResponse : BaseResponse {
    // Starts false, so an answer without this key does not count as accepted.
    bool accept = false;
    Nullable<std::string> deviceId;
    Nullable<std::string> fb;
    Nullable<std::string> gmail;
    Nullable<std::string> gameCenter;

    MSGPACK_DEFINE_MAP(status, accept, deviceId, fb, gmail, gameCenter);
};

}  // namespace VaskClientLib::Message::Impl
