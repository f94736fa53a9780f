/*
 * Reads and writes the clan tables: clans, members, join requests, departures and per-period
 * counts. Each function prepares its SQL on the caller's connection, binds the values and runs it
 * through a few shared helpers, which turn a database failure into an exception. No function here
 * opens a transaction, so a caller that needs several calls to stand together has to wrap them
 * itself. A join request moves through status 0 (waiting), 1 (turned down) and 2 (withdrawn), and
 * the queries rely on those numbers and on gone_clan_name, which is set once the clan is deleted.
 * Times arrive in seconds and are stored in milliseconds, except for departures, which stay in
 * seconds.
 */
#include "server/clans/ClanStore.h"

#include <algorithm>
#include <stdexcept>

#include "server/clans/Clans.h"
#include "server/store/Db.h"

namespace server::clans {

namespace {

using namespace Clan;


// ClanRow reads these columns by position, so a new one belongs at the end, with a matching read
// there. The member count (position 9) is counted on each read and not stored, so it can't drift
// from the member rows. The names need the clans table under the alias c, which Sql provides.
constexpr const char* kClanColumns =
    "c.id, c.name, c.created_ms, c.avatar, c.description, c.req_level, c.join_fee, c.clan_point, c.clan_gold,"
    " (SELECT count(*) FROM clan_members m WHERE m.clan_id = c.id), c.max_size, c.flag, c.avatar_vip, c.avatar_border";

ClanInfo ClanRow(const db::Statement& row) {
    ClanInfo c;
    c.clanId = static_cast<int32_t>(row.ColumnInt(0));
    c.name = row.ColumnText(1).value_or("");
    c.createdTime = row.ColumnInt(2);
    c.avatar = static_cast<int32_t>(row.ColumnInt(3));
    c.description = row.ColumnText(4).value_or("");
    c.reqLevel = static_cast<int32_t>(row.ColumnInt(5));
    c.joinFee = static_cast<int32_t>(row.ColumnInt(6));
    c.clanPoint = static_cast<int32_t>(row.ColumnInt(7));
    c.clanGold = static_cast<int32_t>(row.ColumnInt(8));
    c.memberCount = static_cast<int32_t>(row.ColumnInt(9));
    c.maxSize = static_cast<int32_t>(row.ColumnInt(10));
    c.flag = static_cast<int32_t>(row.ColumnInt(11));
    c.avatarVip = static_cast<int32_t>(row.ColumnInt(12));
    c.avatarBorder = static_cast<int32_t>(row.ColumnInt(13));
    return c;
}

// Returns a list only if the statement ran to its end. An error halfway throws, so a caller never
// takes a cut-off list for a full one.
std::vector<ClanInfo> ClanRows(db::Connection& db, db::Statement& statement) {
    if (!statement) Fail(db);
    std::vector<ClanInfo> clans;
    int rc;
    while ((rc = statement.Step()) == db::kRow) clans.push_back(ClanRow(statement));
    if (rc != db::kDone) Fail(db);
    return clans;
}

// Puts the WHERE part and the ORDER or LIMIT part behind the shared columns. Both are pasted in as
// they are: the first must end in a space if the second follows, and values from a player belong
// in bound parameters, not here.
std::string Sql(const std::string& before, const char* after) {
    return "SELECT " + std::string(kClanColumns) + " FROM clans c " + before + after;
}

// Holds the FROM as well, so callers append only a WHERE. MemberRow reads the columns by position,
// and the order of the two must change together.
constexpr const char* kMemberColumns =
    "rowid, player_id, clan_id, name, role, join_ms, point, gold, act_ms, claimed_tiers FROM clan_members";

Member MemberRow(const db::Statement& row) {
    Member m;
    m.rowId = row.ColumnInt(0);
    m.player = row.ColumnText(1).value_or("");
    m.clan = row.ColumnInt(2);
    m.name = row.ColumnText(3).value_or("");
    m.role = static_cast<int>(row.ColumnInt(4));
    m.joinMs = row.ColumnInt(5);
    m.point = static_cast<int>(row.ColumnInt(6));
    m.gold = static_cast<int>(row.ColumnInt(7));
    m.actMs = row.ColumnInt(8);
    m.claimed = static_cast<int>(row.ColumnInt(9));
    return m;
}

// Positions 0 to 12 follow kRequestColumns. The id goes out as decimal text, which RequestById and
// WithdrawnFee turn back into a number.
std::vector<JoinClanReq> RequestRows(db::Connection& db, db::Statement& statement) {
    if (!statement) Fail(db);
    std::vector<JoinClanReq> out;
    int rc;
    while ((rc = statement.Step()) == db::kRow) {
        JoinClanReq r;
        r.reqId = std::to_string(statement.ColumnInt(0));
        r.userId = statement.ColumnText(1).value_or("");
        r.name = statement.ColumnText(2).value_or("");
        r.cp = static_cast<int32_t>(statement.ColumnInt(3));
        r.clanId = static_cast<int32_t>(statement.ColumnInt(4));
        r.clanName = statement.ColumnText(5).value_or("");
        r.clanAvatar = static_cast<int32_t>(statement.ColumnInt(6));
        r.clanFlag = static_cast<int32_t>(statement.ColumnInt(7));
        r.clanAvatarVip = static_cast<int32_t>(statement.ColumnInt(8));
        r.clanAvatarBorder = static_cast<int32_t>(statement.ColumnInt(9));
        r.time = statement.ColumnInt(10);
        r.fee = static_cast<int32_t>(statement.ColumnInt(11));
        r.status = static_cast<JoinClanReqStatus>(statement.ColumnInt(12));
        out.push_back(std::move(r));
    }
    if (rc != db::kDone) Fail(db);
    return out;
}

// A request whose clan was deleted shows the clan as it was then.
constexpr const char* kRequestColumns =
    "SELECT r.id, r.player_id, r.name, r.cp, r.clan_id, coalesce(c.name, r.gone_clan_name, ''),"
    " coalesce(c.avatar, r.gone_avatar), coalesce(c.flag, r.gone_flag), coalesce(c.avatar_vip, r.gone_avatar_vip),"
    " coalesce(c.avatar_border, r.gone_avatar_border), r.at_ms, r.fee, r.status FROM clan_requests r"
    " LEFT JOIN clans c ON c.id = r.clan_id AND r.gone_clan_name IS NULL ";

}  // namespace

// Throws every time, so code after a failed check never runs and the functions here need no error
// results.
void Fail(db::Connection& db) { throw std::runtime_error(std::string("clan store: ") + db.Error()); }

// For statements that return no rows; one that yields a row counts as failed. An UPDATE or DELETE
// that matches nothing still ends normally, so this does not tell whether a row changed.
void Done(db::Connection& db, db::Statement& statement) {
    if (!statement || statement.Step() != db::kDone) Fail(db);
}

// No row gives 0, not an error. CountOf relies on that for a player with no count yet.
int64_t Scalar(db::Connection& db, db::Statement& statement) {
    if (!statement) Fail(db);
    const int rc = statement.Step();
    if (rc == db::kRow) return statement.ColumnInt(0);
    if (rc != db::kDone) Fail(db);
    return 0;
}

// For an INSERT with RETURNING, where anything but a row means the insert failed.
int64_t InsertedId(db::Connection& db, db::Statement& statement) {
    if (!statement || statement.Step() != db::kRow) Fail(db);
    return statement.ColumnInt(0);
}

void Exec(db::Connection& db, const char* sql) {
    if (!db.Exec(sql)) Fail(db);
}

// A limit of 0 or -5 becomes 1, and a large one kMaxPage. The lower bound matters because SQLite
// takes a negative LIMIT as no limit at all.
int PageLimit(int limit) { return std::clamp(limit, 1, kMaxPage); }

// Takes the first row only, which is enough as long as a player is in at most one clan. An empty
// result means in no clan; a database error throws instead.
std::optional<Member> MemberOf(db::Connection& db, const std::string& player) {
    Stmt s(db, (std::string("SELECT ") + kMemberColumns + " WHERE player_id = ?1").c_str());
    s.Text(1, player);
    const int rc = s.Step();
    if (rc == db::kRow) return MemberRow(s);
    if (rc != db::kDone) Fail(db);
    return std::nullopt;
}

// Highest points first; equal points go to the earlier joiner, then to the lower row id, so the
// order is the same on each call.
std::vector<Member> MembersOf(db::Connection& db, int64_t clan) {
    Stmt s(db, (std::string("SELECT ") + kMemberColumns +
                                " WHERE clan_id = ?1 ORDER BY point DESC, join_ms, rowid").c_str());
    s.Int(1, clan);
    std::vector<Member> out;
    int rc;
    while ((rc = s.Step()) == db::kRow) out.push_back(MemberRow(s));
    if (rc != db::kDone) Fail(db);
    return out;
}

// The claimed tier count is left out of the message; code that needs it has to read Member.
MemberInfo ToInfo(const Member& m) {
    MemberInfo info;
    info.memberId = static_cast<int32_t>(m.rowId);
    info.userId = m.player;
    info.name = m.name;
    info.clanId = static_cast<int32_t>(m.clan);
    info.memberType = static_cast<MemberType>(m.role);
    info.joinTime = m.joinMs;
    info.point = m.point;
    info.gold = m.gold;
    info.actTime = m.actMs;
    return info;
}

std::optional<ClanInfo> ClanById(db::Connection& db, int64_t clan) {
    Stmt s(db, Sql("WHERE c.id = ?1", "").c_str());
    s.Int(1, clan);
    std::vector<ClanInfo> rows = ClanRows(db, s);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// One query text per dialect. The plain = keeps the rule below only if the name column itself
// ignores case, while the other text folds both sides with lower().
bool ClanByName(db::Connection& db, const std::string& name) {
    // A clan's name is taken whatever its letters' case.
    Stmt s(db, db::Sql{"SELECT count(*) FROM clans WHERE name = ?1", "SELECT count(*) FROM clans WHERE lower(name) = lower(?1)"});
    s.Text(1, name);
    return Scalar(db, s) > 0;
}

// One more than the number of clans ahead, where the lower id wins a tie, as in TopClans. With
// points 50, 80 and 50 for ids 1, 2 and 3, clan 3 has two clans ahead and ranks 3. An unknown id
// pairs with no row and gives 1.
int ClanRank(db::Connection& db, int64_t clan) {
    Stmt s(db,
                           "SELECT count(*) + 1 FROM clans o, clans c WHERE c.id = ?1 AND"
                           " (o.clan_point > c.clan_point OR (o.clan_point = c.clan_point AND o.id < c.id))");
    s.Int(1, clan);
    return static_cast<int>(Scalar(db, s));
}

// The database picks the id, so clanId and memberCount in the passed info are ignored. Absent
// texts are stored as "".
int64_t InsertClan(db::Connection& db, const ClanInfo& c) {
    Stmt s(db,
                           "INSERT INTO clans (name, created_ms, avatar, avatar_vip, avatar_border, flag, description,"
                           " req_level, join_fee, clan_point, clan_gold, max_size)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12) RETURNING id");
    s.Text(1, c.name.value_or(""));
    s.Int(2, c.createdTime);
    s.Int(3, c.avatar);
    s.Int(4, c.avatarVip);
    s.Int(5, c.avatarBorder);
    s.Int(6, c.flag);
    s.Text(7, c.description.value_or(""));
    s.Int(8, c.reqLevel);
    s.Int(9, c.joinFee);
    s.Int(10, c.clanPoint);
    s.Int(11, c.clanGold);
    s.Int(12, c.maxSize);
    return InsertedId(db, s);
}

// Writes just the fields a clan can edit here; name, flag, border, points, gold and size stay,
// whatever the passed info holds for them.
void UpdateSettings(db::Connection& db, int64_t clan, const ClanInfo& c) {
    Stmt s(db,
                           "UPDATE clans SET avatar = ?2, avatar_vip = ?3, description = ?4, req_level = ?5,"
                           " join_fee = ?6 WHERE id = ?1");
    s.Int(1, clan);
    s.Int(2, c.avatar);
    // Any nonzero value is stored as 1, so the column holds only 0 or 1 after an update.
    s.Int(3, c.avatarVip != 0 ? 1 : 0);
    s.Text(4, c.description.value_or(""));
    s.Int(5, c.reqLevel);
    s.Int(6, c.joinFee);
    Done(db, s);
}

// The amounts are changes, and negative ones subtract. The database does the adding, so a total
// the caller read earlier can't overwrite a newer one. Nothing here stops a total from going below
// zero; that check is up to the caller.
void AddToClan(db::Connection& db, int64_t clan, int points, int gold, int places) {
    Stmt s(db,
                           "UPDATE clans SET clan_point = clan_point + ?2, clan_gold = clan_gold + ?3,"
                           " max_size = max_size + ?4 WHERE id = ?1");
    s.Int(1, clan);
    s.Int(2, points);
    s.Int(3, gold);
    s.Int(4, places);
    Done(db, s);
}

void DeleteClan(db::Connection& db, int64_t clan) {
    // Its requests stay: the waiting ones turned down with their fees still owed back, each
    // showing the clan as it was, and apart from any clan that may later take its id.
    Stmt close(db,
               "UPDATE clan_requests SET status = CASE WHEN status = 0 THEN 1 ELSE status END,"
               " gone_clan_name = c.name, gone_avatar = c.avatar, gone_flag = c.flag, gone_avatar_vip = c.avatar_vip,"
               " gone_avatar_border = c.avatar_border FROM clans c"
               " WHERE c.id = ?1 AND clan_requests.clan_id = ?1 AND clan_requests.gone_clan_name IS NULL");
    close.Int(1, clan);
    Done(db, close);
    // Has to come second: the update above copies name and avatar out of this row, and with the
    // row gone it would match nothing and leave the requests waiting.
    Stmt s(db, "DELETE FROM clans WHERE id = ?1");
    s.Int(1, clan);
    Done(db, s);
}

// The joining time is also the first activity time (?5 is bound once and used twice). Points, gold
// and claimed tiers start at 0, so nothing carries over from an earlier clan.
void InsertMember(db::Connection& db, int64_t clan, const std::string& player, const std::string& name, MemberType role,
                  int64_t nowSeconds) {
    Stmt s(db,
                           "INSERT INTO clan_members (player_id, clan_id, name, role, join_ms, point, gold, act_ms,"
                           " claimed_tiers) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, ?5, 0)");
    s.Text(1, player);
    s.Int(2, clan);
    s.Text(3, name);
    s.Int(4, static_cast<int>(role));
    s.Int(5, nowSeconds * 1000);
    Done(db, s);
}

// The row is found by player alone; the clan id serves only the departure note, which LeftRecently
// reads later. Points, gold and claimed tiers go with the row.
void RemoveMember(db::Connection& db, const std::string& player, int64_t clan, int64_t nowSeconds) {
    Stmt remove(db, "DELETE FROM clan_members WHERE player_id = ?1");
    remove.Text(1, player);
    Done(db, remove);
    Stmt note(db, "INSERT INTO clan_departures (player_id, clan_id, at) VALUES (?1, ?2, ?3)");
    note.Text(1, player);
    note.Int(2, clan);
    // Kept in seconds, unlike the _ms columns, because LeftRecently compares it with a time in
    // seconds.
    note.Int(3, nowSeconds);
    Done(db, note);
}

// Stores the enum's number. LedByServer looks for role 0, so renumbering MemberType would change
// what existing rows mean.
void SetRole(db::Connection& db, const std::string& player, MemberType role) {
    Stmt s(db, "UPDATE clan_members SET role = ?2 WHERE player_id = ?1");
    s.Text(1, player);
    s.Int(2, static_cast<int>(role));
    Done(db, s);
}

// Moves the activity time to now even when both amounts are 0.
void AddToMember(db::Connection& db, const std::string& player, int points, int gold, int64_t nowSeconds) {
    Stmt s(db,
                           "UPDATE clan_members SET point = point + ?2, gold = gold + ?3, act_ms = ?4"
                           " WHERE player_id = ?1");
    s.Text(1, player);
    s.Int(2, points);
    s.Int(3, gold);
    s.Int(4, nowSeconds * 1000);
    Done(db, s);
}

// With claimed_tiers at 2, a call with tier 2 pays the gold and moves it to 3; the same call again
// looks for 2, finds 3 and pays nothing. Both calls return normally.
void ClaimTier(db::Connection& db, const std::string& player, int tier, int gold) {
    // Only from the tier the caller read: a second claim of the same tier changes nothing.
    Stmt s(db,
                           "UPDATE clan_members SET claimed_tiers = claimed_tiers + 1, gold = gold + ?3"
                           " WHERE player_id = ?1 AND claimed_tiers = ?2");
    s.Text(1, player);
    s.Int(2, tier);
    s.Int(3, gold);
    Done(db, s);
}

// The 5 in substr must equal the length of kSeedIdPrefix, or no id would ever match.
bool LedByServer(db::Connection& db, int64_t clan) {
    Stmt s(db, "SELECT count(*) FROM clan_members WHERE clan_id = ?1 AND role = 0 AND substr(player_id, 1, 5) = ?2");
    s.Int(1, clan);
    s.Text(2, kSeedIdPrefix);
    return Scalar(db, s) > 0;
}

// A departure exactly at sinceSeconds no longer counts. A player may have several notes for one
// clan, and one recent note is enough.
bool LeftRecently(db::Connection& db, const std::string& player, int64_t clan, int64_t sinceSeconds) {
    Stmt s(db, "SELECT count(*) FROM clan_departures WHERE player_id = ?1 AND clan_id = ?2 AND at > ?3");
    s.Text(1, player);
    s.Int(2, clan);
    s.Int(3, sinceSeconds);
    return Scalar(db, s) > 0;
}

// A turned-down request (status 1) counts as well as a waiting one; a withdrawn one does not.
// Requests to a deleted clan are skipped, since a new clan may carry the same id.
bool HasRequest(db::Connection& db, const std::string& player, int64_t clan) {
    Stmt s(db, "SELECT count(*) FROM clan_requests WHERE player_id = ?1 AND clan_id = ?2 AND status < 2"
               " AND gone_clan_name IS NULL");
    s.Text(1, player);
    s.Int(2, clan);
    return Scalar(db, s) > 0;
}

int PendingRequests(db::Connection& db, const std::string& player) {
    Stmt s(db, "SELECT count(*) FROM clan_requests WHERE player_id = ?1 AND status = 0");
    s.Text(1, player);
    return static_cast<int>(Scalar(db, s));
}

// The fee is kept on the request itself, so a later change of the clan's join fee does not alter
// what this player is owed back.
void InsertRequest(db::Connection& db, int64_t clan, const std::string& player, const std::string& name, int cp, int fee,
                   int64_t nowSeconds) {
    Stmt s(db,
                           "INSERT INTO clan_requests (clan_id, player_id, name, cp, fee, at_ms, status)"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)");
    s.Int(1, clan);
    s.Text(2, player);
    s.Text(3, name);
    s.Int(4, cp);
    s.Int(5, fee);
    s.Int(6, nowSeconds * 1000);
    Done(db, s);
}

// Finds a waiting request, or with answeredToo a turned-down one as well. A withdrawn request is
// not found either way; WithdrawnFee is the lookup for those.
std::optional<PendingRequest> RequestById(db::Connection& db, const std::string& reqId, bool answeredToo) {
    // The id is text from outside, so it is checked before conversion. Eighteen digits reach at
    // most 999999999999999999, below the 64-bit limit of 9223372036854775807, so stoll can't
    // throw; signs and spaces are refused too.
    if (reqId.empty() || reqId.size() > 18 || reqId.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    Stmt s(db, "SELECT id, clan_id, player_id, name, fee FROM clan_requests WHERE id = ?1 AND (status = 0 OR (?2 AND status = 1))");
    s.Int(1, std::stoll(reqId));
    s.Int(2, answeredToo ? 1 : 0);
    const int rc = s.Step();
    if (rc == db::kDone) return std::nullopt;
    if (rc != db::kRow) Fail(db);
    return PendingRequest{s.ColumnInt(0), s.ColumnInt(1), s.ColumnText(2).value_or(""), s.ColumnText(3).value_or(""),
                          s.ColumnInt(4)};
}

// Sets the status whatever it was before, so the id should come from a lookup such as RequestById.
// The row stays and still shows in the player's own list.
void RejectRequest(db::Connection& db, int64_t id) {
    Stmt s(db, "UPDATE clan_requests SET status = 1 WHERE id = ?1");
    s.Int(1, id);
    Done(db, s);
}

void DeleteRequest(db::Connection& db, int64_t id) {
    Stmt s(db, "DELETE FROM clan_requests WHERE id = ?1");
    s.Int(1, id);
    Done(db, s);
}

// Keeps the row so that WithdrawnFee can still find the fee, while the lists and HasRequest, which
// ask for status below 2, stop seeing it. PruneWithdrawn removes it later.
void WithdrawRequest(db::Connection& db, int64_t id, int64_t nowSeconds) {
    Stmt s(db, "UPDATE clan_requests SET status = 2, withdrawn_ms = ?2 WHERE id = ?1");
    s.Int(1, id);
    s.Int(2, nowSeconds * 1000);
    Done(db, s);
}

// A withdrawal exactly kWithdrawalKeptSeconds old is already deleted, and from then on
// WithdrawnFee finds nothing for it.
void PruneWithdrawn(db::Connection& db, int64_t nowSeconds) {
    Stmt s(db, "DELETE FROM clan_requests WHERE status = 2 AND withdrawn_ms <= ?1");
    s.Int(1, (nowSeconds - kWithdrawalKeptSeconds) * 1000);
    Done(db, s);
}

// The player must match as well, so nobody gets a fee by naming another player's request. An empty
// result means no such withdrawal, which is different from a fee of 0.
std::optional<int64_t> WithdrawnFee(db::Connection& db, const std::string& reqId, const std::string& player) {
    if (reqId.empty() || reqId.size() > 18 || reqId.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    Stmt s(db, "SELECT fee FROM clan_requests WHERE id = ?1 AND player_id = ?2 AND status = 2");
    s.Int(1, std::stoll(reqId));
    s.Text(2, player);
    const int rc = s.Step();
    if (rc == db::kDone) return std::nullopt;
    if (rc != db::kRow) Fail(db);
    return s.ColumnInt(0);
}

// Touches only waiting requests; withdrawn ones keep status 2 and their fee lookup.
void CloseRequestsOf(db::Connection& db, const std::string& player) {
    Stmt s(db, "UPDATE clan_requests SET status = 1 WHERE player_id = ?1 AND status = 0");
    s.Text(1, player);
    Done(db, s);
}

// Oldest first, with the id settling equal times so that pages don't overlap. The total covers all
// waiting requests, not just this page. It needs no gone_clan_name test, because DeleteClan leaves
// no request at status 0.
std::vector<JoinClanReq> RequestsOfClan(db::Connection& db, int64_t clan, int skip, int limit, int32_t& total) {
    Stmt count(db, "SELECT count(*) FROM clan_requests WHERE clan_id = ?1 AND status = 0");
    count.Int(1, clan);
    total = static_cast<int32_t>(Scalar(db, count));
    Stmt s(db, (std::string(kRequestColumns) +
                                "WHERE r.clan_id = ?1 AND r.status = 0 ORDER BY r.at_ms, r.id LIMIT ?2 OFFSET ?3").c_str());
    s.Int(1, clan);
    s.Int(2, PageLimit(limit));
    s.Int(3, std::max(skip, 0));
    return RequestRows(db, s);
}

// Newest first, and with turned-down requests included, so the player sees the answer. The count
// uses the same filter as the page; change both together.
std::vector<JoinClanReq> RequestsOfPlayer(db::Connection& db, const std::string& player, int skip, int limit, int32_t& total) {
    Stmt count(db, "SELECT count(*) FROM clan_requests WHERE player_id = ?1 AND status < 2");
    count.Text(1, player);
    total = static_cast<int32_t>(Scalar(db, count));
    Stmt s(db, (std::string(kRequestColumns) +
                                "WHERE r.player_id = ?1 AND r.status < 2 ORDER BY r.at_ms DESC, r.id DESC LIMIT ?2 OFFSET ?3").c_str());
    s.Text(1, player);
    s.Int(2, PageLimit(limit));
    s.Int(3, std::max(skip, 0));
    return RequestRows(db, s);
}

std::vector<ClanInfo> SearchByName(db::Connection& db, const std::string& text, int skip, int limit) {
    // The searched text is a pattern of plain characters: its own % and _ match only themselves.
    std::string pattern = "%";
    // A search for 50%_a becomes %50\%\_a%, and the ESCAPE clause below makes the backslash work.
    // An empty search gives %% and matches every name.
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    Stmt s(db, Sql(db.dialect() == db::Dialect::Sqlite ? "WHERE c.name LIKE ?1 ESCAPE '\\' " : "WHERE c.name ILIKE ?1 ESCAPE '\\' ", "ORDER BY c.clan_point DESC, c.id LIMIT ?2 OFFSET ?3").c_str());
    s.Text(1, pattern);
    s.Int(2, PageLimit(limit));
    s.Int(3, std::max(skip, 0));
    return ClanRows(db, s);
}

// The random order gives a different pick on each call. A clan with 30 members and 30 places is
// left out, because the count must be below max_size; a level or fee exactly at the limit still
// passes.
std::vector<ClanInfo> OpenClans(db::Connection& db, int level, int gold, int size) {
    Stmt s(db, Sql("WHERE c.req_level <= ?1 AND c.join_fee <= ?2 AND"
                                   " (SELECT count(*) FROM clan_members m WHERE m.clan_id = c.id) < c.max_size ",
                                   "ORDER BY random() LIMIT ?3")
                                   .c_str());
    s.Int(1, level);
    s.Int(2, gold);
    s.Int(3, PageLimit(size));
    return ClanRows(db, s);
}

// Equal points go to the lower id. ClanRank counts by the same rule, so a change to one has to be
// made in both.
std::vector<ClanInfo> TopClans(db::Connection& db, int size) {
    Stmt s(db, Sql("", "ORDER BY c.clan_point DESC, c.id LIMIT ?1").c_str());
    s.Int(1, PageLimit(size));
    return ClanRows(db, s);
}

int64_t CountOf(db::Connection& db, const std::string& player, int64_t period, int kind) {
    Stmt s(db, "SELECT amount FROM clan_counts WHERE player_id = ?1 AND period = ?2 AND kind = ?3");
    s.Text(1, player);
    s.Int(2, period);
    s.Int(3, kind);
    return Scalar(db, s);
}

// The first call for a player, period and kind inserts the row, and later ones add to it: 3 and
// then 4 leave 7. ON CONFLICT needs a unique key over exactly these three columns.
void AddCount(db::Connection& db, const std::string& player, int64_t period, int kind, int amount) {
    Stmt s(db,
                           "INSERT INTO clan_counts (player_id, period, kind, amount) VALUES (?1, ?2, ?3, ?4)"
                           " ON CONFLICT (player_id, period, kind) DO UPDATE SET amount = clan_counts.amount + excluded.amount");
    s.Text(1, player);
    s.Int(2, period);
    s.Int(3, kind);
    s.Int(4, amount);
    Done(db, s);
}

bool BoundToPlayer(db::Connection& db, const std::string& account, const std::string& player) {
    // Comes before the equality test, so an empty account never matches an empty player id.
    if (account.empty()) return false;
    if (account == player) return true;
    // Linked to the player's install, or proved held by the player with a verified sign-in (a
    // login moves the clan before the install is linked).
    Stmt s(db,
           "SELECT (SELECT count(*) FROM social_links WHERE account_id = ?1 AND player_id = ?2)"
           " + (SELECT count(*) FROM social_bindings WHERE subject = ?1 AND player_id = ?2)");
    s.Text(1, account);
    s.Text(2, player);
    // The query adds the counts from both tables, so a row in either one is enough.
    return Scalar(db, s) > 0;
}

}  // namespace server::clans
