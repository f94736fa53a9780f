/*
 * Hands a seeded account to a player with an authorised POST to the server's operator route, and
 * reports the outcome as text, where an empty string means success. The variant for the install
 * first completes the game's own identity exchange, then uses the player id that gave.
 */
#include "support/SeededAccounts.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "backend/identity/BackendIdentity.h"
#include "engine/net/WebRequest.h"
#include "support/VoidrushServer.h"

namespace testsupport {

std::string HandSeededAccount(const std::string& baseUrl, const std::string& adminToken, const std::string& playerId,
                              const std::string& subject, const std::string& provider) {
    if (adminToken.empty()) return "the server was started without an operator token";
    httplib::Client client(baseUrl);
    const auto res = client.Post("/admin/v1/accounts/hand", {{"Authorization", "Bearer " + adminToken}},
                                 nlohmann::json{{"provider", provider}, {"subject", subject}, {"playerId", playerId}}.dump(),
                                 "application/json");
    // A false result means no HTTP answer came at all; a refusal does arrive, with a status other
    // than 200, and its body is kept in the message.
    if (!res) return "no answer from " + baseUrl;
    if (res->status != 200) return "HTTP " + std::to_string(res->status) + ": " + res->body;
    return {};
}

std::string HandSeededAccountToThisInstall(VoidrushServer& server, const std::string& subject, const std::string& provider) {
    // The install's own registration (or token renewal), as its first request would make it.
    if (auto exchange = BackendIdentity::Acquire()) {
        // The exchange is polled by hand here, at most 50 times. Settle follows whether or not it
        // finished, and the token check below decides if the install is registered.
        for (int frame = 0; frame < 50 && !exchange->isDone(); ++frame) engine::net::WebRequest::PollForFrame();
        BackendIdentity::Settle(exchange);
    }
    if (BackendIdentity::Token().empty()) return "the install could not register with the server";
    return HandSeededAccount(server.url(), server.adminToken(), BackendIdentity::PlayerId(), subject, provider);
}

}  // namespace testsupport
