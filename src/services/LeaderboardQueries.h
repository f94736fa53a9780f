#pragma once
// The global, country and friends' boards read into GAMESTATE, and the player's own record sent
// to the board. A behaviour ignores a new request while its last one is still under way. The
// lists grow with every answer: nothing here empties them.
#include <functional>
#include <string>

#include "backend/RequestBehaviour.h"
#include "backend/messages/LeaderboardMessages.h"
#include "profile/LeaderboardUser.h"

namespace board_wire = VaskClientLib::Message::Impl;

template <class TRequest, class TResponse>
class BoardRequest : public RequestBehaviour<TRequest, TResponse> {
public:
    bool busy() const { return busy_; }

protected:
    // Posts unless a request is under way; false when it was ignored.
    bool Begin(TRequest sent, int timeoutSeconds) {
        if (busy_) return false;
        busy_ = true;
        this->PostRequest(std::move(sent), timeoutSeconds, 1);
        return true;
    }
    virtual void Answer(const TResponse* data) = 0;
    virtual void Failed(const std::string& error) { RequestBehaviour<TRequest, TResponse>::OnError(error); }

private:
    void Process(const TResponse* data) final {
        busy_ = false;
        Answer(data);
    }
    void OnError(const std::string& error) final {
        busy_ = false;
        Failed(error);
    }
    void OnUndecodableAnswer() final { busy_ = false; }
    bool busy_ = false;
};

// The world board: appended to GAMESTATE::USall with the player's rank text and own weight;
// `result(false)` for an answer without a list; a failed send gives `error` first.
class TestQueryLeaderboard : public BoardRequest<board_wire::QueryLeaderboardRequest, board_wire::QueryLeaderboardResponse> {
public:
    void RequestLeaderBoardGlobal(std::function<void(bool)> done, std::function<void(const std::string&)> onError);

private:
    void Answer(const board_wire::QueryLeaderboardResponse* data) override;
    void Failed(const std::string& message) override;
    std::function<void(bool)> result;
    std::function<void(const std::string&)> error;
};

// The player's country board, appended to GAMESTATE::UScontry; its answer ends the start-up
// refresh of the boards (FirebaseManager::GEttop30). An answer without a list still reports true
// and appends nothing.
class TestQueryLeaderboardCountry
    : public BoardRequest<board_wire::QueryLeaderboardRequest, board_wire::QueryLeaderboardResponse> {
public:
    void RequestLeaderBoardCountry(std::function<void(bool)> done, std::function<void(const std::string&)> onError);

private:
    void Answer(const board_wire::QueryLeaderboardResponse* data) override;
    void Failed(const std::string& message) override;
    std::function<void(bool)> result;
    std::function<void(const std::string&)> error;
};

// The friends' board, appended to GAMESTATE::friend_ (without the clan emblem set and weight).
class QueryLeaderBoardFriendBehaviour
    : public BoardRequest<board_wire::QueryLeaderboardFriendRequest, board_wire::QueryLeaderboardResponse> {
public:
    void QueryLeaderBoardFriendFacebook();
    static User ConvertToUser(const VaskClientLib::Data::UserScore& score);

private:
    void Answer(const board_wire::QueryLeaderboardResponse* data) override;
};

// Sends the player's own record (its weight is the server's to compute).
class UpdateLeaderboardBehaviour
    : public BoardRequest<board_wire::UpdateLeaderboardRequest, board_wire::UpdateLeaderboardResponse> {
public:
    void RequestLeaderBoardGlobal(const VaskClientLib::Data::UserScore& userScore);

private:
    void Answer(const board_wire::UpdateLeaderboardResponse* data) override;
};
