/*
 * Each request fixes its code in its default constructor and lists its members in
 * MSGPACK_DEFINE_MAP, which turns the struct into a map keyed by member name. Mail travels as one
 * record type, Inbox, both inside a send and in the list that a fetch returns. The later
 * operations name a mail by its ibId and send no record. A derived struct's list replaces its
 * base's, so each list here names type or status again.
 */
#pragma once
// Mail on the clan endpoint (codes 2000-2011): the mail record and every mail message. The
// server stamps the sender of a sent mail from the session, and only system mail carries items,
// claimed once through 2005.
#include <cstdint>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"

// These numbers go on the wire, so a renumbered member would change what a peer reads. Decoding
// casts the integer without a range check: a 7 arrives as a value with no name here.
enum class InboxItem : int32_t { NOTHING = 0, GOLD = 1, CRYSTAL = 2 };
// Must stand at global scope, because it specialises msgpack's own templates, and ahead of Inbox,
// whose item list needs the conversion.
MSGPACK_ADD_ENUM(InboxItem);

struct Inbox {
    Clan::Nullable<std::string> ibId;
    Clan::Nullable<std::string> userId;  // the sender
    Clan::Nullable<std::string> name;    // the sender's name as the recipient sees it
    Clan::Nullable<std::string> toUserId;
    Clan::Nullable<std::string> title;
    Clan::Nullable<std::string> text;
    // Fill this together with itemsAmount: types {1, 2} with amounts {500, 20} mean 500 gold and
    // 20 crystals.
    Clan::Nullable<std::vector<InboxItem>> itemsType;
    Clan::Nullable<std::vector<int32_t>> itemsAmount;  // same index as itemsType
    int64_t time = 0;                            // ms since 1970
    bool global = false;                         // system mail to every player
    bool read = false;
    bool claimed = false;
    bool spam = false;
    Clan::Nullable<std::string> linkAttach;

    // Needed beside the constructor below, which would otherwise suppress it: decoding a list of
    // mails builds each one empty first. The five texts below share one type, so swapped arguments
    // still compile.
    Inbox() = default;
    // What the game sends: the sender, the recipient and the words; the server fills the rest.
    Inbox(std::string userId_, std::string name_, std::string toUserId_, std::string title_, std::string text_)
        : userId(std::move(userId_)), name(std::move(name_)), toUserId(std::move(toUserId_)),
          title(std::move(title_)), text(std::move(text_)) {}
    // Decoding looks each key up by name, so a renamed member is a new key to the peer. A key
    // absent from the map leaves its member as it was, here the default.
    MSGPACK_DEFINE_MAP(ibId, userId, name, toUserId, title, text, itemsType, itemsAmount, time, global, read,
                       claimed, spam, linkAttach);
};


struct SendInboxRequest : Clan::ClanBaseRequest {
    Clan::Nullable<Inbox> data;
    SendInboxRequest() : Clan::ClanBaseRequest(Clan::ClanRequestType::SEND_INBOX) {}
    MSGPACK_DEFINE_MAP(type, data);
};
using SendInboxResponse = Clan::ClanBaseResponse;

// The fetches of one player's mail: the caller, from where and how many.
#define VOIDRUSH_MAIL_PAGE_REQUEST(Name, Code)                   \
    struct Name : Clan::ClanBaseRequest {                              \
        Clan::Nullable<std::string> userId;                            \
        int32_t skip = 0;                                        \
        int32_t limit = 0;                                       \
        Name() : Clan::ClanBaseRequest(Clan::ClanRequestType::Code) {}       \
        MSGPACK_DEFINE_MAP(type, userId, skip, limit);           \
    }
// The second argument must be an enumerator of ClanRequestType. With skip 20 and limit 10 a
// request asks for the 21st to the 30th entry; limit starts at 0, so the caller has to set it.
VOIDRUSH_MAIL_PAGE_REQUEST(FetchSentInboxRequest, FETCH_SENT_INBOX);
VOIDRUSH_MAIL_PAGE_REQUEST(FetchReceivedInboxRequest, FETCH_RECEIVED_INBOX);
VOIDRUSH_MAIL_PAGE_REQUEST(FetchGlobalInboxRequest, FETCH_GLOBAL_INBOX);
VOIDRUSH_MAIL_PAGE_REQUEST(FetchSpamInboxRequest, FETCH_SPAM_INBOX);
VOIDRUSH_MAIL_PAGE_REQUEST(FetchBlockedUserInboxRequest, FETCH_BLOCKED_USER_INBOX);
#undef VOIDRUSH_MAIL_PAGE_REQUEST

// One type under four alias names, so the answer alone doesn't tell which mailbox was asked for.
// The total is a member of its own, not derived from the size of records.
struct FetchInboxResponse : Clan::ClanBaseResponse {
    Clan::Nullable<std::vector<Inbox>> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};
using FetchSentInboxResponse = FetchInboxResponse;
using FetchReceivedInboxResponse = FetchInboxResponse;
using FetchGlobalInboxResponse = FetchInboxResponse;
using FetchSpamInboxResponse = FetchInboxResponse;

// Kept apart from FetchInboxResponse because its records are plain strings, not mails; decoding
// one as the other would fail on the first entry.
struct FetchBlockedUserInboxResponse : Clan::ClanBaseResponse {
    Clan::Nullable<std::vector<std::string>> records;
    int32_t total = 0;
    MSGPACK_DEFINE_MAP(status, records, total);
};

// The operations on one mail: the caller and the mail's id.
#define VOIDRUSH_MAIL_ONE_REQUEST(Name, Code)                    \
    struct Name : Clan::ClanBaseRequest {                              \
        Clan::Nullable<std::string> userId;                            \
        Clan::Nullable<std::string> ibId;                              \
        Name() : Clan::ClanBaseRequest(Clan::ClanRequestType::Code) {}       \
        MSGPACK_DEFINE_MAP(type, userId, ibId);                  \
    }
VOIDRUSH_MAIL_ONE_REQUEST(ReadInboxRequest, READ_INBOX);
// The answer type adds nothing to the base response, so the items and amounts have to be read from
// the fetched mail.
VOIDRUSH_MAIL_ONE_REQUEST(ClaimInboxRequest, CLAIM_INBOX);
VOIDRUSH_MAIL_ONE_REQUEST(DeleteInboxRequest, DELETE_INBOX);
#undef VOIDRUSH_MAIL_ONE_REQUEST
using ReadInboxResponse = Clan::ClanBaseResponse;
using ClaimInboxResponse = Clan::ClanBaseResponse;
using DeleteInboxResponse = Clan::ClanBaseResponse;

struct CountUnreadInboxRequest : Clan::ClanBaseRequest {
    Clan::Nullable<std::string> userId;
    CountUnreadInboxRequest() : Clan::ClanBaseRequest(Clan::ClanRequestType::COUNT_UNREAD_INBOX) {}
    MSGPACK_DEFINE_MAP(type, userId);
};
struct CountUnreadInboxResponse : Clan::ClanBaseResponse {
    int32_t unreadInbox = 0;
    int32_t unreadGlobal = 0;
    MSGPACK_DEFINE_MAP(status, unreadInbox, unreadGlobal);
};

// The flag is part of the request, so one code carries both true and false; it starts false, and a
// caller marking a mail must set it.
struct MarkAsSpamInboxRequest : Clan::ClanBaseRequest {
    Clan::Nullable<std::string> userId;
    Clan::Nullable<std::string> ibId;
    bool spam = false;
    MarkAsSpamInboxRequest() : Clan::ClanBaseRequest(Clan::ClanRequestType::MARK_AS_SPAM_INBOX) {}
    MSGPACK_DEFINE_MAP(type, userId, ibId, spam);
};
using MarkAsSpamInboxResponse = Clan::ClanBaseResponse;

// Names a player through spamUserId where the request above names a single mail; userId is again
// the caller, so the two ids must not be swapped.
struct BlockUserSpamInboxRequest : Clan::ClanBaseRequest {
    Clan::Nullable<std::string> userId;
    Clan::Nullable<std::string> spamUserId;
    bool spam = false;
    BlockUserSpamInboxRequest() : Clan::ClanBaseRequest(Clan::ClanRequestType::BLOCK_USER_SPAM_INBOX) {}
    MSGPACK_DEFINE_MAP(type, userId, spamUserId, spam);
};
using BlockUserSpamInboxResponse = Clan::ClanBaseResponse;
