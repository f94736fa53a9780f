#include "backend/ContentRequests.h"

void TutorialRequest::Request() { PostRequest(VaskClientLib::Message::Impl::Ext::GetTutorialRequest{}); }

void TutorialRequest::Process(const VaskClientLib::Message::Impl::Ext::GetTutorialResponse* data) {
    if (!data) return;
    links = data->status == 0 ? data->json : std::string();
    received = true;
}

void GetDataBestSale::Request(std::function<void(const ::DataBestSale&)> done) {
    result = std::move(done);
    PostRequest(VaskClientLib::Message::Impl::Ext::GetDataBestSaleRequest{});
}

void GetDataBestSale::Process(const VaskClientLib::Message::Impl::Ext::GetDataBestSaleResponse* data) {
    if (!data || data->status != 0 || !data->data) {
        engine::Log::Error("GetDataBestSale: no best sale in the answer");
        return;
    }
    engine::Log::Info("Best sale until " + data->data->outOfDate);
    if (result) result(*data->data);
}
