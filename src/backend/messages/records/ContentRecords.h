#pragma once
// What the backend hands out besides boards: the plain saved game, live-ops and rental packs,
// the message of the day, the best sale and the control switches. Member names are the wire
// keys.
#include <cstdint>
#include <string>

#include <msgpack.hpp>

namespace VaskClientLib::Data {

// The document of the plain (unversioned) save and load.
struct SavedData {
    std::string id;
    std::string data;
    MSGPACK_DEFINE_MAP(id, data);
};

}  // namespace VaskClientLib::Data

struct LiveOps {
    int32_t id = 0;
    std::string reference;
    std::string referenceShip;
    int32_t price = 0;
    MSGPACK_DEFINE_MAP(id, reference, referenceShip, price);
};

struct Mini_RentPack {
    int32_t _id = 0;
    int32_t index = 0;
    std::string _reference;
    int32_t _price1 = 0;
    int32_t _price2 = 0;
    MSGPACK_DEFINE_MAP(_id, index, _reference, _price1, _price2);
};

// The message of the day.
struct Message {
    std::string Content;
    std::string Url;
    int32_t type = 0;
    MSGPACK_DEFINE_MAP(Content, Url, type);
};

struct DataBestSale {
    std::string outOfDate;
    int32_t type = 0;
    int32_t typeDevice = 0;
    int32_t totalDaySale = 0;
    int32_t typeCrystalBestSale = 0;
    MSGPACK_DEFINE_MAP(outOfDate, type, typeDevice, totalDaySale, typeCrystalBestSale);
};

// The "Control" switches; non-zero means on.
struct ControlFirebaseDatabase {
    int32_t isEvent = 0;
    int32_t isListGive = 0;
    int32_t isMessage = 0;
    int32_t isGiveForAllUser = 0;
    int32_t isGiveByCheck = 0;
    int32_t isLiveOps = 0;
    int32_t isBossMode = 0;
    int32_t isBestSale = 0;
    int32_t isUseDataDecode = 0;
    int32_t isClan = 0;
    MSGPACK_DEFINE_MAP(isEvent, isListGive, isMessage, isGiveForAllUser, isGiveByCheck, isLiveOps, isBossMode,
                       isBestSale, isUseDataDecode, isClan);
};
