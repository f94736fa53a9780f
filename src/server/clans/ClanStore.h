#pragma once
// The clan tables' statements. Every function runs on the connection the caller holds (inside the
// store's lock, usually inside a transaction) and binds its values; a statement that fails throws,
// so the handler's transaction is undone and the caller is answered 500.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

[[noreturn]] void Fail(db::Connection& db);
void Exec(db::Connection& db, const char* sql);
// A statement that was prepared (or the failure).
struct Stmt : db::Statement {
    Stmt(db::Connection& db, const char* sql) : db::Statement(db, sql) {
        if (!*this) Fail(db);
    }
    Stmt(db::Connection& db, const db::Sql& sql) : Stmt(db, db.Pick(sql)) {}
};
// Runs a statement that answers no rows.
void Done(db::Connection& db, db::Statement& statement);
// The first column of the only row, 0 for no row.
int64_t Scalar(db::Connection& db, db::Statement& statement);
// Runs an INSERT ... RETURNING id and answers the new row's id.
int64_t InsertedId(db::Connection& db, db::Statement& statement);

// Runs `work(db)` as one transaction under the store's lock: kept when it answers 0 (OK), undone
// for a refusal or a failed statement.
template <class Work>
int32_t Transaction(Store& store, Work&& work) {
    return store.WithDb([&](db::Connection& db) {
        if (!db.Begin()) Fail(db);
        try {
            const int32_t status = work(db);
            if (status == 0) {
                if (!db.Commit()) Fail(db);
            } else {
                db.Rollback();
            }
            return status;
        } catch (...) {
            db.Rollback();
            throw;
        }
    });
}

// A handler's usual shape: `work(db, response)` fills the response and answers a status; the
// response goes out whole for 0 and as the refusal's status alone otherwise. `Answer` runs the
// work as one transaction, `AnswerRead` on the connection only.
template <class Response>
Response Answered(int32_t status, Response&& filled) {
    if (status == 0) return std::move(filled);
    Response refused;
    refused.status = status;
    return refused;
}
template <class Response, class Work>
Response Answer(Store& store, Work&& work) {
    Response response;
    const int32_t status = Transaction(store, [&](db::Connection& db) { return work(db, response); });
    return Answered(status, std::move(response));
}
template <class Response, class Work>
Response AnswerRead(Store& store, Work&& work) {
    Response response;
    const int32_t status = store.WithDb([&](db::Connection& db) -> int32_t { return work(db, response); });
    return Answered(status, std::move(response));
}

struct Member {
    int64_t rowId = 0;
    std::string player;
    int64_t clan = 0;
    std::string name;
    int role = 0;
    int64_t joinMs = 0;
    int point = 0;
    int gold = 0;
    int64_t actMs = 0;
    int claimed = 0;  // award ladder tiers claimed
};

struct PendingRequest {
    int64_t id = 0;
    int64_t clan = 0;
    std::string player;
    std::string name;
    int64_t fee = 0;  // the gold paid with the request, as recorded when it was sent
};

std::optional<Member> MemberOf(db::Connection& db, const std::string& player);

// The members-only shape of Answer and AnswerRead: `work(db, response, member)` runs for a member
// of a clan; anyone else is refused as not in a clan.
template <class Response, class Work>
Response AnswerMember(Store& store, const std::string& player, Work&& work) {
    return Answer<Response>(store, [&](db::Connection& db, Response& response) -> int32_t {
        const std::optional<Member> m = MemberOf(db, player);
        return m ? work(db, response, *m) : static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN);
    });
}
template <class Response, class Work>
Response AnswerMemberRead(Store& store, const std::string& player, Work&& work) {
    return AnswerRead<Response>(store, [&](db::Connection& db, Response& response) -> int32_t {
        const std::optional<Member> m = MemberOf(db, player);
        return m ? work(db, response, *m) : static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN);
    });
}
// Highest points first.
std::vector<Member> MembersOf(db::Connection& db, int64_t clan);
Clan::MemberInfo ToInfo(const Member& member);

std::optional<Clan::ClanInfo> ClanById(db::Connection& db, int64_t clan);
bool ClanByName(db::Connection& db, const std::string& name);
// 1 for the clan with the most points.
int ClanRank(db::Connection& db, int64_t clan);
int64_t InsertClan(db::Connection& db, const Clan::ClanInfo& clan);
void UpdateSettings(db::Connection& db, int64_t clan, const Clan::ClanInfo& settings);
void AddToClan(db::Connection& db, int64_t clan, int points, int gold, int places);
// Deletes the clan; its requests are kept, the waiting ones turned down (see RequestById).
void DeleteClan(db::Connection& db, int64_t clan);

void InsertMember(db::Connection& db, int64_t clan, const std::string& player, const std::string& name, Clan::MemberType role,
                  int64_t nowSeconds);
// Removes the member and notes the departure (a rejoin of that clan waits).
void RemoveMember(db::Connection& db, const std::string& player, int64_t clan, int64_t nowSeconds);
void SetRole(db::Connection& db, const std::string& player, Clan::MemberType role);
void AddToMember(db::Connection& db, const std::string& player, int points, int gold, int64_t nowSeconds);
void ClaimTier(db::Connection& db, const std::string& player, int tier, int gold);
// The clan's leader is one of the first-start members (ids with the seed prefix, which no
// registered player can have).
bool LedByServer(db::Connection& db, int64_t clan);
inline constexpr const char* kSeedIdPrefix = "seed-";
bool LeftRecently(db::Connection& db, const std::string& player, int64_t clan, int64_t sinceSeconds);

bool HasRequest(db::Connection& db, const std::string& player, int64_t clan);
int PendingRequests(db::Connection& db, const std::string& player);
void InsertRequest(db::Connection& db, int64_t clan, const std::string& player, const std::string& name, int cp, int fee,
                   int64_t nowSeconds);
// A request still waiting for the clan's answer; with `answeredToo`, also one the clan refused.
// A join request's life: waiting (0); turned down by the clan, or closed when the player was taken
// in elsewhere, or closed when its clan was deleted (1), listed to the player until withdrawn, its
// fee still owed back; withdrawn (2), kept for kWithdrawalKeptSeconds with the fee given back so
// that the same withdrawal asked again is answered as it was.
// `answeredToo`: a turned-down or closed request is found as well as a waiting one.
std::optional<PendingRequest> RequestById(db::Connection& db, const std::string& reqId, bool answeredToo = false);
void RejectRequest(db::Connection& db, int64_t id);
void DeleteRequest(db::Connection& db, int64_t id);
// Withdraws request `id`: its fee is the player's again, and the withdrawal is kept (until
// PruneWithdrawn clears it).
void WithdrawRequest(db::Connection& db, int64_t id, int64_t nowSeconds);
// Clears the withdrawals older than kWithdrawalKeptSeconds: a device asks a withdrawal again only
// while its answer is owed, at its next clan read, so none is asked again that late.
void PruneWithdrawn(db::Connection& db, int64_t nowSeconds);
// The fee given back when `player` withdrew request `reqId`, if that request was withdrawn.
std::optional<int64_t> WithdrawnFee(db::Connection& db, const std::string& reqId, const std::string& player);
// The player was taken into a clan (or made one): every request still waiting is closed, to be
// listed to the player until withdrawn, so no fee it took is lost.
void CloseRequestsOf(db::Connection& db, const std::string& player);
std::vector<Clan::JoinClanReq> RequestsOfClan(db::Connection& db, int64_t clan, int skip, int limit, int32_t& total);
std::vector<Clan::JoinClanReq> RequestsOfPlayer(db::Connection& db, const std::string& player, int skip, int limit,
                                                int32_t& total);

std::vector<Clan::ClanInfo> SearchByName(db::Connection& db, const std::string& text, int skip, int limit);
// Clans with a free place that the level and gold let the player join, in random order.
std::vector<Clan::ClanInfo> OpenClans(db::Connection& db, int level, int gold, int size);
std::vector<Clan::ClanInfo> TopClans(db::Connection& db, int size);

int64_t CountOf(db::Connection& db, const std::string& player, int64_t period, int kind);
void AddCount(db::Connection& db, const std::string& player, int64_t period, int kind, int amount);

// The social or platform account is bound to the player (the identity's links).
bool BoundToPlayer(db::Connection& db, const std::string& account, const std::string& player);

// A page's bounds as the tables allow: skip at least 0, 1 to kMaxPage rows.
int PageLimit(int limit);

}  // namespace server::clans
