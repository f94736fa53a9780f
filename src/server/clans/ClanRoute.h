#pragma once
// A clan endpoint route: the body read as `Request`, the answer written from `Response`, and every
// body field that names the caller checked against the session's player before the handler runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/ClanRequestTypes.h"
#include "server/backend/Dispatch.h"

namespace server::clans {

template <class Request, class Response, class Fn>
backend::Route Op(Clan::ClanRequestType code, Fn fn, std::vector<std::string> callerFields = backend::StandardCallerFields()) {
    return backend::Typed<Request, Response>(static_cast<int32_t>(code), std::move(callerFields), std::move(fn));
}

// A refusal carries its status alone.
template <class Response>
Response Refused(int32_t status) {
    Response response;
    response.status = status;
    return response;
}

}  // namespace server::clans
