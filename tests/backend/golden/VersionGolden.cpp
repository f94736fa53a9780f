// Golden bodies of the version check (75) and the device link (83).
#include "Golden.h"
#include "backend/messages/VersionMessages.h"

namespace {
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::DeviceType;

// Registers samples of the version check and of the device link, each as a request and a response.
// The platform is an enumeration in the code but an integer on the wire, and `type` comes with the
// request without being assigned.
VOIDRUSH_GOLDEN(CheckVersionRequest, "check_version_request", "type:int appVersion:int platform:int",
                m.appVersion = 17, m.platform = DeviceType::ANDROID);
VOIDRUSH_GOLDEN(CheckVersionResponse, "check_version_response",
                "status:int needUpdate:bool msg:str actionLink:str force:bool", m.needUpdate = true,
                m.msg = "Update now", m.actionLink = "", m.force = false);
// Sent without its fields set: the texts go out as nil.
VOIDRUSH_GOLDEN(LinkDeviceToSocialRequest, "link_device_request_unset",
                "type:int deviceId:nil fb:nil gmail:nil gameCenter:nil");
// Set and unset texts are mixed here to show that each one turns to nil on its own, without moving
// its neighbours' keys.
VOIDRUSH_GOLDEN(LinkDeviceToSocialRequest, "link_device_request",
                "type:int deviceId:str fb:nil gmail:str gameCenter:nil", m.deviceId = "dev-1",
                m.gmail = "g-42");
// The link is refused, yet the body still carries identifiers, so `accept` has to be read
// separately from them.
VOIDRUSH_GOLDEN(LinkDeviceToSocialResponse, "link_device_response",
                "status:int accept:bool deviceId:str fb:str gmail:str gameCenter:nil", m.accept = false,
                m.deviceId = "dev-1", m.fb = "f-7", m.gmail = "g-42");
}  // namespace
