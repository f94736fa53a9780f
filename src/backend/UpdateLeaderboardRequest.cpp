// The leaderboard update's tracing constructor: the record goes on the wire, the trace stays in
// the game's debug log.
#include "backend/messages/LeaderboardMessages.h"
#include "framework/debug/BPDebug.h"

namespace VaskClientLib::Message::Impl {

UpdateLeaderboardRequest::UpdateLeaderboardRequest(Data::UserScore record)
    : BaseRequest(VaskRequestType::UPDATE_LEADERBOARD), score(std::move(record)) {
    BPDebug::LogMessage("score+======================" + score->idCountry, false);
}

}  // namespace VaskClientLib::Message::Impl
