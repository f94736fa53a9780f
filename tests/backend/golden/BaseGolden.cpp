// Golden bodies of the message bases and the ping.
#include "backend/messages/BaseMessages.h"
#include "backend/messages/PingMessages.h"
#include "Golden.h"

namespace {
using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;

// Fills a refused response and a ping pair with fixed values, and states the field names and kinds
// expected in each body.
VOIDRUSH_GOLDEN(BaseResponse, "base_response_refused", "status:int", m.status = 403);
VOIDRUSH_GOLDEN(PingRequest, "ping_request", "type:int id:int timestamp:int", m.id = 7, m.timestamp = 1768471200900);
// The negative timestamp covers a signed value.
VOIDRUSH_GOLDEN(PingResponse, "ping_response", "status:int id:int timestamp:int", m.id = 7, m.timestamp = -1000);
}  // namespace
