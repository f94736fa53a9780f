#pragma once
// Moves the clan membership of the player's earlier id to the social account it signed in with
// (code 1000 over the clan endpoint, 5 s, one try). The answer is only logged.
#include <string>

#include "clans/ClanRequestBehaviour.h"

class TranferAcount : public Clan::ClanRequestBehaviour<Clan::TransferClanAccountRequest, Clan::TransferClanAccountResponse> {
public:
    void Request(const std::string& notFacebookID, const std::string& facebookId, const std::string& facebookName);
    void Process(const Clan::TransferClanAccountResponse* data) override;
    void OnError(const std::string& error) override;
    // Requests sent in this run (read by tools and tests).
    inline static int sent = 0;
    static void ResetStatics() { sent = 0; }
};
