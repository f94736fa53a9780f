#pragma once
// Codes 80 (save), 81 (batch save) and 82 (load): the versioned cloud save of one save id.
#include <cstdint>
#include <string>

#include "backend/messages/BaseMessages.h"
#include "backend/messages/DeviceType.h"

namespace VaskClientLib::Message::Impl {

// One save: the save id, the profile document as JSON text and the version the sender knows.
struct SavedDataVersioned {
    Nullable<std::string> id;
    Nullable<std::string> data;
    int32_t version = 0;

    MSGPACK_DEFINE_MAP(id, data, version);
};

struct SaveGameVersionedRequest : BaseRequest {
    Nullable<SavedDataVersioned> data;
    Data::DeviceType deviceType{};

    SaveGameVersionedRequest() : BaseRequest(VaskRequestType::SAVE_GAME_VERSIONED) {}
    MSGPACK_DEFINE_MAP(type, data, deviceType);
};

struct SaveGameVersionedBatchRequest : BaseRequest {
    Nullable<SavedDataVersioned> data;
    Data::DeviceType deviceType{};

    SaveGameVersionedBatchRequest() : BaseRequest(VaskRequestType::SAVE_GAME_VERSIONED_BATCH) {}
    MSGPACK_DEFINE_MAP(type, data, deviceType);
};

// The answer to 80 and 81: the version the server now holds, whether the save was taken and,
// when it was not, the server's own document.
struct SaveGameVersionedResponse : BaseResponse {
    int32_t version = 0;
    bool accepted = false;
    Nullable<std::string> data;

    MSGPACK_DEFINE_MAP(status, version, accepted, data);
};

struct LoadGameVersionedRequest : BaseRequest {
    Nullable<std::string> id;
    Data::DeviceType deviceType{};
    int32_t version = 0;

    LoadGameVersionedRequest() : BaseRequest(VaskRequestType::LOAD_GAME_VERSIONED) {}
    MSGPACK_DEFINE_MAP(type, id, deviceType, version);
};

struct LoadGameVersionedResponse : BaseResponse {
    Nullable<SavedDataVersioned> data;  // empty: the server holds no save
    bool outdated = false;

    MSGPACK_DEFINE_MAP(status, data, outdated);
};

}  // namespace VaskClientLib::Message::Impl
