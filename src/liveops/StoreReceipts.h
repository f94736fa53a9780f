#pragma once
// Hands each completed purchase's receipt to the game's server, which counts what the purchase
// earns there only once it has checked the store's signature. A receipt waits in the profile
// until the server has answered for it (counted, counted before, or refused), so one sent while
// the server is away goes at the next start. One is under way at a time; with no server
// configured nothing is sent.
#include <string>
#include <vector>

#include "backend/RequestBehaviour.h"
#include "backend/messages/StoreMessages.h"

class VerifyStoreReceipt : public RequestBehaviour<VaskClientLib::Message::Impl::VerifyStoreReceiptRequest,
                                                   VaskClientLib::Message::Impl::VerifyStoreReceiptResponse> {
public:
    // The receipts waiting for the server's answer, oldest first.
    static std::vector<std::string> Waiting();
    // Adds a receipt to the waiting ones (once).
    static void Keep(const std::string& receipt);

    // Sends the oldest waiting receipt, unless one is under way or no server is configured.
    void SendNext();
    void Process(const VaskClientLib::Message::Impl::VerifyStoreReceiptResponse* data) override;
    void OnError(const std::string& error) override;

    // The VIP points of every verified purchase, as the server last answered (-1: no answer yet).
    int serverVipPoints = -1;

private:
    std::string inFlight_;
};
