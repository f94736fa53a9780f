#pragma once
// A clan endpoint route: the body read as `Request`, the answer written from `Response`, and every
// body field that names the caller checked against the session's player before the handler runs.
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

}  // namespace server::clans
