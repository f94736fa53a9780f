#pragma once
// The clan tables' statements. Every function runs on the connection the caller holds (inside the
// store's lock, usually inside a transaction) and binds its values; a statement that fails throws,
// so the handler's transaction is undone and the caller is answered 500.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"

namespace server::clans {

[[noreturn]] void Fail(sqlite3* db);
void Exec(sqlite3* db, const char* sql);
// A statement that was prepared (or the failure).
struct Stmt : Statement {
    Stmt(sqlite3* db, const char* sql) : Statement(db, sql) {
        if (!*this) Fail(db);
    }
};
// Runs a statement that answers no rows.
void Done(sqlite3* db, Statement& statement);
// The first column of the only row, 0 for no row.
int64_t Scalar(sqlite3* db, Statement& statement);

// Runs `work(db)` as one transaction under the store's lock: kept when it answers 0 (OK), undone
// for a refusal or a failed statement.
template <class Work>
int32_t Transaction(Store& store, Work&& work) {
    return store.WithConnection([&](sqlite3* db) {
        Exec(db, "BEGIN IMMEDIATE");
        try {
            const int32_t status = work(db);
            Exec(db, status == 0 ? "COMMIT" : "ROLLBACK");
            return status;
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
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
    const int32_t status = Transaction(store, [&](sqlite3* db) { return work(db, response); });
    return Answered(status, std::move(response));
}
template <class Response, class Work>
Response AnswerRead(Store& store, Work&& work) {
    Response response;
    const int32_t status = store.WithConnection([&](sqlite3* db) -> int32_t { return work(db, response); });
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

std::optional<Member> MemberOf(sqlite3* db, const std::string& player);

// The members-only shape of Answer and AnswerRead: `work(db, response, member)` runs for a member
// of a clan; anyone else is refused as not in a clan.
template <class Response, class Work>
Response AnswerMember(Store& store, const std::string& player, Work&& work) {
    return Answer<Response>(store, [&](sqlite3* db, Response& response) -> int32_t {
        const std::optional<Member> m = MemberOf(db, player);
        return m ? work(db, response, *m) : static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN);
    });
}
template <class Response, class Work>
Response AnswerMemberRead(Store& store, const std::string& player, Work&& work) {
    return AnswerRead<Response>(store, [&](sqlite3* db, Response& response) -> int32_t {
        const std::optional<Member> m = MemberOf(db, player);
        return m ? work(db, response, *m) : static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN);
    });
}
// Highest points first.
std::vector<Member> MembersOf(sqlite3* db, int64_t clan);
Clan::MemberInfo ToInfo(const Member& member);

std::optional<Clan::ClanInfo> ClanById(sqlite3* db, int64_t clan);
bool ClanByName(sqlite3* db, const std::string& name);
// 1 for the clan with the most points.
int ClanRank(sqlite3* db, int64_t clan);
int64_t InsertClan(sqlite3* db, const Clan::ClanInfo& clan);
void UpdateSettings(sqlite3* db, int64_t clan, const Clan::ClanInfo& settings);
void AddToClan(sqlite3* db, int64_t clan, int points, int gold, int places);
void DeleteClan(sqlite3* db, int64_t clan);

void InsertMember(sqlite3* db, int64_t clan, const std::string& player, const std::string& name, Clan::MemberType role,
                  int64_t nowSeconds);
// Removes the member and notes the departure (a rejoin of that clan waits).
void RemoveMember(sqlite3* db, const std::string& player, int64_t clan, int64_t nowSeconds);
void SetRole(sqlite3* db, const std::string& player, Clan::MemberType role);
void AddToMember(sqlite3* db, const std::string& player, int points, int gold, int64_t nowSeconds);
void ClaimTier(sqlite3* db, const std::string& player, int tier, int gold);
// The clan's leader is one of the first-start members (ids with the seed prefix, which no
// registered player can have).
bool LedByServer(sqlite3* db, int64_t clan);
inline constexpr const char* kSeedIdPrefix = "seed-";
bool LeftRecently(sqlite3* db, const std::string& player, int64_t clan, int64_t sinceSeconds);

bool HasRequest(sqlite3* db, const std::string& player, int64_t clan);
int PendingRequests(sqlite3* db, const std::string& player);
void InsertRequest(sqlite3* db, int64_t clan, const std::string& player, const std::string& name, int cp, int fee,
                   int64_t nowSeconds);
// A request still waiting for the clan's answer; with `answeredToo`, also one the clan refused.
std::optional<PendingRequest> RequestById(sqlite3* db, const std::string& reqId, bool answeredToo = false);
void RejectRequest(sqlite3* db, int64_t id);
void DeleteRequest(sqlite3* db, int64_t id);
void DeleteRequestsOf(sqlite3* db, const std::string& player);
std::vector<Clan::JoinClanReq> RequestsOfClan(sqlite3* db, int64_t clan, int skip, int limit, int32_t& total);
std::vector<Clan::JoinClanReq> RequestsOfPlayer(sqlite3* db, const std::string& player, int skip, int limit,
                                                int32_t& total);

std::vector<Clan::ClanInfo> SearchByName(sqlite3* db, const std::string& text, int skip, int limit);
// Clans with a free place that the level and gold let the player join, in random order.
std::vector<Clan::ClanInfo> OpenClans(sqlite3* db, int level, int gold, int size);
std::vector<Clan::ClanInfo> TopClans(sqlite3* db, int size);

int64_t CountOf(sqlite3* db, const std::string& player, int64_t period, int kind);
void AddCount(sqlite3* db, const std::string& player, int64_t period, int kind, int amount);

// The social or platform account is bound to the player (the identity's links).
bool BoundToPlayer(sqlite3* db, const std::string& account, const std::string& player);

// A page's bounds as the tables allow: skip at least 0, 1 to kMaxPage rows.
int PageLimit(int limit);

}  // namespace server::clans
