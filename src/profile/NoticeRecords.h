#pragma once
// What the backend tells the player outside a screen of its own: the message of the day, the
// award titles and the running best sale. The run state keeps the last of each.
#include <cstdint>
#include <string>

struct DataBestSale {
    std::string outOfDate;
    int32_t type = 0;
    int32_t typeDevice = 0;
    int32_t totalDaySale = 0;
    int32_t typeCrystalBestSale = 0;
};

struct Message {
    std::string Content;
    std::string Url;
    int32_t type = 0;
};

struct Award {
    std::string Tit;
    std::string Set1;
    std::string Set2;
    std::string Set3;
};
