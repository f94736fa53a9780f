// The general API's own operations: every listed code starts as "not available"; the version
// check and the device link are answered here.
#include <array>
#include <optional>

#include "backend/messages/RequestTypes.h"
#include "backend/messages/VersionMessages.h"
#include "server/backend/Dispatch.h"
#include "server/social/Social.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::backend {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;

// The kinds of account a device can be bound to, with the request member that names each.
struct Provider {
    const char* name;
    Nullable<std::string> LinkDeviceToSocialRequest::*requested;
    Nullable<std::string> LinkDeviceToSocialResponse::*answered;
};
constexpr std::array<Provider, 3> kProviders{{
    {"fb", &LinkDeviceToSocialRequest::fb, &LinkDeviceToSocialResponse::fb},
    {"gmail", &LinkDeviceToSocialRequest::gmail, &LinkDeviceToSocialResponse::gmail},
    {"gameCenter", &LinkDeviceToSocialRequest::gameCenter, &LinkDeviceToSocialResponse::gameCenter},
}};

// Binds each account the request names to the caller, all or none: an account the caller has not
// signed in to with a verified token is refused outright (403); an account already bound to
// another player, or a kind of account this player already holds another id of, refuses the
// whole link. The answer carries the ids the server holds for the caller afterwards.
Answer Link(const LinkDeviceToSocialRequest& request, const RequestContext& context) {
    LinkDeviceToSocialResponse response;
    bool refusedDevice = false;
    bool unverified = false;
    bool ok = context.store.WithDb([&](db::Connection& db) {
        // One transaction: the checks and the links hold together against another server's link.
        db::Transaction transaction(db);
        if (!transaction) return false;
        {
            db::Statement device(db, "SELECT device_id FROM players WHERE id = ?1");
            device.Text(1, context.playerId);
            const std::string own = device.Step() == db::kRow ? device.ColumnText(0).value_or("") : "";
            if (request.deviceId.value_or("") != own) {
                refusedDevice = true;
                return true;
            }
            response.deviceId = own;
        }
        bool conflict = false;
        for (const Provider& p : kProviders) {
            const std::string wanted = (request.*p.requested).value_or("");
            if (wanted.empty()) continue;
            // Only an account this session signed in to with a verified token can be linked.
            if (!social::IsBound(db, p.name, wanted, context.playerId)) {
                unverified = true;
                return true;
            }
            db::Statement owner(db, "SELECT player_id FROM social_links WHERE provider = ?1 AND account_id = ?2");
            owner.Text(1, p.name);
            owner.Text(2, wanted);
            if (owner.Step() == db::kRow && owner.ColumnText(0) != context.playerId) conflict = true;
            db::Statement held(db, "SELECT account_id FROM social_links WHERE provider = ?1 AND player_id = ?2");
            held.Text(1, p.name);
            held.Text(2, context.playerId);
            if (held.Step() == db::kRow && held.ColumnText(0) != wanted) conflict = true;
        }
        if (!conflict) {
            for (const Provider& p : kProviders) {
                const std::string wanted = (request.*p.requested).value_or("");
                if (wanted.empty()) continue;
                db::Statement insert(
                    db, "INSERT INTO social_links (provider, account_id, player_id) VALUES (?1, ?2, ?3)"
                        " ON CONFLICT DO NOTHING");
                insert.Text(1, p.name);
                insert.Text(2, wanted);
                insert.Text(3, context.playerId);
                if (insert.Step() != db::kDone) return false;
            }
        }
        response.accept = !conflict;
        for (const Provider& p : kProviders) {
            db::Statement held(db, "SELECT account_id FROM social_links WHERE provider = ?1 AND player_id = ?2");
            held.Text(1, p.name);
            held.Text(2, context.playerId);
            if (held.Step() == db::kRow) response.*p.answered = held.ColumnText(0);
        }
        return transaction.Commit();
    });
    if (refusedDevice) return Answer::Refused(403, "the body's deviceId is not this player's device");
    if (unverified) return Answer::Refused(403, "an account in the body is not one this session signed in to");
    if (!ok) return Answer::Refused(500, "the link could not be stored");
    return Answer::Message(Write(response));
}

}  // namespace

void RegisterGeneralApiHandlers(DispatchTable& table, const HandlerSettings& settings) {
    for (const RequestTypeInfo& row : kRequestTypes) table.Add(Endpoint::General, NotAvailable(row.number()));

    table.Add(Endpoint::General, Typed<CheckVersionRequest, CheckVersionResponse>(
                                     VaskRequestType::CHECK_VERSION, {},
                                     [settings](const CheckVersionRequest& request, const RequestContext&) {
                                         CheckVersionResponse response;
                                         response.needUpdate = request.appVersion < settings.latestAppVersion;
                                         response.msg = response.needUpdate ? settings.updateMessage : "";
                                         response.actionLink = "";
                                         return response;
                                     }));

    Route link;
    link.code = static_cast<int32_t>(VaskRequestType::LINK_DEVICE_TO_SOCIAL);
    link.handler = [](const RequestContext& context) {
        LinkDeviceToSocialRequest request;
        std::string error;
        if (!Read(context.body, request, error)) return Answer::Refused(400, error);
        return Link(request, context);
    };
    table.Add(Endpoint::General, std::move(link));
}

}  // namespace server::backend
