#pragma once
// PvP's requests to the backend: the room range a match joins (per team format), the arena's
// range, result and top list, the match history, the privilege to play and the random-ship
// mode, the player's board record with the season and the season's claim. Each call keeps its own
// caller's callbacks (the PvP boards excepted, below). An outcome without a callback is dropped.
// Every one but the arena top list tells its caller of each failure with the values of a
// refusal; the arena top list says nothing after a failed send.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/RequestBehaviour.h"
#include "backend/messages/PvPMessages.h"
#include "framework/debug/BPDebug.h"

namespace pvp_wire = VaskClientLib::Message::Impl;
namespace pvp_balance_wire = VaskClientLib::Message::Impl::PvPBalance;

class PvPBalanceTrafficBehaviour
    : public RequestBehaviour<pvp_balance_wire::PvPBalanceTrafficRequest, pvp_balance_wire::PvPBalanceTrafficResponse> {
public:
    using Callback = std::function<void(int idx, const std::string& msg, const std::string& msgCode,
                                        const std::string& actionLink)>;
    int32_t cp = 0;
    int32_t maxPlayer = 0;
    int32_t mode = 0;

    // Asks for the room range of a match of `mode` (a PVPType number) with this stake.
    void Request(int cpValue, int modeValue, int bet, BetType betType, int maxPlayers, const std::string& id,
                 Callback done);
    // The room range without the server: 30 ranges for one against one, 10 otherwise, over
    // combat power 30000 to 450000.
    int UseDefaultRangeIdx(int cpValue) const;
    void Process(const pvp_balance_wire::PvPBalanceTrafficResponse* data) override;
    void OnError(const std::string& error) override;

private:
    void Fail();
    Callback callback;
};

// A behaviour whose caller hears one number: what an accepted answer gives (0 unless the
// behaviour says otherwise), -1 for a refusal, an empty answer or a failed send.
template <class TRequest, class TResponse>
class NumberResultBehaviour : public RequestBehaviour<TRequest, TResponse> {
public:
    using Callback = std::function<void(int)>;
    void Process(const TResponse* data) override { Tell(data && data->status == 0 ? Value(*data) : -1); }
    void OnError(const std::string& error) override {
        RequestBehaviour<TRequest, TResponse>::OnError(error);
        Tell(-1);
    }

protected:
    virtual int Value(const TResponse&) const { return 0; }
    // Each call keeps its own callback.
    void Send(TRequest sent, Callback done) { this->PostRequest(std::move(sent), this->MakeCall(std::move(done))); }

private:
    void Tell(int value) {
        if (Callback* done = this->template CallOf<Callback>(); done && *done) (*done)(value);
    }
};

// The arena's room range: the answer's `idx`.
class PvPArenaMatchingBehaviour
    : public NumberResultBehaviour<pvp_balance_wire::PvPArenaMatchingRequest, pvp_balance_wire::PvPArenaMatchingResponse> {
public:
    void Request(const std::string& id, int win, int lose, int cpValue, Callback done);

protected:
    int Value(const pvp_balance_wire::PvPArenaMatchingResponse& answer) const override { return answer.idx; }
};

class PushPvPArenaBehaviour
    : public NumberResultBehaviour<pvp_balance_wire::PushPvPArenaRequest, pvp_balance_wire::PushPvPArenaResponse> {
public:
    void Request(const VaskClientLib::Data::PvPArenaRecord& record, Callback done);
};

class ReadTopPvPArenaBehaviour
    : public RequestBehaviour<pvp_balance_wire::ReadTopPvPArenaRequest, pvp_balance_wire::ReadTopPvPArenaResponse> {
public:
    using Records = std::optional<std::vector<VaskClientLib::Data::PvPArenaRecord>>;
    using Callback = std::function<void(const Records&, const std::optional<std::string>& rank)>;
    void Request(const std::string& userId, Callback done);
    void Process(const pvp_balance_wire::ReadTopPvPArenaResponse* data) override;

private:
    Callback callback;
};

class StorePvPHistoryBehaviour
    : public NumberResultBehaviour<pvp_wire::StorePvPHistoryRequest, pvp_wire::StorePvPHistoryResponse> {
public:
    void Request(const VaskClientLib::Data::PvPHistory& record, Callback done);
};

// A player's full record of a match, sent once at its end; the answer is not read.
class PushUserPvPHistory
    : public NumberResultBehaviour<pvp_wire::StorePvPUserHistoryRequest, pvp_wire::StorePvPUserHistoryResponse> {
public:
    void Request(const VaskClientLib::Data::PvPUserHistory& record);
};

// A player's recent match records. Exactly one callback runs: `result` with the records in the
// answer's order, or `resultsString` with the send's error, "data null" for an answer without
// records, or the refusing status as decimal text.
class ReadUserPvPHistory
    : public RequestBehaviour<pvp_wire::ReadPvPUserHistoryRequest, pvp_wire::ReadPvPUserHistoryResponse> {
public:
    using Records = std::vector<VaskClientLib::Data::PvPUserHistory>;
    void Request(const std::string& id, std::function<void(const Records&)> result, std::function<void(const std::string&)> resultsString);
    void Process(const pvp_wire::ReadPvPUserHistoryResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(const Records&)> result_;
    std::function<void(const std::string&)> resultsString_;
};

class ValidatePvPPrivilegeBehaviour
    : public RequestBehaviour<pvp_wire::ValidatePvPPrivilegeRequest, pvp_wire::ValidatePvPPrivilegeResponse> {
public:
    using Callback = std::function<void(bool ok, const std::string& msg, const std::string& msgCode)>;
    // The text a caller gets when the server gave no usable answer.
    static constexpr const char* kUnknownError = "Server unkown errors";
    void Request(const std::string& id, Callback done);
    void Process(const pvp_wire::ValidatePvPPrivilegeResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
};

class ReadPvPRandomInfoBehaviour
    : public RequestBehaviour<pvp_wire::ReadPvPRandomInfoRequest, pvp_wire::ReadPvPRandomInfoResponse> {
public:
    // enable, ontime and the milliseconds until it closes (open) or next opens (closed); 0 when
    // the mode does not exist.
    using Callback = std::function<void(bool enable, bool ontime, int64_t ms)>;
    void Request(Callback done);
    void Process(const pvp_wire::ReadPvPRandomInfoResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
};

class PvPRandomTrafficBehaviour : public RequestBehaviour<pvp_wire::PvPRandomTrafficRequest, pvp_wire::PvPRandomTrafficResponse> {
public:
    using Callback = std::function<void(int idx, int shipId)>;
    void Request(const UserShip& userShip, Callback done);
    void Process(const pvp_wire::PvPRandomTrafficResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
};

// A behaviour whose caller hears either the whole accepted answer or an error text: "Error" for
// a refusal or an empty answer, the transport's own text for a failed send.
template <class TRequest, class TResponse>
class AnswerOrErrorBehaviour : public RequestBehaviour<TRequest, TResponse> {
public:
    using Callback = std::function<void(const TResponse&)>;
    using ErrorCallback = std::function<void(const std::string&)>;
    void Process(const TResponse* data) override {
        Callers* callers = this->template CallOf<Callers>();
        if (data && data->status == 0) {
            if (callers && callers->done) callers->done(*data);
            return;
        }
        BPDebug::LogMessage(std::string(TypeLabel()) + " refused: " + (data ? std::to_string(data->status) : "no answer"), false);
        if (callers && callers->failed) callers->failed("Error");
    }
    void OnError(const std::string& error) override {
        RequestBehaviour<TRequest, TResponse>::OnError(error);
        Callers* callers = this->template CallOf<Callers>();
        if (callers && callers->failed) callers->failed(error);
    }

protected:
    virtual const char* TypeLabel() const = 0;
    // Each call keeps its own callbacks.
    void Send(TRequest sent, Callback done, ErrorCallback failed) {
        this->PostRequest(std::move(sent), this->MakeCall(Callers{std::move(done), std::move(failed)}));
    }

private:
    struct Callers {
        Callback done;
        ErrorCallback failed;
    };
};

class ReadPvPUserScoreBehaviour
    : public AnswerOrErrorBehaviour<pvp_wire::ReadPvPUserScoreRequest, pvp_wire::ReadPvPUserScoreResponse> {
public:
    void ReadPvP(const std::string& id, Callback callback, ErrorCallback callbackError);

protected:
    const char* TypeLabel() const override { return "ReadPvPUserScore"; }
};

class ClaimPvPRewardBehaviour
    : public AnswerOrErrorBehaviour<pvp_wire::ClaimPvPRewardRequest, pvp_wire::ClaimPvPRewardResponse> {
public:
    void ClaimPvPReward(const std::string& id, Callback callback, ErrorCallback callbackErr);
    // A rank or progress reward's stage (kinds of backend/messages/PvPRewards.h).
    void ClaimStage(const std::string& id, int32_t kind, int32_t stage, Callback callback, ErrorCallback callbackErr);

protected:
    const char* TypeLabel() const override { return "ClaimPvPReward"; }
};

// The player's record on the PvP boards. A record is sent when this run has sent none yet or its
// points differ from the last one sent; `done` (optional) hears whether the server answered.
class UpdatePvPLeaderboardBehaviour
    : public RequestBehaviour<pvp_wire::UpdatePvPLeaderboardRequest, pvp_wire::UpdatePvPLeaderboardResponse> {
public:
    void UpdateUserData(const VaskClientLib::Data::PvPUserScore& user, std::function<void(bool)> done);
    void Process(const pvp_wire::UpdatePvPLeaderboardResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(bool)> callback;
};

// The backend's PvP boards (global, or the asker's badge). A board's first accepted answer with
// records is kept for the run: later asks are answered from it (the global board asks again when
// told to reload). An answer fills the cache of the board it was asked for; while one is on its
// way a new ask waits for it, and only the latest caller hears, with the board it asked for. A
// refusal or failed send calls nobody back.
class QueryPvPLeaderboardBehaviour
    : public RequestBehaviour<pvp_wire::QueryPvPLeaderboardRequest, pvp_wire::QueryPvPLeaderboardResponse> {
public:
    using Records = std::vector<VaskClientLib::Data::PvPUserScore>;
    using Callback = std::function<void(const Records& records, const std::string& rank)>;
    static constexpr int32_t kBoardRows = 100;

    // Only the asker's user id and badge are read from `user`.
    void RequestLeaderboard(bool global, const VaskClientLib::Data::PvPUserScore& user, Callback callback, bool reload);
    void Process(const pvp_wire::QueryPvPLeaderboardResponse* data) override;
    void OnError(const std::string& error) override;

    struct Board {
        Records records;
        std::string rank;
        bool cached = false;
    };
    const Board& Cached(bool global) const { return global ? global_ : badge_; }

private:
    struct Ask {
        bool global = false;
        VaskClientLib::Data::PvPUserScore user;
        Callback callback;
        bool reload = false;
    };
    void Serve();
    void Answered(bool ok, const Records* records, const std::string& rank);
    Board& BoardFor(bool global) { return global ? global_ : badge_; }

    Board global_, badge_;
    std::optional<Ask> ask_;          // the latest caller's, until it is answered
    std::optional<bool> inFlight_;    // the board the send on its way asked for
};
