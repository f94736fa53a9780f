#include "social/AccountBinding.h"

#include <nlohmann/json.hpp>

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

void BindAccount(const std::string& provider, const std::string& subject, const std::string& name,
                 std::function<void(const BoundAccount&)> done) {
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
    json ask{{"provider", provider}, {"subject", subject}, {"clientId", SocialSdk::kClientId}};
    if (!name.empty()) ask["name"] = name;
    auto op = JsonPost(base + "/auth/v1/social/dev", ask).Send();
    op->OnCompleted([op, base, provider, done, fail] {
        const auto issued = json::parse(op->downloadHandler().text(), nullptr, false);
        if (op->result() != WebRequestOperation::Result::Success || !issued.is_object() ||
            !issued.contains("idToken") || !issued["idToken"].is_string()) {
            return fail("the sign-in was refused: " + Why(*op));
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
