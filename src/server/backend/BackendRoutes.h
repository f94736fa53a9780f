#pragma once
// The backend endpoints on the HTTP listener: POST /api1/as/pack (general API) and
// /api1/krendle/pack (clans); the reports' /api1/tolvar/pack is the report sink's own route. Each takes one MessagePack map,
// knows its caller by the bearer token, checks the body's caller ids and runs the handler its
// `type` picks.
#include <functional>
#include <string_view>

#include "server/backend/Dispatch.h"

namespace server::web {
class Router;
}

namespace server::auth {
class Identity;
}

namespace server::backend {

// Largest request body taken (a cloud-save document is at most 256 KiB, sent inside one message).
inline constexpr size_t kMaxRequestBytes = size_t{1} << 20;
// The clan endpoint's refusal of a body naming another player (FORBIDDEN_ACCESS).
inline constexpr int32_t kClanStatusForbidden = 102;

void AddRoutes(web::Router& http, const DispatchTable& table, auth::Identity& identity, Store& store,
               ServerClock& clock);

// The clan endpoint's answer to a code it does not know, or to a body it cannot take (INVALID_PARAM).
inline constexpr int32_t kClanStatusInvalidParam = 100;

// The first field of `fields` whose text names someone other than `playerId` (and, when `holds`
// is given, no account for which `holds` answers true), or empty.
std::string ForeignCallerField(const msgpack::object& body, const std::vector<std::string>& fields,
                               const std::string& playerId,
                               const std::function<bool(std::string_view)>& holds = nullptr);

}  // namespace server::backend
