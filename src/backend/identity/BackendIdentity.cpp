/*
 * Obtains the token that identifies this install to the backend. Acquire starts or shares a
 * request, registering when no player id is stored and renewing the token otherwise. Once that
 * request is done it must be passed to Settle, which stores the ids and the token or logs why
 * there is none. Refused drops a token the server turned down, so that the next Acquire fetches
 * another. The player id and install secret live in Prefs, while the token is held in memory.
 */
#include "backend/identity/BackendIdentity.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

#include "backend/BackendUrls.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"

namespace {

constexpr int kTimeoutSeconds = 10;

// Two lower-case digits per byte, high half first: 47 becomes "2f".
std::string Hex(const uint8_t* bytes, size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

engine::net::WebRequestOperationPtr PostJson(std::string_view path, const nlohmann::json& body) {
    const std::string text = body.dump();
    auto request = engine::net::WebRequest::Post(backend_urls::Endpoint(backend_urls::kIdentity, path),
                                                 std::vector<uint8_t>(text.begin(), text.end()));
    request.SetRequestHeader("Content-Type", "application/json");
    request.timeoutSeconds = kTimeoutSeconds;
    return request.Send();
}

}  // namespace

bool BackendIdentity::Configured() { return !backend_urls::Endpoint(backend_urls::kIdentity, "").empty(); }

// The reference points to one shared string that is read again from Prefs on each call, so a
// caller that needs the old value across calls must copy it.
const std::string& BackendIdentity::PlayerId() {
    static std::string id;
    id = engine::Prefs::GetString(stored_keys::BACKEND_PLAYER_ID);
    return id;
}

std::string BackendIdentity::InstallSecret() {
    std::string secret = engine::Prefs::GetString(stored_keys::BACKEND_INSTALL_SECRET);
    // 32 bytes make 64 hex digits. A missing secret or one of another length is replaced by a new
    // one.
    if (secret.size() == 64) return secret;
    std::array<uint8_t, 32> bytes{};
    size_t filled = 0;
    while (filled < bytes.size()) {
        // May deliver fewer bytes than asked for, so the loop continues after those already
        // filled.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0) continue;  // interrupted; the kernel's pool never runs dry once seeded
        filled += static_cast<size_t>(got);
    }
    secret = Hex(bytes.data(), bytes.size());
    // Stored before it is used, because later token renewals must send the same secret the
    // registration did.
    engine::Prefs::SetString(stored_keys::BACKEND_INSTALL_SECRET, secret);
    return secret;
}

// Returns null when there is nothing to wait for: a token is already held or no identity address
// is configured.
engine::net::WebRequestOperationPtr BackendIdentity::Acquire() {
    if (!token_.empty() || !Configured()) return nullptr;
    // Callers share the request under way. One that is done but not yet settled is still returned,
    // so no new request starts until Settle has seen it.
    if (pending_ && pending_ != settled_) return pending_;
    const std::string playerId = PlayerId();
    // Remembered for Settle, which treats the answer to a registration and to a renewal
    // differently.
    pendingIsRegistration_ = playerId.empty();
    if (pendingIsRegistration_) {
        pending_ = PostJson("/auth/v1/register", {{"deviceId", engine::Device::deviceUniqueIdentifier()},
                                                  {"installSecret", InstallSecret()},
                                                  {"wantedId", engine::Prefs::GetString(stored_keys::CURRENT_ID)}});
    } else {
        pending_ = PostJson("/auth/v1/token", {{"playerId", playerId}, {"installSecret", InstallSecret()}});
    }
    return pending_;
}

void BackendIdentity::Settle(const engine::net::WebRequestOperationPtr& op) {
    // Several callers may hold the same operation; the first call after it is done takes effect
    // and later ones return here, as do calls with an older operation.
    if (!op || op != pending_ || op == settled_ || !op->isDone()) return;
    // Marked before the outcome is known, so that after a failure too the next Acquire can start a
    // new request.
    settled_ = op;
    const char* what = pendingIsRegistration_ ? "registration" : "token renewal";
    // Tested ahead of the general error branch, which keeps the player id: a timeout must not cost
    // the player their id, while a 404 on a renewal removes it and makes the next Acquire
    // register.
    if (op->responseCode() == 401 || op->responseCode() == 404) {
        // The server does not know this player (a new database) or its secret: register again.
        if (!pendingIsRegistration_) engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
        engine::Log::Warning(std::string("Backend identity: ") + what + " refused (" + op->error() + ")");
        return;
    }
    if (op->isNetworkError() || op->isHttpError()) {
        engine::Log::Warning(std::string("Backend identity: ") + what + " failed: " + op->error());
        return;
    }
    const auto parsed = engine::TryParseJson(op->downloadHandler().text());
    const std::string token =
        parsed && parsed.value->is_object() ? engine::JsonGet<std::string>(*parsed.value, "token", std::string()) : "";
    const std::string playerId = parsed && parsed.value->is_object()
                                     ? engine::JsonGet<std::string>(*parsed.value, "playerId", std::string())
                                     : "";
    // A renewal needs just the token. A registration without a player id is dropped whole, so no
    // token is kept for an unknown player.
    if (token.empty() || (pendingIsRegistration_ && playerId.empty())) {
        engine::Log::Warning(std::string("Backend identity: the ") + what + " answer is unreadable");
        return;
    }
    if (pendingIsRegistration_) {
        engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, playerId);
        const std::string wanted = engine::Prefs::GetString(stored_keys::CURRENT_ID);
        // If "A12" was wanted and the server gave "B7", both the stored id and the running game's
        // id become "B7". With no wanted id, neither is touched.
        if (!wanted.empty() && wanted != playerId) {
            // The requests' bodies name the player by the stored id: it becomes the one the
            // server gave, or the server refuses every body naming the old one.
            engine::Log::Warning("Backend identity: the id " + wanted + " is taken; the server knows this player as " +
                                 playerId);
            engine::Prefs::SetString(stored_keys::CURRENT_ID, playerId);
            GAMESTATE::user_id = playerId;
        }
    }
    token_ = token;
}

void BackendIdentity::Refused(const std::string& token) {
    // Compared with the current token because a refusal can arrive late: one for a token already
    // replaced must not discard its successor.
    if (!token.empty() && token == token_) token_.clear();
}
