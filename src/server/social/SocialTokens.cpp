/*
 * Signs and checks compact three-part tokens. Sign encodes a header and the claims, joins them
 * with a dot and appends a MAC over that text; Verify splits the text again, recomputes the MAC
 * with the same key and only then reads the claims. The two share just the key and the audience
 * set at construction, and the caller passes in the time. Failure comes back as a value: an empty
 * string from Sign and RandomKey, a Verified without claims from Verify.
 */
#include "server/social/SocialTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <nlohmann/json.hpp>

#include "server/backend/Nesting.h"

namespace server::social {

namespace {

// A character's position is its 6-bit value, so the ranges in FromBase64Url must change together
// with this order.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Clock drift a verifier forgives on the issue time.
constexpr int64_t kLeewaySeconds = 60;
// Checked before anything else, so an oversized text costs no decoding, parsing or MAC.
constexpr size_t kMaxTokenBytes = 4096;

std::string Base64Url(std::string_view bytes) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        // Fewer than 6 bits are pending here, so at most 14 matter after the shift; older ones may
        // fall off the top.
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 63];
        }
    }
    // Pads the last bits with zeros and writes no '='. The byte 0x4D gives 19 ('T') and leaves the
    // bits 01, which become 010000 = 16 ('Q'): "TQ".
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
    return out;
}

// Strict inverse of Base64Url: '=', '+', '/' and whitespace are refused, and empty text decodes to
// an empty string, not to nullopt. "TQ" decodes to 0x4D, while "TR" is refused because its four
// spare bits are 0001.
std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-') v = 62;
        else if (c == '_') v = 63;
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Five characters, for example, hold 30 bits: three bytes and 6 bits over.
    if (bits >= 6) return std::nullopt;  // a length no encoder writes
    // Bits left over past the last whole byte are zero as an encoder writes them: otherwise one
    // token would have several spellings.
    if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// Returns the raw 32 bytes, which may include zeros, hence the explicit length.
std::string Mac(const std::string& key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out.data(), &size);
    return std::string(reinterpret_cast<const char*>(out.data()), size);
}

Verified Refused(std::string why) { return Verified{std::nullopt, std::move(why)}; }

}  // namespace

bool IsProvider(std::string_view provider) {
    return provider == "fb" || provider == "gmail" || provider == "gameCenter";
}

// Spelled-out ASCII ranges keep the answer independent of the locale.
bool IsSubject(std::string_view subject) {
    if (subject.empty() || subject.size() > 64) return false;
    for (char c : subject) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Returns raw bytes, not text; an empty result means the random generator failed.
std::string RandomKey() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The audience comes from the claims, so Verify accepts the token only where it equals the
// signer's own. The claims' strings must be valid UTF-8, or dump() throws.
std::string TokenSigner::Sign(const IdClaims& claims) const {
    const std::string header = Base64Url(nlohmann::json{{"alg", "HS256"}, {"typ", "JWT"}}.dump());
    // Each token its own id: two sign-ins in one second are two tokens, each binding once.
    std::array<unsigned char, 16> id{};
    if (RAND_bytes(id.data(), static_cast<int>(id.size())) != 1) return {};
    const std::string payload = Base64Url(nlohmann::json{{"iss", kIssuer},
                                                         {"aud", claims.audience},
                                                         {"sub", claims.subject},
                                                         {"provider", claims.provider},
                                                         {"name", claims.name},
                                                         {"iat", claims.issuedAt},
                                                         {"exp", claims.expiresAt},
                                                         {"jti", Base64Url(std::string(reinterpret_cast<const char*>(id.data()), id.size()))}}
                                                .dump());
    // The MAC covers the encoded text, so Verify can hash the bytes it received without rebuilding
    // the JSON.
    const std::string signedPart = header + "." + payload;
    return signedPart + "." + Base64Url(Mac(key_, signedPart));
}

Verified TokenSigner::Verify(std::string_view token, int64_t now) const {
    if (token.empty() || token.size() > kMaxTokenBytes) return Refused("the token is empty or too long");
    const size_t first = token.find('.');
    // A missing first dot carries npos over, so one test below catches both missing dots.
    const size_t second = first == std::string_view::npos ? first : token.find('.', first + 1);
    if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos) {
        return Refused("the token is not three dot-separated parts");
    }
    const auto header = FromBase64Url(token.substr(0, first));
    const auto payload = FromBase64Url(token.substr(first + 1, second - first - 1));
    const auto signature = FromBase64Url(token.substr(second + 1));
    if (!header || !payload || !signature) return Refused("the token is not base64url");
    const auto head = backend::ParseJson(*header);
    // The null default makes a missing or non-string "alg" compare unequal instead of throwing.
    // The header can only refuse a token, never choose the algorithm.
    if (!head.is_object() || head.value("alg", nlohmann::json()) != "HS256") {
        return Refused("the token is not signed with HS256");
    }
    const std::string expected = Mac(key_, token.substr(0, second));
    // The sizes must match first, because CRYPTO_memcmp reads expected.size() bytes from both.
    if (signature->size() != expected.size() ||
        CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0) {
        return Refused("the token's signature does not match");
    }
    const auto body = backend::ParseJson(*payload);
    if (!body.is_object()) return Refused("the token's claims are not an object");
    // A missing or non-string claim becomes empty, which the checks below refuse for the issuer,
    // provider and subject; an empty name passes.
    auto text = [&](const char* key) {
        const auto it = body.find(key);
        return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Fractions count as missing, and nullopt keeps an absent time distinct from 0.
    auto number = [&](const char* key) -> std::optional<int64_t> {
        const auto it = body.find(key);
        if (it == body.end() || !it->is_number_integer()) return std::nullopt;
        return it->get<int64_t>();
    };
    IdClaims claims;
    claims.provider = text("provider");
    claims.subject = text("sub");
    claims.name = text("name");
    claims.audience = text("aud");
    const auto iat = number("iat");
    const auto exp = number("exp");
    if (text("iss") != kIssuer) return Refused("the token comes from another issuer");
    if (claims.audience != audience_) return Refused("the token is meant for another audience");
    if (!iat || !exp) return Refused("the token has no issue or expiry time");
    // Leeway applies to the issue time only: with iat 1000 and exp 1600, the token passes from 940
    // through 1599.
    if (*exp <= now) return Refused("the token has expired");
    if (*iat > now + kLeewaySeconds) return Refused("the token is not valid yet");
    if (!IsProvider(claims.provider) || !IsSubject(claims.subject)) return Refused("the token names no valid account");
    claims.issuedAt = *iat;
    claims.expiresAt = *exp;
    return Verified{std::move(claims), {}};
}

}  // namespace server::social
