#pragma once
// Live-ops records carried by backend answers and the realtime database. The best sale, the
// message of the day and the awards the run state keeps are in profile/NoticeRecords.h.
#include <cstdint>
#include <string>

enum class TypeDailyQuest : int { CAMPAIN = 1, BOSS = 2, ENDLESS = 3, PVP = 4, OTHER = 5, SOCIAL = 6 };

struct LiveOps {
    int32_t id = 0;
    std::string reference;
    std::string referenceShip;
    int32_t price = 0;
};

struct Mini_RentPack {
    int32_t _id = 0;
    int32_t index = 0;
    std::string _reference;
    int32_t _price1 = 0;
    int32_t _price2 = 0;
};
