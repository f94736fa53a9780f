#pragma once
// Who this install is to the game's server. At first use the install makes a 256-bit secret and
// keeps it in the preferences store (never in the cloud document); it registers with the
// identity service (POST /auth/v1/register {deviceId, installSecret, wantedId}) and gets a player
// id and a bearer token. The token is held in memory only: a new run, or a token the server
// refuses, gets a fresh one from POST /auth/v1/token {playerId, installSecret}. When the server no
// longer knows the player, the install registers again, asking for the same id.
//
// The backend transport waits on Acquire() before a send and calls Refused() on a 401. With no
// identity service configured nothing is asked and requests go without a token.
#include <string>

#include "engine/net/WebRequest.h"
#include "framework/StaticState.h"

class BackendIdentity {
public:
    static bool Configured();
    // The token to send as "Authorization: Bearer <token>"; empty while none is held.
    static const std::string& Token() { return token_; }
    static const std::string& PlayerId();

    // The exchange to wait for before a token is held (one at a time, shared by every waiting
    // send); nullptr when a token is held or no identity service is configured.
    static engine::net::WebRequestOperationPtr Acquire();
    // Reads the answer of an exchange Acquire gave (once per exchange; later calls do nothing).
    static void Settle(const engine::net::WebRequestOperationPtr& op);
    // The server refused `token`: it is dropped, so that the next Acquire renews it.
    static void Refused(const std::string& token);

    // The install's secret, made and stored at first use (64 hexadecimal digits).
    static std::string InstallSecret();

#define BACKEND_IDENTITY_STATICS(X)                    \
    X(std::string, token_, )                           \
    X(engine::net::WebRequestOperationPtr, pending_, ) \
    X(engine::net::WebRequestOperationPtr, settled_, ) \
    X(bool, pendingIsRegistration_, false)
    static void ResetStatics() { BACKEND_IDENTITY_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    BACKEND_IDENTITY_STATICS(VOIDRUSH_STATIC_MEMBER)
};
