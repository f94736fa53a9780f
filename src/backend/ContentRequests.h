#pragma once
// Two small reads of content the backend hands out: the walkthrough links (code 27) and the best
// sale (code 67). Neither calls its caller back on a failed send; both only log it.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/Tutorial.h"
#include "backend/messages/ExtMessages.h"

// The walkthrough links: an accepted answer's record (JSON text) replaces the links the help
// buttons open; a refused answer, or one whose text cannot be read, puts the shipped links there.
// A failed send changes nothing.
class TutorialRequest : public RequestBehaviour<VaskClientLib::Message::Impl::Ext::GetTutorialRequest,
                                                VaskClientLib::Message::Impl::Ext::GetTutorialResponse> {
public:
    void Request();
    void Process(const VaskClientLib::Message::Impl::Ext::GetTutorialResponse* data) override;
    static void RawUrl(const Tutorial& a);

    // The latest walkthrough-link record as received (JSON text; empty when refused).
    inline static std::string links;
    inline static bool received = false;
    static void ResetStatics() {
        links.clear();
        received = false;
    }
};

// The best sale: `result` hears the record of an accepted answer that carries one; anything
// else is logged and not called back.
class GetDataBestSale : public RequestBehaviour<VaskClientLib::Message::Impl::Ext::GetDataBestSaleRequest,
                                                VaskClientLib::Message::Impl::Ext::GetDataBestSaleResponse> {
public:
    void Request(std::function<void(const ::DataBestSale&)> done);
    void Process(const VaskClientLib::Message::Impl::Ext::GetDataBestSaleResponse* data) override;
};

// A gift code typed by the player (code 28), redeemed on the server. The claim is kept with its
// own id before it is sent (ClaimLedger.h): without an answer (a time-out, the server away) it is
// sent again with the same id when the same code is confirmed again and at the next start, and
// the server answers what it recorded for it. An accepted answer's award is paid once per claim
// and applied once per title (the stored "TitGiftCode"): `done` hears Granted; a refusal or a
// title already applied hears Refused; no answer hears NoAnswer. Each call hears its own answer.
enum class GiftCodeAnswer { Granted, Refused, NoAnswer };

class GetGiftCodeRequest : public RequestBehaviour<VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardRequest,
                                                   VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardResponse> {
public:
    static constexpr const char* kClaimKind = "gift";
    // Sends the claims an earlier run never heard an answer for.
    void Start() override;
    void Request(const std::string& code, std::function<void(GiftCodeAnswer)> done);
    void Process(const VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardResponse* data) override;
    void OnError(const std::string& error) override;

protected:
    void OnUndecodableAnswer() override;

private:
    void Send(const std::string& code, const std::string& claimId, std::function<void(GiftCodeAnswer)> done);
    void Report(GiftCodeAnswer answer);
};

// The operators' message (code 26): an accepted answer becomes GAMESTATE::Mes and sets
// GAMESTATE::IsMessage; anything else leaves the last message in place.
class GetMessage : public RequestBehaviour<VaskClientLib::Message::Impl::Ext::GetMessageRequest,
                                           VaskClientLib::Message::Impl::Ext::GetMessageResponse> {
public:
    void Request() { PostRequest(VaskClientLib::Message::Impl::Ext::GetMessageRequest{}); }
    void Process(const VaskClientLib::Message::Impl::Ext::GetMessageResponse* data) override;
};
