#pragma once
// The backend endpoints' dispatch: every request body is a MessagePack map whose `type` picks a
// handler from a table. Modules add their handlers from their own registration function
// (Modules.cpp lists them), so the cloud save, the reports and the clans each keep theirs in
// their own folder:
//
//     void RegisterSaveHandlers(backend::DispatchTable& table) {
//         table.Add(backend::Endpoint::General, backend::Typed<SaveGameVersionedRequest, SaveGameVersionedResponse>(
//             VaskRequestType::SAVE_GAME_VERSIONED, {"data.id"}, [](const auto& request, const auto& context) {...}));
//     }
//
// Before a handler runs the caller is known (the bearer token), and every body field the route
// names as naming the caller must equal the caller's player id: otherwise the answer is HTTP 403
// on the general API (status 102 on the clan endpoint) and the handler does not run.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/BaseMessages.h"
#include "server/backend/WireCodec.h"

namespace server {
class Store;
class ServerClock;
}  // namespace server

namespace server::backend {

enum class Endpoint { General, Reports, Clan };

struct RequestContext {
    const msgpack::object& body;  // the whole request map
    const std::string& playerId;  // the caller, from the token
    Store& store;
    ServerClock& clock;
};

// What a handler answers: an HTTP status and a body (empty: an empty reply).
struct Answer {
    int httpStatus = 200;
    std::string body;

    static Answer Message(std::string bytes) { return Answer{200, std::move(bytes)}; }
    static Answer Refused(int httpStatus, std::string why) { return Answer{httpStatus, std::move(why)}; }
};

using Handler = std::function<Answer(const RequestContext&)>;

struct Route {
    int32_t code = 0;
    Handler handler;
    // Body fields that name the caller ("userId", or "data.id" for a member of a nested map);
    // a text in one of them that names neither the caller nor an account the caller holds
    // refuses the request.
    std::vector<std::string> callerFields;
    // The route's own answer carrying only `status` (every member at its default), so that a
    // refusal decided before the handler runs still has the answer's whole map. Empty: the
    // bare base answer.
    std::function<std::string(int32_t status)> refusal;
};

// The fields of section "body ids": every id that names the caller in the messages that carry one.
inline const std::vector<std::string>& StandardCallerFields() {
    static const std::vector<std::string> fields{"userId", "id", "user_id", "fromId", "data.id"};
    return fields;
}

class DispatchTable {
public:
    // Adds a route, replacing one of the same code on that endpoint (a module's real handler
    // replaces the "not available" answer every listed code starts with).
    void Add(Endpoint endpoint, Route route) { routes_[{endpoint, route.code}] = std::move(route); }
    const Route* Find(Endpoint endpoint, int32_t code) const {
        const auto it = routes_.find({endpoint, code});
        return it == routes_.end() ? nullptr : &it->second;
    }
    size_t size() const { return routes_.size(); }

private:
    std::map<std::pair<Endpoint, int32_t>, Route> routes_;
};

// A route whose body is read as `Request` and whose answer is written from `Response`. A body
// that does not have the request's shape is answered 400 and the handler does not run.
template <class Request, class Response, class Fn>
Route Typed(int32_t code, std::vector<std::string> callerFields, Fn fn) {
    Route route;
    route.code = code;
    route.callerFields = std::move(callerFields);
    route.handler = [fn = std::move(fn)](const RequestContext& context) -> Answer {
        Request request;
        std::string error;
        if (!Read(context.body, request, error)) return Answer::Refused(400, error);
        const Response response = fn(request, context);
        return Answer::Message(Write(response));
    };
    route.refusal = [](int32_t status) {
        Response response;
        response.status = status;
        return Write(response);
    };
    return route;
}
template <class Request, class Response, class Fn>
Route Typed(VaskClientLib::Message::VaskRequestType code, std::vector<std::string> callerFields, Fn fn) {
    return Typed<Request, Response>(static_cast<int32_t>(code), std::move(callerFields), std::move(fn));
}

// The answer of a code that has no operation yet: a well-formed response carrying only
// kStatusNotAvailable.
inline Route NotAvailable(int32_t code) {
    Route route;
    route.code = code;
    route.handler = [](const RequestContext&) {
        VaskClientLib::Message::BaseResponse response;
        response.status = VaskClientLib::Message::kStatusNotAvailable;
        return Answer::Message(Write(response));
    };
    return route;
}

// What the server's options decide for the handlers.
struct HandlerSettings {
    int latestAppVersion = 17;
    std::string updateMessage;
    std::string storeReceiptKey;  // the key the store signs receipts with; empty: none are checked
};

// Every module's handlers (Modules.cpp): one line per module.
void RegisterAllHandlers(DispatchTable& table, const HandlerSettings& settings);

// The general API's own handlers: a "not available" answer for every listed code, then the
// version check (75) and the device link (83).
void RegisterGeneralApiHandlers(DispatchTable& table, const HandlerSettings& settings);

}  // namespace server::backend
