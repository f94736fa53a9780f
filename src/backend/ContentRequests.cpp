#include "backend/ContentRequests.h"

#include <utility>

#include "backend/BackendHooks.h"
#include "backend/ClaimLedger.h"
#include "engine/Log.h"
#include "profile/GAMESTATE.h"

void TutorialRequest::Request() { PostRequest(VaskClientLib::Message::Impl::Ext::GetTutorialRequest{}, 3, 1); }

void TutorialRequest::Process(const VaskClientLib::Message::Impl::Ext::GetTutorialResponse* data) {
    if (!data) return;
    links = data->status == 0 ? data->json : std::string();
    received = true;
    std::optional<Tutorial> record;
    if (data->status == 0) {
        std::string error;
        record = Tutorial::FromJson(data->json, &error);
        if (!record) engine::Log::Error("TutorialRequest: unreadable links (" + error + "); the shipped ones serve");
    }
    RawUrl(record.value_or(Tutorial{}));
}

void TutorialRequest::RawUrl(const Tutorial& a) { a.RawUrl(); }

void GetDataBestSale::Request(std::function<void(const ::DataBestSale&)> done) {
    PostRequest(VaskClientLib::Message::Impl::Ext::GetDataBestSaleRequest{}, MakeCall(std::move(done)));
}

void GetDataBestSale::Process(const VaskClientLib::Message::Impl::Ext::GetDataBestSaleResponse* data) {
    if (!data || data->status != 0 || !data->data) {
        engine::Log::Error("GetDataBestSale: no best sale in the answer");
        return;
    }
    engine::Log::Info("Best sale until " + data->data->outOfDate);
    if (auto* done = CallOf<std::function<void(const ::DataBestSale&)>>(); done && *done) (*done)(*data->data);
}

namespace {

// What one send of a gift-code claim keeps until its answer.
struct GiftCall {
    std::string claimId;
    std::function<void(GiftCodeAnswer)> done;
};

// The server's own failures (it could not look or record): the claim may go again.
constexpr int32_t kServerFailure = 500;

}  // namespace

void GetGiftCodeRequest::Start() {
    for (const claim_ledger::Claim& c : claim_ledger::Unanswered(kClaimKind)) {
        engine::Log::Info("a gift code claimed without an answer is sent again");
        Send(c.subject, c.id, nullptr);
    }
}

void GetGiftCodeRequest::Request(const std::string& code, std::function<void(GiftCodeAnswer)> done) {
    // A code that cannot be a claim's subject is no code: the server refuses it, nothing is kept.
    Send(code, claim_ledger::Open(kClaimKind, code), std::move(done));
}

void GetGiftCodeRequest::Send(const std::string& code, const std::string& claimId, std::function<void(GiftCodeAnswer)> done) {
    VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardRequest sent;
    sent.code = code;
    sent.claimId = claimId;
    PostRequest(std::move(sent), MakeCall(GiftCall{claimId, std::move(done)}));
}

void GetGiftCodeRequest::Report(GiftCodeAnswer answer) {
    // One answer per request: the callback is taken before it runs.
    auto* held = CallOf<GiftCall>();
    if (!held) return;
    auto done = std::exchange(held->done, nullptr);
    if (done) done(answer);
}

void GetGiftCodeRequest::Process(const VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardResponse* data) {
    const GiftCall* call = CallOf<GiftCall>();
    const std::string claimId = call ? call->claimId : std::string();
    if (!data || data->status >= kServerFailure) {
        // Nothing was decided: the claim is kept and goes again.
        Report(GiftCodeAnswer::NoAnswer);
        return;
    }
    claim_ledger::Answered(claimId);
    if (data->status != 0 || !data->data) {
        Report(GiftCodeAnswer::Refused);
        return;
    }
    if (!claim_ledger::FirstPayment(claimId)) {
        // A second answer to a claim already paid (sent again while the first was on its way).
        Report(GiftCodeAnswer::Granted);
        return;
    }
    GAMESTATE::award = data->data->getAward();
    if (GAMESTATE::award.Tit == engine::Prefs::GetString(stored_keys::TIT_GIFT_CODE, "")) {
        Report(GiftCodeAnswer::Refused);
        return;
    }
    GAMESTATE::IsGift = 1;
    engine::Prefs::SetString(stored_keys::TIT_GIFT_CODE, GAMESTATE::award.Tit);
    backend_hooks::applyAward();
    Report(GiftCodeAnswer::Granted);
}

void GetGiftCodeRequest::OnError(const std::string& error) {
    // The claim may have reached the server and been recorded there: it is kept and goes again.
    engine::Log::Error("GetGiftCodeRequest: " + error);
    Report(GiftCodeAnswer::NoAnswer);
}

void GetGiftCodeRequest::OnUndecodableAnswer() {
    engine::Log::Error("GetGiftCodeRequest: an answer that cannot be read; the claim goes again");
    Report(GiftCodeAnswer::NoAnswer);
}

void GetMessage::Process(const VaskClientLib::Message::Impl::Ext::GetMessageResponse* data) {
    if (!data || data->status != 0 || !data->data) return;
    GAMESTATE::Mes = *data->data;
    GAMESTATE::IsMessage = 1;
}
