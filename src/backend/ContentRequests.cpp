#include "backend/ContentRequests.h"

#include <utility>

#include "engine/Log.h"
#include "liveops/HandleAward.h"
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

void GetGiftCodeRequest::Request(const std::string& code, std::function<void(bool)> done) {
    VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardRequest sent;
    sent.code = code;
    PostRequest(std::move(sent), MakeCall(std::move(done)));
}

void GetGiftCodeRequest::Report(bool ok) {
    // One answer per request: the callback is taken before it runs.
    auto* held = CallOf<std::function<void(bool)>>();
    if (!held) return;
    auto done = std::exchange(*held, nullptr);
    if (done) done(ok);
}

void GetGiftCodeRequest::Process(const VaskClientLib::Message::Impl::Ext::GetGiftcodeAwardResponse* data) {
    if (!data || data->status != 0 || !data->data) {
        Report(false);
        return;
    }
    GAMESTATE::award = data->data->getAward();
    if (GAMESTATE::award.Tit == engine::Prefs::GetString(stored_keys::TIT_GIFT_CODE, "")) {
        Report(false);
        return;
    }
    GAMESTATE::IsGift = 1;
    engine::Prefs::SetString(stored_keys::TIT_GIFT_CODE, GAMESTATE::award.Tit);
    HandleAward::OK_Start();
    Report(true);
}

void GetGiftCodeRequest::OnError(const std::string& error) {
    engine::Log::Error("GetGiftCodeRequest: " + error);
    Report(false);
}

void GetMessage::Process(const VaskClientLib::Message::Impl::Ext::GetMessageResponse* data) {
    if (!data || data->status != 0 || !data->data) return;
    GAMESTATE::Mes = *data->data;
    GAMESTATE::IsMessage = 1;
}
