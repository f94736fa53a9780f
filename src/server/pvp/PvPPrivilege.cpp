/*
 * Grants every privilege request: it reads neither the request nor the context, answers ok with a
 * release time of 0, and touches no store. RegisterPvPPrivilegeHandlers puts this answer into the
 * dispatch table under its request type.
 */
#include "server/pvp/PvPPrivilege.h"

#include "backend/messages/PvPMessages.h"
#include "server/backend/Dispatch.h"

namespace server::pvp {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;

ValidatePvPPrivilegeResponse Validate(const ValidatePvPPrivilegeRequest&, const backend::RequestContext&) {
    ValidatePvPPrivilegeResponse response;
    response.ok = true;
    response.releaseTime = 0;
    return response;
}

}  // namespace

void RegisterPvPPrivilegeHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General, backend::Typed<ValidatePvPPrivilegeRequest, ValidatePvPPrivilegeResponse>(
                                              VaskRequestType::VALIDATE_PVP_PRIVILEGE, {}, Validate));
}

}  // namespace server::pvp
