// Mail on the clan endpoint (2000-2011). A sent mail's sender is the session's player whatever the
// body says, goes only to a player the server knows, carries no items (only system mail does) and
// is limited per hour; each player reads, deletes, marks and claims their own copy of a mail.

#include <sstream>
#include <string>
#include <vector>

#include "backend/messages/ClanStatus.h"
#include "backend/messages/MailMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/ClanStore.h"
#include "server/clans/Clans.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

namespace {

using backend::RequestContext;
using Clan::ClanRequestType;

constexpr int32_t Ok = 0;
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

// These limits count bytes, since they are compared with std::string::size(), so a title in a
// multi-byte encoding holds fewer characters than 64. Send refuses a title or text over its limit
// but cuts a long name.
constexpr size_t kMaxTitle = 64;
constexpr size_t kMaxText = 1000;
constexpr size_t kMaxName = 32;

// Splits a stored list such as "3,7" into {3, 7}. Empty pieces are skipped, so an empty column
// gives an empty vector, which is how Row recognises a mail without items. Each other piece must
// start with a number, because std::stol throws otherwise.
std::vector<int32_t> Numbers(const std::string& text) {
    std::vector<int32_t> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (!part.empty()) out.push_back(static_cast<int32_t>(std::stol(part)));
    }
    return out;
}

// Columns of a mail as one player sees it (?1 the player).
constexpr const char* kSelect =
    "SELECT m.id, m.sender_id, m.sender_name, m.to_id, m.title, m.text, m.items_type, m.items_amount, m.at_ms,"
    " m.global, coalesce(st.read, 0), coalesce(st.claimed, 0), coalesce(st.spam, 0), m.link FROM mail m"
    " LEFT JOIN mail_state st ON st.mail_id = m.id AND st.player_id = ?1 ";
// Wider than the lists below: mail marked as spam and mail from a blocked sender still match, so a
// player can take the spam mark off again. The sender of a mail doesn't match, only its recipient,
// or everyone for global mail.
constexpr const char* kVisibleToCaller = "(m.to_id = ?1 OR m.global = 1) AND coalesce(st.deleted, 0) = 0";
// Blocking is applied when reading, so it also hides mail that arrived before the block, and
// lifting the block brings that mail back. Mail marked as spam leaves this list for kSpam.
constexpr const char* kReceived =
    "m.global = 0 AND m.to_id = ?1 AND coalesce(st.deleted, 0) = 0 AND coalesce(st.spam, 0) = 0 AND"
    " m.sender_id NOT IN (SELECT blocked_id FROM mail_blocks WHERE player_id = ?1)";
constexpr const char* kGlobal = "m.global = 1 AND coalesce(st.deleted, 0) = 0";
// Has no deleted check: when the recipient deletes a mail, only their own state row changes, and
// the sender goes on seeing it here.
constexpr const char* kSent = "m.global = 0 AND m.sender_id = ?1";
// Spam is listed whether or not its sender is blocked, unlike in kReceived.
constexpr const char* kSpam = "m.global = 0 AND m.to_id = ?1 AND coalesce(st.deleted, 0) = 0 AND st.spam = 1";

// Reads columns by position, so the indexes must follow the order of kSelect; a column added in
// the middle there shifts every later index here and in Visible.
Inbox Row(const db::Statement& r) {
    Inbox mail;
    mail.ibId = std::to_string(r.ColumnInt(0));
    mail.userId = r.ColumnText(1).value_or("");
    mail.name = r.ColumnText(2).value_or("");
    mail.toUserId = r.ColumnText(3);
    mail.title = r.ColumnText(4).value_or("");
    mail.text = r.ColumnText(5).value_or("");
    // Types and amounts are parallel lists matched by position: types "3,7" with amounts "1,50"
    // mean one of type 3 and fifty of type 7. With no types, both fields stay unset and the
    // amounts aren't read.
    const std::vector<int32_t> types = Numbers(r.ColumnText(6).value_or(""));
    if (!types.empty()) {
        std::vector<InboxItem> items;
        for (int32_t t : types) items.push_back(static_cast<InboxItem>(t));
        mail.itemsType = items;
        mail.itemsAmount = Numbers(r.ColumnText(7).value_or(""));
    }
    mail.time = r.ColumnInt(8);
    mail.global = r.ColumnInt(9) != 0;
    mail.read = r.ColumnInt(10) != 0;
    mail.claimed = r.ColumnInt(11) != 0;
    mail.spam = r.ColumnInt(12) != 0;
    const std::string link = r.ColumnText(13).value_or("");
    if (!link.empty()) mail.linkAttach = link;
    return mail;
}

// Serves the four mail lists, which differ only in `where`. That text is pasted into the SQL, so
// it must be one of the constants above and never request data; it may use ?1 for the player,
// while ?2 and ?3 belong to the paging.
FetchInboxResponse Page(const RequestContext& context, const char* where, int skip, int limit) {
    FetchInboxResponse response;
    context.store.WithDb([&](db::Connection& db) {
        const std::string from = std::string(kSelect) + "WHERE " + where;
        // Counts the same query without LIMIT, so total is the size of the whole list and not of
        // the page. With 120 mails and a page of 50, total is 120.
        Stmt count(db, ("SELECT count(*) FROM (" + from + ") AS listed").c_str());
        count.Text(1, context.playerId);
        response.total = static_cast<int32_t>(Scalar(db, count));
        // Sent mail is stamped in whole seconds, so several mails can share one at_ms. The id
        // breaks such ties; without it, rows could change places between pages and be shown twice
        // or missed. A negative skip reads from the start.
        Stmt s(db, (from + " ORDER BY m.at_ms DESC, m.id DESC LIMIT ?2 OFFSET ?3").c_str());
        s.Text(1, context.playerId);
        s.Int(2, PageLimit(limit));
        s.Int(3, std::max(skip, 0));
        std::vector<Inbox> records;
        int rc;
        while ((rc = s.Step()) == db::kRow) records.push_back(Row(s));
        // The loop also ends on an error, which must not pass for a short but complete list.
        if (rc != db::kDone) Fail(db);
        response.records = std::move(records);
        return true;
    });
    return response;
}

// The mail's id when the caller may see it (their own or system mail, not deleted).
std::optional<int64_t> Visible(db::Connection& db, const std::string& player, const Clan::Nullable<std::string>& ibId,
                               bool& hasItems, bool& claimed, bool& global) {
    const std::string id = ibId.value_or("");
    // The id arrives as text. Digits only and at most 18 of them keep std::stoll from throwing:
    // the largest value let through, 999999999999999999, still fits in 64 bits. Anything else is
    // treated like a mail that doesn't exist.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    Stmt s(db, (std::string(kSelect) + "WHERE m.id = ?2 AND " + kVisibleToCaller).c_str());
    s.Text(1, player);
    s.Int(2, std::stoll(id));
    const int rc = s.Step();
    if (rc == db::kDone) return std::nullopt;
    if (rc != db::kRow) Fail(db);
    // The three flags are written only when a mail is found; on nullopt they keep the caller's
    // values. Claimed comes from the player's own state row, so one player's claim of a global
    // mail doesn't use it up for the others.
    hasItems = !s.ColumnText(6).value_or("").empty();
    claimed = s.ColumnInt(11) != 0;
    global = s.ColumnInt(9) != 0;
    return s.ColumnInt(0);
}

// Sets one flag of the caller's copy ("read", "claimed", "deleted" or "spam").
void SetState(db::Connection& db, int64_t mail, const std::string& player, const char* column, bool value) {
    // The column name is joined into the SQL because names can't be bound as parameters, so it
    // must come from a literal in the code. The first action on a mail creates the player's row;
    // later ones change just the named column, so marking a claimed mail as read keeps the claim.
    // Columns not yet set are read as 0 through the coalesce in kSelect.
    const std::string sql = std::string("INSERT INTO mail_state (mail_id, player_id, ") + column +
                            ") VALUES (?1, ?2, ?3) ON CONFLICT (mail_id, player_id) DO UPDATE SET " + column +
                            " = excluded." + column;
    Stmt s(db, sql.c_str());
    s.Int(1, mail);
    s.Text(2, player);
    s.Int(3, value ? 1 : 0);
    Done(db, s);
}

bool KnownPlayer(db::Connection& db, const std::string& player) {
    // Either table is enough: a clan member without a row in players can still receive mail.
    Stmt s(db, "SELECT (SELECT count(*) FROM players WHERE id = ?1) + (SELECT count(*) FROM clan_members WHERE player_id = ?1)");
    s.Text(1, player);
    return Scalar(db, s) > 0;
}

SendInboxResponse Send(const SendInboxRequest& request, const RequestContext& context) {
    SendInboxResponse response;
    if (!request.data) return response.status = S(ClanStt::INVALID_PARAM), response;
    const Inbox& mail = *request.data;
    const std::string to = mail.toUserId.value_or("");
    const std::string title = mail.title.value_or("");
    const std::string text = mail.text.value_or("");
    std::string name = mail.name.value_or("");
    // An overlong name is shortened here, while an overlong title or text refuses the whole mail
    // below. A mail needs a title or a text, but not both.
    if (name.size() > kMaxName) name.resize(kMaxName);
    if (to.empty() || to == context.playerId || title.size() > kMaxTitle || text.size() > kMaxText ||
        (title.empty() && text.empty())) {
        response.status = S(ClanStt::INVALID_PARAM);
        return response;
    }
    const int64_t now = context.clock.NowUnixSeconds();
    response.status = Transaction(context.store, [&](db::Connection& db) {
        if (!KnownPlayer(db, to)) return S(ClanStt::USER_NOT_FOUND);
        Stmt blocked(db, "SELECT count(*) FROM mail_blocks WHERE player_id = ?1 AND blocked_id = ?2");
        // The roles are turned round here: the recipient is the one who blocks, and the caller is
        // the one looked for in their list.
        blocked.Text(1, to);
        blocked.Text(2, context.playerId);
        if (Scalar(db, blocked) > 0) return S(ClanStt::FORBIDDEN_ACCESS);
        Stmt recent(db, "SELECT count(*) FROM mail WHERE sender_id = ?1 AND at_ms > ?2");
        recent.Text(1, context.playerId);
        // Times are stored in milliseconds, hence the factor. With now = 10000 the query counts
        // mails after 6400000, so one sent exactly an hour ago no longer counts. Ten mails within
        // the hour make the eleventh answer REACHED_LIMIT; refused attempts store no row and don't
        // count.
        recent.Int(2, (now - 3600) * 1000);
        if (Scalar(db, recent) >= kMailPerHour) return S(ClanStt::REACHED_LIMIT);
        // Items a player attaches are dropped: only system mail gives anything.
        Stmt insert(db,
                    "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms,"
                    " global, link) VALUES (?1, ?2, ?3, ?4, ?5, '', '', ?6, 0, '')");
        insert.Text(1, context.playerId);
        insert.Text(2, name);
        insert.Text(3, to);
        insert.Text(4, title);
        insert.Text(5, text);
        insert.Int(6, now * 1000);
        Done(db, insert);
        return Ok;
    });
    return response;
}

// The operations on one mail of the caller: read, claim, delete, mark as spam.
template <class Request>
Clan::ClanBaseResponse OnOne(const Request& request, const RequestContext& context, const char* column, bool value) {
    // Each operation first goes through Visible, so a deleted mail answers INVALID_PARAM to
    // everything, a second delete included, and items left unclaimed in it can't be claimed any
    // more. Marking as read twice is harmless. The check and the write share one transaction.
    Clan::ClanBaseResponse response;
    response.status = Transaction(context.store, [&](db::Connection& db) {
        bool hasItems = false, claimed = false, global = false;
        const std::optional<int64_t> mail = Visible(db, context.playerId, request.ibId, hasItems, claimed, global);
        if (!mail) return S(ClanStt::INVALID_PARAM);
        // Comparing through string_view compares the text; == on two const char* would compare
        // addresses. A claim needs items and works once, the repeat being told DONE_BEFORE so that
        // a caller can tell it from a bad id.
        if (std::string_view(column) == "claimed") {
            if (!hasItems) return S(ClanStt::INVALID_PARAM);
            if (claimed) return S(ClanStt::DONE_BEFORE);
        }
        // Global mail can't be marked as spam: kSpam and kReceived both leave it out and kGlobal
        // ignores the mark.
        if (std::string_view(column) == "spam" && global) return S(ClanStt::INVALID_PARAM);
        SetState(db, *mail, context.playerId, column, value);
        return Ok;
    });
    return response;
}

CountUnreadInboxResponse CountUnread(const CountUnreadInboxRequest&, const RequestContext& context) {
    CountUnreadInboxResponse response;
    context.store.WithDb([&](db::Connection& db) {
        // Built from the same conditions as the lists, so the numbers agree with what the player
        // can open: unread mail that is spam or from a blocked sender isn't counted.
        Stmt mine(db, (std::string("SELECT count(*) FROM (") + kSelect + "WHERE " + kReceived +
                       " AND coalesce(st.read, 0) = 0) AS unread").c_str());
        mine.Text(1, context.playerId);
        response.unreadInbox = static_cast<int32_t>(Scalar(db, mine));
        Stmt all(db, (std::string("SELECT count(*) FROM (") + kSelect + "WHERE " + kGlobal +
                      " AND coalesce(st.read, 0) = 0) AS unread").c_str());
        all.Text(1, context.playerId);
        response.unreadGlobal = static_cast<int32_t>(Scalar(db, all));
        return true;
    });
    return response;
}

BlockUserSpamInboxResponse Block(const BlockUserSpamInboxRequest& request, const RequestContext& context) {
    BlockUserSpamInboxResponse response;
    const std::string other = request.spamUserId.value_or("");
    // The id is only checked for form; whether such a player exists isn't asked.
    if (other.empty() || other == context.playerId || other.size() > 64) {
        response.status = S(ClanStt::INVALID_PARAM);
        return response;
    }
    response.status = Transaction(context.store, [&](db::Connection& db) {
        // Two spellings of one statement for the SQL dialects behind db. Blocking someone twice
        // changes nothing and still answers Ok, as does unblocking someone who wasn't blocked.
        // Insert and delete use ?1 and ?2 alike, so the same binds serve both.
        const db::Sql block{"INSERT OR IGNORE INTO mail_blocks (player_id, blocked_id) VALUES (?1, ?2)",
                            "INSERT INTO mail_blocks (player_id, blocked_id) VALUES (?1, ?2) ON CONFLICT DO NOTHING"};
        Stmt s(db, request.spam ? db.Pick(block) : "DELETE FROM mail_blocks WHERE player_id = ?1 AND blocked_id = ?2");
        s.Text(1, context.playerId);
        s.Text(2, other);
        Done(db, s);
        return Ok;
    });
    return response;
}

FetchBlockedUserInboxResponse Blocked(const FetchBlockedUserInboxRequest& request, const RequestContext& context) {
    FetchBlockedUserInboxResponse response;
    context.store.WithDb([&](db::Connection& db) {
        Stmt s(db, "SELECT blocked_id FROM mail_blocks WHERE player_id = ?1 ORDER BY blocked_id LIMIT ?2 OFFSET ?3");
        s.Text(1, context.playerId);
        s.Int(2, PageLimit(request.limit));
        s.Int(3, std::max(request.skip, 0));
        std::vector<std::string> ids;
        int rc;
        while ((rc = s.Step()) == db::kRow) ids.push_back(s.ColumnText(0).value_or(""));
        if (rc != db::kDone) Fail(db);
        response.total = static_cast<int32_t>(ids.size());
        response.records = std::move(ids);
        return true;
    });
    return response;
}


}  // namespace

void RegisterMailHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    // A local copy of the list, so the extra field applies to SEND_INBOX alone. It names the
    // sender inside the mail, the field Row fills from sender_id.
    std::vector<std::string> sender = backend::StandardCallerFields();
    sender.push_back("data.userId");
    table.Add(Endpoint::Clan, Op<SendInboxRequest, SendInboxResponse>(ClanRequestType::SEND_INBOX, Send, sender));
    // Makes a handler for one list; the generic inner lambda accepts any request with skip and
    // limit. It keeps only the pointer, which stays valid after this function returns because the
    // conditions are constants with static storage.
    const auto page = [](const char* where) {
        return [where](const auto& request, const RequestContext& context) {
            return Page(context, where, request.skip, request.limit);
        };
    };
    table.Add(Endpoint::Clan, Op<FetchSentInboxRequest, FetchInboxResponse>(ClanRequestType::FETCH_SENT_INBOX, page(kSent)));
    table.Add(Endpoint::Clan,
              Op<FetchReceivedInboxRequest, FetchInboxResponse>(ClanRequestType::FETCH_RECEIVED_INBOX, page(kReceived)));
    table.Add(Endpoint::Clan, Op<FetchGlobalInboxRequest, FetchInboxResponse>(ClanRequestType::FETCH_GLOBAL_INBOX, page(kGlobal)));
    table.Add(Endpoint::Clan, Op<FetchSpamInboxRequest, FetchInboxResponse>(ClanRequestType::FETCH_SPAM_INBOX, page(kSpam)));
    table.Add(Endpoint::Clan, Op<ReadInboxRequest, Clan::ClanBaseResponse>(
                                  ClanRequestType::READ_INBOX, [](const ReadInboxRequest& r, const RequestContext& c) {
                                      return OnOne(r, c, "read", true);
                                  }));
    table.Add(Endpoint::Clan, Op<ClaimInboxRequest, Clan::ClanBaseResponse>(
                                  ClanRequestType::CLAIM_INBOX, [](const ClaimInboxRequest& r, const RequestContext& c) {
                                      return OnOne(r, c, "claimed", true);
                                  }));
    table.Add(Endpoint::Clan, Op<DeleteInboxRequest, Clan::ClanBaseResponse>(
                                  ClanRequestType::DELETE_INBOX, [](const DeleteInboxRequest& r, const RequestContext& c) {
                                      return OnOne(r, c, "deleted", true);
                                  }));
    table.Add(Endpoint::Clan, Op<MarkAsSpamInboxRequest, Clan::ClanBaseResponse>(
                                  ClanRequestType::MARK_AS_SPAM_INBOX,
                                  [](const MarkAsSpamInboxRequest& r, const RequestContext& c) {
                                      return OnOne(r, c, "spam", r.spam);
                                  }));
    table.Add(Endpoint::Clan, Op<CountUnreadInboxRequest, CountUnreadInboxResponse>(ClanRequestType::COUNT_UNREAD_INBOX, CountUnread));
    table.Add(Endpoint::Clan, Op<BlockUserSpamInboxRequest, BlockUserSpamInboxResponse>(ClanRequestType::BLOCK_USER_SPAM_INBOX, Block));
    table.Add(Endpoint::Clan, Op<FetchBlockedUserInboxRequest, FetchBlockedUserInboxResponse>(
                                  ClanRequestType::FETCH_BLOCKED_USER_INBOX, Blocked));
}

}  // namespace server::clans
