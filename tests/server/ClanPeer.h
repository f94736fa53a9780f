#pragma once
// A player talking to the clan endpoint of a running server over its own HTTP connection, as
// another device would: registered under its own id, every message sent with its bearer token.
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "server/backend/WireCodec.h"

namespace servertest {

class ClanPeer {
public:
    ClanPeer(const std::string& baseUrl, const std::string& wantedId) : http_(baseUrl) {
        const nlohmann::json body{{"deviceId", "device-" + wantedId},
                                  {"installSecret", "secret-of-" + wantedId + "-0123456789abcdef0123456789"},
                                  {"wantedId", wantedId}};
        const auto res = http_.Post("/auth/v1/register", body.dump(), "application/json");
        if (res && res->status == 200) {
            const auto answer = nlohmann::json::parse(res->body);
            id = answer.at("playerId").get<std::string>();
            token = answer.at("token").get<std::string>();
        }
    }

    // Posts `request` (to `endpoint` unless `path` names another) and decodes the answer
    // as `Response`; `httpStatus` is -1 without an answer, and the response's status is -1 when
    // the body does not decode.
    template <class Response, class Request>
    Response Send(const Request& request, const char* path = nullptr) {
        Response response;
        const httplib::Headers headers{{"Authorization", "Bearer " + token}};
        const auto res = http_.Post(path ? std::string(path) : endpoint, headers, server::backend::Write(request),
                                    "application/json");
        httpStatus = res ? res->status : -1;
        if (!res || res->status != 200) {
            response.status = -1;
            return response;
        }
        const server::backend::ParsedBody body = server::backend::ParseBody(res->body);
        std::string error;
        if (!body || !server::backend::Read(body.root(), response, error)) response.status = -1;
        return response;
    }

    // Posts `request` and answers the reply's bytes as they came (empty without a 200 answer).
    template <class Request>
    std::string SendForBytes(const Request& request) {
        const httplib::Headers headers{{"Authorization", "Bearer " + token}};
        const auto res = http_.Post(endpoint, headers, server::backend::Write(request), "application/json");
        httpStatus = res ? res->status : -1;
        return res && res->status == 200 ? res->body : std::string();
    }

    // The same on another backend endpoint ("/api1/as/pack": the general API).
    template <class Response, class Request>
    Response SendTo(const char* path, const Request& request) {
        return Send<Response>(request, path);
    }

    std::string id;
    std::string token;
    int httpStatus = 0;
    // Where Send posts: the clan endpoint, or the general API ("/api1/as/pack").
    std::string endpoint = "/api1/krendle/pack";

private:
    httplib::Client http_;
};

}  // namespace servertest
