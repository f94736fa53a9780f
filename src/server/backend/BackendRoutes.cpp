#include "server/backend/BackendRoutes.h"

#include "server/http/Http.h"

#include <exception>
#include <string_view>

#include "server/auth/Identity.h"

namespace server::backend {

namespace {

constexpr const char* kMessagePack = "application/x-msgpack";

const msgpack::object* MapMember(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP) return nullptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) {
            return &kv.val;
        }
    }
    return nullptr;
}

void Text(web::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain");
}

}  // namespace

std::string ForeignCallerField(const msgpack::object& body, const std::vector<std::string>& fields,
                               const std::string& playerId) {
    for (const std::string& field : fields) {
        const msgpack::object* value = &body;
        std::string_view rest = field;
        while (value) {
            const auto dot = rest.find('.');
            value = MapMember(*value, rest.substr(0, dot));
            if (dot == std::string_view::npos) break;
            rest = rest.substr(dot + 1);
        }
        if (!value || value->type != msgpack::type::STR || value->via.str.size == 0) continue;
        if (std::string_view(value->via.str.ptr, value->via.str.size) != playerId) return field;
    }
    return {};
}

void AddRoutes(web::Router& http, const DispatchTable& table, auth::Identity& identity, Store& store,
               ServerClock& clock) {
    http.set_payload_max_length(kMaxRequestBytes);
    const auto serve = [&table, &identity, &store, &clock](Endpoint endpoint) {
        return [&table, &identity, &store, &clock, endpoint](const web::Request& req, web::Response& res) {
            const auto playerId = identity.Authenticate(req.get_header_value("Authorization"));
            if (!playerId) {
                res.set_header("WWW-Authenticate", "Bearer");
                return Text(res, 401, "a valid bearer token is required");
            }
            const ParsedBody body = ParseBody(req.body);
            if (!body) return Text(res, 400, body.error);
            const auto code = IntMember(body.root(), "type");
            if (!code || *code < INT32_MIN || *code > INT32_MAX) return Text(res, 400, "the body has no integer type");
            const Route* route = table.Find(endpoint, static_cast<int32_t>(*code));
            if (!route) {
                // The general API lists its codes: another number is the client's mistake. The
                // other endpoints' codes are not all built yet, so they answer "not available".
                if (endpoint == Endpoint::General)
                    return Text(res, 400, "unknown request type " + std::to_string(*code));
                const Route fallback = NotAvailable(static_cast<int32_t>(*code));
                RequestContext context{body.root(), *playerId, store, clock};
                res.set_content(fallback.handler(context).body, kMessagePack);
                return;
            }
            if (const std::string field = ForeignCallerField(body.root(), route->callerFields, *playerId);
                !field.empty()) {
                if (endpoint == Endpoint::Clan) {
                    VaskClientLib::Message::BaseResponse refused;
                    refused.status = kClanStatusForbidden;
                    res.set_content(Write(refused), kMessagePack);
                    return;
                }
                return Text(res, 403, "the body's " + field + " names another player");
            }
            RequestContext context{body.root(), *playerId, store, clock};
            Answer answer;
            try {
                answer = route->handler(context);
            } catch (const std::exception& e) {
                return Text(res, 500, std::string("the handler failed: ") + e.what());
            }
            res.status = answer.httpStatus;
            if (answer.httpStatus != 200) return Text(res, answer.httpStatus, answer.body);
            res.set_content(answer.body, kMessagePack);
        };
    };
    http.Post("/api1/as/pack", serve(Endpoint::General));
    http.Post("/api1/krendle/pack", serve(Endpoint::Clan));
}

}  // namespace server::backend
