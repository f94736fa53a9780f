// Golden bodies of the installation reports: unset texts go out as nil, `amount` as a 32-bit
// float.
#include "Golden.h"
#include "backend/messages/ReportMessages.h"

namespace {
using namespace VaskClientLib::Message;

// Registers samples of the installation reports, from a first open with most texts unset to an
// in-app purchase with an amount. No sample assigns `type`, yet the request layouts start with it,
// because an unset request already carries its own code. A text that is set changes only the kind
// at its key, from nil to str; the key itself stays in place.
VOIDRUSH_GOLDEN(FirstOpenRequest, "report_first_open_request",
                "type:int id:str os:str country:nil campaign:nil delayMs:int", m.id = "device-1", m.os = "Android");
VOIDRUSH_GOLDEN(SessionStartRequest, "report_session_start_request",
                "type:int id:str os:str country:str campaign:nil delayMs:int", m.id = "device-1", m.os = "Android",
                m.country = "vn");
VOIDRUSH_GOLDEN(UserRetentionRequest, "report_user_retention_request",
                "type:int id:str os:str country:str campaign:str delayMs:int", m.id = "device-1", m.os = "Android",
                m.country = "vn", m.campaign = "spring");
VOIDRUSH_GOLDEN(UserEngagementRequest, "report_user_engagement_request",
                "type:int id:str os:str country:str campaign:nil engageId:int delayMs:int", m.id = "device-1",
                m.os = "Android", m.country = "vn", m.engageId = 3);
// 4.99 has no exact binary form, so an end that widened the amount to a double would write nine
// bytes instead of five and fail the comparison. `custom` is not assigned but still travels as an
// integer.
VOIDRUSH_GOLDEN(UserActivityRequest, "report_user_activity_request",
                "type:int id:str os:str country:str campaign:nil network:nil custom:int delayMs:int actType:int "
                "amount:float currency:str",
                m.id = "device-1", m.os = "Android", m.country = "vn", m.actType = ActivityType::IAP,
                m.amount = 4.99f, m.currency = "USD");
VOIDRUSH_GOLDEN(ARBaseResponse, "report_response_refused", "status:int", m.status = 2);
}  // namespace
