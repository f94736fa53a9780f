/*
 * Builds the PvP requests from plain arguments and turns each answer, refusal or failed send into
 * a callback's arguments. Some behaviours keep their callbacks in members and name them to
 * PostRequestKeeping; those built on NumberResultBehaviour or AnswerOrErrorBehaviour hand them to
 * the template's Send, which also supplies Process and OnError. Two hold state that outlives a
 * request: the score update compares with GameContext's lastPvPUserScore, and the leaderboard
 * query keeps its boards, the latest ask and the one send on its way.
 */
#include "backend/PvPBehaviours.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/debug/BPDebug.h"
#include "framework/GameContext.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "profile/PvPTypes.h"

// --- PvPBalanceTrafficBehaviour ---

void PvPBalanceTrafficBehaviour::Request(int cpValue, int modeValue, int bet, BetType betType, int maxPlayers,
                                         const std::string& id, Callback done) {
    callback = std::move(done);
    // Wins and losses are counted apart for each team format: the player count ends the stored
    // key, so a match of 2 reads the keys ending in "2". A format without a stored count sends 0.
    const std::string players = std::to_string(maxPlayers);
    const int wins = engine::Prefs::GetInt(stored_keys::WIN_MULTI + players, 0);
    const int losses = engine::Prefs::GetInt(stored_keys::LOSE_MULTI + players, 0);
    // Kept for UseDefaultRangeIdx, which picks its number of ranges from the last requested
    // format.
    maxPlayer = maxPlayers;

    pvp_balance_wire::PvPBalanceTrafficRequest sent;
    sent.cp = cpValue;
    sent.id = id;
    sent.mode = modeValue;
    engine::Log::Error(PVPTypeName(static_cast<PVPType>(modeValue)));
    sent.bet = bet;
    sent.betType = betType;
    sent.winCount = wins;
    sent.loseCount = losses;
    sent.lang = Localization::LocalizationManager::Instance()->LoadLanguageSetting();
    sent.pvpPoint = DecodeData::Get(GAMESTATE::PVP_POINT, 0);
    sent.photonVersion = PvPConst::intVersion;
    sent.platform = VaskClientLib::Data::DeviceType::ANDROID;
    cp = cpValue;
    PostRequestKeeping(std::move(sent), callback);
}

// Splits the 420000 points between the two limits into n equal steps. With 100000 and two players
// a step is 14000, so 70000 / 14000 gives range 5; with any other maxPlayer, the initial 0
// included, a step is 42000 and the same power gives range 1. Values outside the limits take the
// first or last range.
int PvPBalanceTrafficBehaviour::UseDefaultRangeIdx(int cpValue) const {
    const int n = maxPlayer == 2 ? 30 : 10;
    if (cpValue < 30000) return 0;
    if (cpValue >= 450000) return n - 1;
    return std::min((cpValue - 30000) / (420000 / n), n - 1);
}

// The one failure result, shared by a refusal and a failed send: index -1, which the ranges of
// UseDefaultRangeIdx never use, and three empty texts.
void PvPBalanceTrafficBehaviour::Fail() {
    if (callback) callback(-1, "", "", "");
}

void PvPBalanceTrafficBehaviour::Process(const pvp_balance_wire::PvPBalanceTrafficResponse* data) {
    if (!data || data->status != 0) return Fail();
    if (callback) callback(data->idx, data->msg, data->msgCode, data->actionLink);
}

void PvPBalanceTrafficBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    Fail();
}

// --- PvPArenaMatchingBehaviour, PushPvPArenaBehaviour ---

void PvPArenaMatchingBehaviour::Request(const std::string& id, int win, int lose, int cpValue, Callback done) {
    pvp_balance_wire::PvPArenaMatchingRequest sent;
    sent.id = id;
    sent.win = win;
    sent.lose = lose;
    sent.cp = cpValue;
    Send(std::move(sent), std::move(done));
}

void PushPvPArenaBehaviour::Request(const VaskClientLib::Data::PvPArenaRecord& record, Callback done) {
    pvp_balance_wire::PushPvPArenaRequest sent;
    sent.record = record;
    Send(std::move(sent), std::move(done));
}

// --- ReadTopPvPArenaBehaviour ---

void ReadTopPvPArenaBehaviour::Request(const std::string& userId, Callback done) {
    callback = std::move(done);
    pvp_balance_wire::ReadTopPvPArenaRequest sent;
    sent.userId = userId;
    sent.size = 40;
    PostRequestKeeping(std::move(sent), callback);
}

// A refusal gives neither records nor rank. The records are optional in an accepted answer too, so
// a caller must test them in both cases.
void ReadTopPvPArenaBehaviour::Process(const pvp_balance_wire::ReadTopPvPArenaResponse* data) {
    if (!callback) return;
    if (!data || data->status != 0) return callback(std::nullopt, std::nullopt);
    callback(data->records, data->rank);
}

// --- StorePvPHistoryBehaviour ---

void StorePvPHistoryBehaviour::Request(const VaskClientLib::Data::PvPHistory& record, Callback done) {
    pvp_wire::StorePvPHistoryRequest sent;
    sent.record = record;
    Send(std::move(sent), std::move(done));
}

// --- PushUserPvPHistory, ReadUserPvPHistory ---

void PushUserPvPHistory::Request(const VaskClientLib::Data::PvPUserHistory& record) {
    engine::Log::Info("================== Post PvPUser " + record.pvpId);
    pvp_wire::StorePvPUserHistoryRequest sent;
    sent.record = record;
    // No caller to tell: the template tests the callback before calling it, so a null one just
    // drops the result.
    Send(std::move(sent), nullptr);
}

void ReadUserPvPHistory::Request(const std::string& id, std::function<void(const Records&)> result,
                                 std::function<void(const std::string&)> resultsString) {
    result_ = std::move(result);
    resultsString_ = std::move(resultsString);
    pvp_wire::ReadPvPUserHistoryRequest sent;
    sent.id = id;
    sent.skip = 0;
    sent.limit = 50;
    PostRequestKeeping(std::move(sent), result_, resultsString_);
}

void ReadUserPvPHistory::Process(const pvp_wire::ReadPvPUserHistoryResponse* data) {
    // Both callbacks leave the members before either runs, so one that calls Request again on this
    // object does not have its new callbacks overwritten here.
    auto result = std::move(result_);
    auto failed = std::move(resultsString_);
    // Missing records are tested before the status, so a refusal that carries none is reported as
    // "data null" and not by its number.
    if (!data || !data->records) {
        if (failed) failed("data null");
    } else if (data->status != 0) {
        if (failed) failed(std::to_string(data->status));
    } else if (result) {
        result(*data->records);
    }
}

void ReadUserPvPHistory::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    auto failed = std::move(resultsString_);
    // Dropped before `failed` runs: clearing it afterwards would wipe the callback of a new
    // Request made from inside `failed`.
    result_ = nullptr;
    if (failed) failed(error);
}

// --- ValidatePvPPrivilegeBehaviour ---

void ValidatePvPPrivilegeBehaviour::Request(const std::string& id, Callback done) {
    callback = std::move(done);
    pvp_wire::ValidatePvPPrivilegeRequest sent;
    sent.id = id;
    PostRequestKeeping(std::move(sent), callback);
}

// Three outcomes: no usable answer gives the fixed text, a granted privilege gives empty texts,
// and a denial passes on the server's message and code.
void ValidatePvPPrivilegeBehaviour::Process(const pvp_wire::ValidatePvPPrivilegeResponse* data) {
    if (!callback) return;
    if (!data || data->status != 0) return callback(false, kUnknownError, "");
    if (data->ok) return callback(true, "", "");
    callback(false, data->msg, data->msgCode);
}

void ValidatePvPPrivilegeBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(false, error, "");
}

// --- ReadPvPRandomInfoBehaviour ---

void ReadPvPRandomInfoBehaviour::Request(Callback done) {
    callback = std::move(done);
    PostRequestKeeping(pvp_wire::ReadPvPRandomInfoRequest{}, callback);
}

void ReadPvPRandomInfoBehaviour::Process(const pvp_wire::ReadPvPRandomInfoResponse* data) {
    if (!data || data->status != 0) {
        if (callback) callback(false, false, -1);
        return;
    }
    // The time's meaning follows the flags: enabled and open with tillEndMs 60000 gives 60000
    // until closing, enabled but closed gives tillNextMs, and disabled gives 0 whatever the answer
    // holds. A failure gives -1, which keeps it apart from that 0.
    const int64_t t = !data->enable ? 0 : data->ontime ? data->tillEndMs : data->tillNextMs;
    BPDebug::LogMessage("llllllll " + std::string(data->enable ? "True" : "False") + " " + std::to_string(t), false);
    if (callback) callback(data->enable, data->ontime, t);
}

void ReadPvPRandomInfoBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(false, false, -1);
}

// --- PvPRandomTrafficBehaviour ---

void PvPRandomTrafficBehaviour::Request(const UserShip& userShip, Callback done) {
    callback = std::move(done);
    pvp_wire::PvPRandomTrafficRequest sent;
    sent.data = userShip;
    PostRequestKeeping(std::move(sent), callback);
}

void PvPRandomTrafficBehaviour::Process(const pvp_wire::PvPRandomTrafficResponse* data) {
    if (!callback) return;
    // Both numbers are -1 on failure, the same pair OnError gives.
    if (!data || data->status != 0) return callback(-1, -1);
    callback(data->idx, data->shipId);
}

void PvPRandomTrafficBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(-1, -1);
}

// --- the board record with the season, and the season's claim ---

void ReadPvPUserScoreBehaviour::ReadPvP(const std::string& id, Callback callback, ErrorCallback callbackError) {
    pvp_wire::ReadPvPUserScoreRequest sent;
    sent.id = id;
    Send(std::move(sent), std::move(callback), std::move(callbackError));
}

void ClaimPvPRewardBehaviour::ClaimPvPReward(const std::string& id, Callback callback, ErrorCallback callbackErr) {
    pvp_wire::ClaimPvPRewardRequest sent;
    sent.id = id;
    Send(std::move(sent), std::move(callback), std::move(callbackErr));
}

// Same request as ClaimPvPReward, which leaves `kind` and `stage` at the message's defaults;
// setting them here selects a single stage.
void ClaimPvPRewardBehaviour::ClaimStage(const std::string& id, int32_t kind, int32_t stage, Callback callback,
                                         ErrorCallback callbackErr) {
    pvp_wire::ClaimPvPRewardRequest sent;
    sent.id = id;
    sent.kind = kind;
    sent.stage = stage;
    Send(std::move(sent), std::move(callback), std::move(callbackErr));
}

// --- UpdatePvPLeaderboardBehaviour ---

void UpdatePvPLeaderboardBehaviour::UpdateUserData(const VaskClientLib::Data::PvPUserScore& user, std::function<void(bool)> done) {
    PvPUserScoreCache& last = GameContext::Instance()->lastPvPUserScore;
    // Only the user id and points are compared. After 1200 was sent, another 1200 for that user
    // hears true at once without a send, while 1210 goes out. An empty stored id means nothing
    // counts as sent.
    if (!last.userId.empty() && last.userId == user.userId && last.point == user.pvpPoint) {
        if (done) done(true);
        return;
    }
    callback = std::move(done);
    pvp_wire::UpdatePvPLeaderboardRequest sent;
    sent.score = user;
    // Written before the send: a repeat made while the answer is still due is skipped, and
    // OnError's clearing cannot be overwritten by a later write here.
    last = PvPUserScoreCache{user.userId, user.pvpPoint};
    PostRequestKeeping(std::move(sent), callback);
}

// The answer's content is not read; its arrival alone counts as success and leaves the stored
// score in place.
void UpdatePvPLeaderboardBehaviour::Process(const pvp_wire::UpdatePvPLeaderboardResponse*) {
    if (callback) callback(true);
}

void UpdatePvPLeaderboardBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    // Not on the server: the next update sends the record again.
    GameContext::Instance()->lastPvPUserScore = {};
    if (callback) callback(false);
}

// --- QueryPvPLeaderboardBehaviour ---

void QueryPvPLeaderboardBehaviour::RequestLeaderboard(bool global, const VaskClientLib::Data::PvPUserScore& user, Callback callback,
                                                      bool reload) {
    GameContext::Instance()->globalPVPBoard = global;
    // Replaces an ask that is still waiting, whose callback is then never called.
    ask_ = Ask{global, user, std::move(callback), reload};
    if (inFlight_) return;  // served once the answer on its way has come
    Serve();
}

// Answers the waiting ask from its board or sends for it. Needs `ask_` set and nothing on its way.
void QueryPvPLeaderboardBehaviour::Serve() {
    const Board& board = BoardFor(ask_->global);
    // `reload` counts for the global board only; a cached badge board is used even when the caller
    // asks to reload.
    if (board.cached && !(ask_->global && ask_->reload)) {
        // The ask is cleared before its callback runs, so the callback may ask for a board again
        // without losing that new ask.
        Callback callback = std::move(ask_->callback);
        ask_.reset();
        if (callback) callback(board.records, board.rank);
        return;
    }
    pvp_wire::QueryPvPLeaderboardRequest sent;
    sent.userId = ask_->user.userId;
    sent.global = ask_->global;
    sent.badge = ask_->user.badge;
    sent.size = kBoardRows;
    // Marked before the send, because Answered ignores any outcome that arrives while no board is
    // marked.
    inFlight_ = ask_->global;
    PostRequest(std::move(sent));
}

void QueryPvPLeaderboardBehaviour::Answered(bool ok, const Records* records, const std::string& rank) {
    if (!inFlight_) return;
    const bool asked = *inFlight_;
    // Freed before Serve can run below, since Serve marks the board of its own new send.
    inFlight_.reset();
    if (ok) {
        Board& board = BoardFor(asked);
        board.records = records ? *records : Records{};
        board.rank = rank;
        // An empty board is not treated as cached, so the next ask for it goes to the server
        // again. A failure leaves the earlier rows and rank untouched.
        board.cached = !board.records.empty();
    }
    if (!ask_) return;
    // Example: global is on its way when the caller asks for the badge board. The answer fills the
    // global board, then Serve answers the badge ask from its cache or sends for it, even if the
    // global send failed.
    if (ask_->global != asked) return Serve();  // the caller moved to the other board meanwhile
    Callback callback = std::move(ask_->callback);
    ask_.reset();
    if (ok && callback) callback(BoardFor(asked).records, BoardFor(asked).rank);
}

void QueryPvPLeaderboardBehaviour::Process(const pvp_wire::QueryPvPLeaderboardResponse* data) {
    if (!data || data->status != 0) {
        BPDebug::LogMessage("QueryPvPLeaderboard refused: " + (data ? std::to_string(data->status) : std::string("no answer")), false);
        return Answered(false, nullptr, {});
    }
    // An accepted answer without records still counts as a success and reaches the caller as an
    // empty list.
    Answered(true, data->records ? &*data->records : nullptr, data->rank);
}

void QueryPvPLeaderboardBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    Answered(false, nullptr, {});
}
