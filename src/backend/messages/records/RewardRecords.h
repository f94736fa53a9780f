#pragma once
// Rewards and gift codes as the backend sends them: tournament rank bands, event awards and the
// award a gift code grants. Member names are the wire keys.
#include <cstdint>
#include <string>
#include <vector>

#include <msgpack.hpp>

namespace VaskClientLib::Data {

enum class RewardType : int { NORMAL_CHEST = 0, EPIC_CHEST = 1, CRYSTAL = 2, SCORE = 3, GOLD = 4, PERCENT_GOLD = 5 };
enum class GiftcodeType : int { ONE_TIME = 0, MULTI_TIME = 1 };

}  // namespace VaskClientLib::Data

MSGPACK_ADD_ENUM(VaskClientLib::Data::RewardType);
MSGPACK_ADD_ENUM(VaskClientLib::Data::GiftcodeType);

namespace VaskClientLib::Data {

struct Reward {
    RewardType rewardType = RewardType::NORMAL_CHEST;
    float amount = 0.0f;
    MSGPACK_DEFINE_MAP(rewardType, amount);
};

// The rewards of one rank band.
struct TournamentReward {
    std::vector<Reward> rewards;
    MSGPACK_DEFINE_MAP(rewards);
};

// The award of a limited-time event: a rank band's rewards.
struct EventAward : TournamentReward {
    MSGPACK_DEFINE_MAP(rewards);
};

}  // namespace VaskClientLib::Data

// A remote award (of the live-ops rewards; a gift code grants one): a title (granted once per title) and three item sets as text.
struct Award {
    std::string Tit;
    std::string Set1;
    std::string Set2;
    std::string Set3;
    MSGPACK_DEFINE_MAP(Tit, Set1, Set2, Set3);
};

// The award a limited-time event leaves for a player in the database ("AwardEvent" / id).
struct AwardEvent {
    int32_t Gold = 0;
    int32_t Crytals = 0;
    MSGPACK_DEFINE_MAP(Gold, Crytals);
};

namespace VaskClientLib::Data {

struct Giftcode {
    std::string code;
    bool enable = false;
    GiftcodeType type = GiftcodeType::ONE_TIME;
    bool used = false;
    std::string Tit;
    std::string Set1;
    std::string Set2;
    std::string Set3;

    ::Award getAward() const { return ::Award{Tit, Set1, Set2, Set3}; }

    MSGPACK_DEFINE_MAP(code, enable, type, used, Tit, Set1, Set2, Set3);
};

}  // namespace VaskClientLib::Data
