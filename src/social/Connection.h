#pragma once
// Whether the device is online; when not, the player is told so ("msg_check_internet") and the
// caller goes no further.
namespace social {
bool CheckConnection();
}
