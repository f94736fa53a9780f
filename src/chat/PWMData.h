#pragma once
// A play-with-me challenge: a one-against-one match with a stake, posted into a chat channel as
// the text of a RaisePWM message (and echoed by JointPWM and CancelPWM with the same text). Its
// room code is the password of the match room both players meet in.
#include <array>
#include <optional>
#include <string>

#include "backend/messages/records/PvPRecords.h"
#include "chat/ChatRecords.h"

struct PWMData {
    static constexpr int kRoomCodeLength = 5;
    // The stakes the bet chooser offers; a challenge with any other stake is not one the game made.
    struct Stake {
        int bet;
        BetType betType;
    };
    static constexpr std::array<Stake, 5> kStakes = {
        {{1000, BetType::Gold}, {3000, BetType::Gold}, {10000, BetType::Gold}, {20000, BetType::Gold}, {4, BetType::Crystal}}};

    int bet = 0;
    BetType betType = BetType::Gold;
    int combat = 0;
    int level = 0;
    std::string roomCode;  // 5 decimal digits, leading zeros kept
    std::string time;      // the challenger's local time of creation, "hh:mm:ss AM"

    PWMData() = default;
    // Draws a fresh room code and stamps the local time now.
    PWMData(int bet_, BetType betType_, int level_, int combat_);

    // A challenge read back from its JSON text: the six members in any order, the bet type by
    // name or number. Text that is not such an object, a room code that is not 5 digits, a stake
    // the chooser does not offer, or a negative level or combat power gives nullopt: the room code
    // becomes a room name on the rooms service and the stake is paid by whoever accepts.
    static std::optional<PWMData> Parse(const std::string& json);
    // The six members in their order; the bet type as its name.
    std::string ToJson() const;

    static bool IsOfferedStake(int bet, BetType betType);
};

const char* BetTypeName(BetType type);

// What a challenge hands over to the match flow: the challenge raised or accepted, and the
// channel the player's own challenge went to (set only for the challenger, cleared once the
// challenge is over). Whether it was published or sent privately is ItemManager::pwmPublicChannel.
struct PWMHandOver {
    static inline std::optional<PWMData> pwmData;
    static inline std::optional<ChannelData> pwmChannelInfo;
    static void ResetStatics() {
        pwmData.reset();
        pwmChannelInfo.reset();
    }
};
