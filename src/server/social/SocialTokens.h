#pragma once
// The development identity provider's ID tokens: compact JWTs signed with HMAC-SHA256 under a
// key the server is given (or makes at start). Verification refuses anything but HS256, a wrong
// signature (compared in constant time), another issuer or audience, an expired or not yet valid
// token, and claims of the wrong shape. Nothing here trusts a claim before the signature holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::social {

inline constexpr std::string_view kIssuer = "voidrush-dev-identity";
inline constexpr int64_t kIdTokenLifetimeSeconds = 600;

struct IdClaims {
    std::string provider;  // "fb", "gmail" or "gameCenter"
    std::string subject;   // the account id at that provider
    std::string name;
    std::string audience;
    int64_t issuedAt = 0;
    int64_t expiresAt = 0;
};

struct Verified {
    std::optional<IdClaims> claims;
    std::string error;  // why the token was refused; empty when `claims` is set
};

class TokenSigner {
public:
    // `key`: the signing key's bytes (at least 32); `audience`: the client id a token must name.
    TokenSigner(std::string key, std::string audience) : key_(std::move(key)), audience_(std::move(audience)) {}

    std::string Sign(const IdClaims& claims) const;
    Verified Verify(std::string_view token, int64_t now) const;
    const std::string& audience() const { return audience_; }

private:
    std::string key_;
    std::string audience_;
};

// 32 random bytes: the key of a server given none (its tokens then die with it).
std::string RandomKey();
// The providers an account can belong to (the device link's names).
bool IsProvider(std::string_view provider);
// An account id as the providers make them: 1-64 of letters, digits, '-', '_' and '.'.
bool IsSubject(std::string_view subject);

}  // namespace server::social
