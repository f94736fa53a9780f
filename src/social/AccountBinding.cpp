#include "social/AccountBinding.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <nlohmann/json.hpp>

#include "backend/identity/BackendIdentity.h"
#include "engine/net/WebRequest.h"
#include "social/SocialSdk.h"

namespace social {

namespace {

using engine::net::WebRequest;
using engine::net::WebRequestOperation;
using nlohmann::json;

constexpr int kTimeoutSeconds = 10;

WebRequest JsonPost(const std::string& url, const json& body) {
    const std::string text = body.dump();
    WebRequest request = WebRequest::Post(url, std::vector<uint8_t>(text.begin(), text.end()));
    request.SetRequestHeader("Content-Type", "application/json");
    request.timeoutSeconds = kTimeoutSeconds;
    return request;
}

std::string Why(const WebRequestOperation& op) {
    const auto body = json::parse(op.downloadHandler().text(), nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_object()) return body["error"].value("message", op.error());
    return op.error().empty() ? "no answer" : op.error();
}

}  // namespace

std::string AccountSecret(const std::string& provider, const std::string& subject) {
    const std::string key = BackendIdentity::InstallSecret();
    const std::string message = "voidrush social account\n" + provider + "\n" + subject;
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), mac.data(), &size);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[mac[i] >> 4];
        out += kHex[mac[i] & 15];
    }
    return out;
}

void BindAccount(const std::string& provider, const std::string& subject, const std::string& name,
                 std::function<void(const BoundAccount&)> done, const std::string& secret) {
    auto fail = [done](std::string why) {
        BoundAccount bound;
        bound.error = std::move(why);
        if (done) done(bound);
    };
    const std::string base = SocialSdk::BaseUrl();
    if (base.empty()) {
        fail("no sign-in service is configured");
        return;
    }
    json ask{{"provider", provider},
             {"subject", subject},
             {"clientId", SocialSdk::kClientId},
             {"secret", secret.empty() ? AccountSecret(provider, subject) : secret}};
    if (!name.empty()) ask["name"] = name;
    // The sign-in goes with the install's session: an account stored before it had a secret of
    // its own is handed only to the player already holding it, which the session proves.
    SendAuthorized(JsonPost(base + "/auth/v1/social/dev", ask), [base, provider, done, fail](const WebRequestOperation& op) {
        const auto issued = json::parse(op.downloadHandler().text(), nullptr, false);
        if (op.result() != WebRequestOperation::Result::Success || !issued.is_object() ||
            !issued.contains("idToken") || !issued["idToken"].is_string()) {
            return fail("the sign-in was refused: " + Why(op));
        }
        SendAuthorized(JsonPost(base + "/auth/v1/link", {{"provider", provider}, {"idToken", issued["idToken"]}}),
                       [done, fail](const WebRequestOperation& linked) {
                           const auto answer = json::parse(linked.downloadHandler().text(), nullptr, false);
                           if (linked.result() != WebRequestOperation::Result::Success || !answer.is_object() ||
                               !answer.contains("id") || !answer["id"].is_string()) {
                               return fail("the account was not bound: " + Why(linked));
                           }
                           BoundAccount bound;
                           bound.ok = true;
                           bound.id = answer["id"].get<std::string>();
                           bound.name = answer.value("name", std::string());
                           if (done) done(bound);
                       });
    });
}

}  // namespace social
