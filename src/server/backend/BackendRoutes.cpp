#include "server/backend/BackendRoutes.h"

#include "server/http/Http.h"

#include <exception>
#include <functional>
#include <string_view>

#include "server/auth/Identity.h"
#include "server/social/Social.h"
#include "server/store/Store.h"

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
                               const std::string& playerId, const std::function<bool(std::string_view)>& holds) {
    for (const std::string& field : fields) {
        const msgpack::object* value = &body;
        std::string_view rest = field;
        while (value) {
            const auto dot = rest.find('.');
            value = MapMember(*value, rest.substr(0, dot));
            if (dot == std::string_view::npos) break;
            rest = rest.substr(dot + 1);
        }
        if (!value || value->type == msgpack::type::NIL) continue;
        // Whatever its wire type: a handler may read a BIN or a number as the id just as well.
        std::string named;
        switch (value->type) {
            case msgpack::type::STR: named.assign(value->via.str.ptr, value->via.str.size); break;
            case msgpack::type::BIN: named.assign(value->via.bin.ptr, value->via.bin.size); break;
            case msgpack::type::POSITIVE_INTEGER: named = std::to_string(value->via.u64); break;
            case msgpack::type::NEGATIVE_INTEGER: named = std::to_string(value->via.i64); break;
            default: return field;  // a map, an array, a float or a flag names nobody we know
        }
        if (named.empty()) continue;
        if (named != playerId && !(holds && holds(named))) return field;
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
            // The clan endpoint answers in its own map, a refusal too: a status its peers know
            // (ClanStt), every member of the route's answer present, integers in signed forms.
            const auto clanRefusal = [&res, route](int32_t status) {
                std::string bytes;
                if (route && route->refusal) {
                    bytes = route->refusal(status);
                } else {
                    VaskClientLib::Message::BaseResponse refused;
                    refused.status = status;
                    bytes = Write(refused);
                }
                res.set_content(SignedIntegers(bytes), kMessagePack);
            };
            if (!route) {
                // The general API lists its codes: another number is the client's mistake. On the
                // clan endpoint it is an invalid parameter (a general-API code among them).
                if (endpoint == Endpoint::General)
                    return Text(res, 400, "unknown request type " + std::to_string(*code));
                return clanRefusal(kClanStatusInvalidParam);
            }
            if (HasNonFinite(body.root())) {
                if (endpoint == Endpoint::Clan) return clanRefusal(kClanStatusInvalidParam);
                return Text(res, 400, "the body holds a number that is not finite");
            }
            // A body may name the caller by the player id or by an account the caller signed in
            // to (a social or platform id, after a social login). A read: it waits for no writer.
            const auto holds = [&store, &playerId](std::string_view account) {
                return store.WithDbReader(
                    [&](db::Connection& db) { return social::HoldsAccount(db, account, *playerId); });
            };
            if (const std::string field = ForeignCallerField(body.root(), route->callerFields, *playerId, holds);
                !field.empty()) {
                if (endpoint == Endpoint::Clan) return clanRefusal(kClanStatusForbidden);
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
            res.set_content(endpoint == Endpoint::Clan ? SignedIntegers(answer.body) : answer.body, kMessagePack);
        };
    };
    http.Post("/api1/as/pack", serve(Endpoint::General));
    http.Post("/api1/krendle/pack", serve(Endpoint::Clan));
}

}  // namespace server::backend
