/*
 * Fills a transfer request with the two ids and the new name, counts it just before posting, and
 * logs what comes back.
 */
#include "clans/TranferAcount.h"

#include "engine/Log.h"

void TranferAcount::Request(const std::string& notFacebookID, const std::string& facebookId, const std::string& facebookName) {
    Clan::TransferClanAccountRequest message;
    message.fromId = notFacebookID;
    message.toId = facebookId;
    message.toName = facebookName;
    ++TranferAcount::sent;
    PostRequest(std::move(message));
}

void TranferAcount::Process(const Clan::TransferClanAccountResponse* data) {
    // A null response is logged as "no answer"; the status is read only when there is one.
    engine::Log::Info("TranferAcount: " + (data ? "status " + std::to_string(data->status) : std::string("no answer")));
}

void TranferAcount::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    engine::Log::Info("TranferAcount: " + error);
}
