#pragma once
// Two small reads of content the backend hands out: the walkthrough links (code 27) and the best
// sale (code 67). Neither calls its caller back on a failed send; both only log it.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/ExtMessages.h"

// The walkthrough links: an accepted answer's JSON text is kept for the walkthrough screens; a
// refused one leaves an empty record there.
class TutorialRequest : public RequestBehaviour<VaskClientLib::Message::Impl::Ext::GetTutorialRequest,
                                                VaskClientLib::Message::Impl::Ext::GetTutorialResponse> {
public:
    void Request();
    void Process(const VaskClientLib::Message::Impl::Ext::GetTutorialResponse* data) override;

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

private:
    std::function<void(const ::DataBestSale&)> result;
};
