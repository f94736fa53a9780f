#pragma once
// The small reads through which the backend hands out content (codes 24 to 28, 67, 68) and the
// old unversioned save and load (6, 7). Only the message (26), the walkthrough (27), the gift
// code (28) and the best sale (67) are asked for by the game.
#include <optional>
#include <string>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/DeviceType.h"
#include "backend/messages/records/ContentRecords.h"
#include "backend/messages/records/RewardRecords.h"

namespace VaskClientLib::Message::Impl {

struct SaveGameRequest : BaseRequest {
    SaveGameRequest() : BaseRequest(VaskRequestType::SAVE_GAME) {}
    Nullable<Data::SavedData> data;
    Data::DeviceType deviceType = Data::DeviceType::WINDOW;
    MSGPACK_DEFINE_MAP(type, data, deviceType);
};
struct SaveGameResponse : BaseResponse {};

struct LoadGameRequest : BaseRequest {
    LoadGameRequest() : BaseRequest(VaskRequestType::LOAD_GAME) {}
    std::string id;
    Data::DeviceType deviceType = Data::DeviceType::WINDOW;
    MSGPACK_DEFINE_MAP(type, id, deviceType);
};
struct LoadGameResponse : BaseResponse {
    Nullable<Data::SavedData> data;
    MSGPACK_DEFINE_MAP(status, data);
};

}  // namespace VaskClientLib::Message::Impl

namespace VaskClientLib::Message::Impl::Ext {

struct GetLiveOpsRequest : BaseRequest {
    GetLiveOpsRequest() : BaseRequest(VaskRequestType::GET_LIVEOPS) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetLiveOpsResponse : BaseResponse {
    Nullable<LiveOps> data;
    MSGPACK_DEFINE_MAP(status, data);
};

struct GetRentRequest : BaseRequest {
    GetRentRequest() : BaseRequest(VaskRequestType::GET_RENT) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetRentResponse : BaseResponse {
    Nullable<Mini_RentPack> data;
    MSGPACK_DEFINE_MAP(status, data);
};

struct GetMessageRequest : BaseRequest {
    GetMessageRequest() : BaseRequest(VaskRequestType::GET_MESSAGE) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetMessageResponse : BaseResponse {
    Nullable<::Message> data;
    MSGPACK_DEFINE_MAP(status, data);
};

// `json`: the walkthrough record as JSON text.
struct GetTutorialRequest : BaseRequest {
    GetTutorialRequest() : BaseRequest(VaskRequestType::GET_TUTORIAL) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetTutorialResponse : BaseResponse {
    std::string json;
    MSGPACK_DEFINE_MAP(status, json);
};

// `claimId`: the device's id of this claim (letters, digits and '-', at most 64), the same on
// every resend: a claim the server recorded before is answered as it was then. Empty from a
// device that sends none.
struct GetGiftcodeAwardRequest : BaseRequest {
    GetGiftcodeAwardRequest() : BaseRequest(VaskRequestType::GET_GIFTCODE_AWARD) {}
    std::string code;
    std::string claimId;
    MSGPACK_DEFINE_MAP(type, code, claimId);
};
struct GetGiftcodeAwardResponse : BaseResponse {
    Nullable<Data::Giftcode> data;
    MSGPACK_DEFINE_MAP(status, data);
};

struct GetDataBestSaleRequest : BaseRequest {
    GetDataBestSaleRequest() : BaseRequest(VaskRequestType::GET_DATA_BEST_SALE) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetDataBestSaleResponse : BaseResponse {
    Nullable<DataBestSale> data;
    MSGPACK_DEFINE_MAP(status, data);
};

struct GetControlFirebaseRequest : BaseRequest {
    GetControlFirebaseRequest() : BaseRequest(VaskRequestType::GET_CONTROL_FIREBASE) {}
    MSGPACK_DEFINE_MAP(type);
};
struct GetControlFirebaseResponse : BaseResponse {
    Nullable<ControlFirebaseDatabase> data;
    MSGPACK_DEFINE_MAP(status, data);
};

}  // namespace VaskClientLib::Message::Impl::Ext
