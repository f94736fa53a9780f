/*
 * Sends the board requests and stores what comes back. A request method keeps the caller's
 * callbacks and hands the message to Begin, which posts it unless one is still running; the reply
 * later reaches Answer, or Failed when sending did not work, with the busy flag already cleared.
 * Records pass through PeyroRequestBehaviour::ConvertToUser on their way into the GAMESTATE lists.
 * The world and country boards share one query and one append step, and differ in how they treat
 * an answer without a list.
 */
#include "services/LeaderboardQueries.h"

#include "backend/identity/BackendIdentity.h"

#include "backend/PeyroRequestBehaviour.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "services/FirebaseManager.h"

namespace {

// Both boards send the same fields and differ only in `global`. A player with no stored country
// code is sent as "empty".
board_wire::QueryLeaderboardRequest BoardQuery(bool global) {
    board_wire::QueryLeaderboardRequest sent;
    sent.id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    sent.global = global;
    sent.idCountry = engine::Prefs::GetString(stored_keys::COUNTRY_CODE, "empty");
    sent.size = 100;
    return sent;
}

// Appends the answer's records to `board`; false without a list.
bool Append(const board_wire::QueryLeaderboardResponse& data, std::vector<User>& board) {
    engine::Log::Info("rank: " + data.rank);
    if (!data.records) return false;
    engine::Log::Info("records: " + std::to_string(data.records->size()));
    for (const auto& score : *data.records) board.push_back(PeyroRequestBehaviour::ConvertToUser(score));
    return true;
}

}  // namespace

void TestQueryLeaderboard::RequestLeaderBoardGlobal(std::function<void(bool)> done,
                                                    std::function<void(const std::string&)> onError) {
    // Checked before the callbacks are stored: a call made while a request is running leaves the
    // first caller's callbacks in place, and its own are never called.
    if (busy()) return;
    result = std::move(done);
    error = std::move(onError);
    Begin(BoardQuery(true), 3);
}

void TestQueryLeaderboard::Answer(const board_wire::QueryLeaderboardResponse* data) {
    // The null test comes first, so Append sees only real data. On this path the rank and own
    // weight keep their earlier values.
    if (!data || !Append(*data, GAMESTATE::USall)) {
        if (result) result(false);
        return;
    }
    GAMESTATE::rankGlobal = data->rank;
    if (data->mine) GAMESTATE::myScoreRank = data->mine->weight;
    if (result) result(true);
}

void TestQueryLeaderboard::Failed(const std::string& message) {
    if (error) error(message);
    if (result) result(false);
    BoardRequest::Failed(message);
}

void TestQueryLeaderboardCountry::RequestLeaderBoardCountry(std::function<void(bool)> done,
                                                            std::function<void(const std::string&)> onError) {
    if (busy()) return;
    result = std::move(done);
    error = std::move(onError);
    Begin(BoardQuery(false), 3);
}

void TestQueryLeaderboardCountry::Answer(const board_wire::QueryLeaderboardResponse* data) {
    if (data) Append(*data, GAMESTATE::UScontry);
    // Cleared for an answer with no data or no list too; Failed leaves it as it was.
    FirebaseManager::GEttop30 = false;
    if (data) GAMESTATE::rankCountry = data->rank;
    engine::Log::Info("Rank Global ============" + GAMESTATE::rankCountry);
    if (result) result(true);
}

void TestQueryLeaderboardCountry::Failed(const std::string& message) {
    if (error) error(message);
    if (result) result(false);
    BoardRequest::Failed(message);
}

void QueryLeaderBoardFriendBehaviour::QueryLeaderBoardFriendFacebook() {
    board_wire::QueryLeaderboardFriendRequest sent;
    // The server answers only its caller: after a social login GAMESTATE::user_id is the social
    // id, while the session is the player's own id.
    const std::string& player = BackendIdentity::PlayerId();
    // Without a backend player id the request falls back to GAMESTATE::user_id.
    sent.id = player.empty() ? GAMESTATE::user_id : player;
    sent.fId = GAMESTATE::ListIdFriend;
    engine::Log::Info("friend ids: " + std::to_string(GAMESTATE::ListIdFriend.size()));
    Begin(std::move(sent), 3);
}

User QueryLeaderBoardFriendBehaviour::ConvertToUser(const VaskClientLib::Data::UserScore& score) {
    User user = PeyroRequestBehaviour::ConvertToUser(score);
    user.clanAvatarVip = 0;
    user.weight = 0;
    return user;
}

void QueryLeaderBoardFriendBehaviour::Answer(const board_wire::QueryLeaderboardResponse* data) {
    // Returns before the clear below, so an answer without a list keeps the friends already shown.
    if (!data || !data->records) {
        engine::Log::Info("Data or records is null");
        return;
    }
    // Each login reads the whole board again: the answer replaces the list (appended, every
    // friend would show once more per login).
    GAMESTATE::friend_.clear();
    for (const auto& score : *data->records) GAMESTATE::friend_.push_back(ConvertToUser(score));
}

void UpdateLeaderboardBehaviour::RequestLeaderBoardGlobal(const VaskClientLib::Data::UserScore& userScore) {
    // Begin's result is not used: a record handed over while another is being sent is dropped, not
    // queued.
    Begin(board_wire::UpdateLeaderboardRequest(userScore), 5);
}

void UpdateLeaderboardBehaviour::Answer(const board_wire::UpdateLeaderboardResponse* data) {
    // -1 in the log means the answer held no data.
    engine::Log::Info("status: " + std::to_string(data ? data->status : -1));
}
