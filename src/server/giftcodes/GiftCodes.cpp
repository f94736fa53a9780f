/*
 * Loads gift codes from a JSON file into the gift_codes table and answers two backend requests,
 * one that redeems a code and one that reads the operators' message. Seeding turns each entry into
 * a checked SeedCode and writes nothing until the entire file has passed. Redemption joins the
 * stored code with the rows of gift_code_uses, decides on a status and records the new use in the
 * same transaction. How often a code was used is counted from those rows, so no separate counter
 * has to be kept in step. Handlers report refusals through the response status, while seeding
 * reports them through a bool and an error text.
 */
#include "server/giftcodes/GiftCodes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "backend/messages/ExtMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::giftcodes {

namespace {

using nlohmann::json;
using namespace VaskClientLib::Message::Impl::Ext;
using VaskClientLib::Data::Giftcode;
using VaskClientLib::Data::GiftcodeType;
using VaskClientLib::Message::VaskRequestType;

// Counted in bytes, not characters: a title written in three-byte UTF-8 characters fits 21 of them
// (63 bytes).
constexpr size_t kMaxTitleBytes = 64;
// The game's own ranges for what an award may name: campaign levels, VIP levels, the gift
// scene's two unlock tables.
constexpr int64_t kMaxLevel = 160;
constexpr int64_t kMaxVip = 12;
constexpr int64_t kSet2Entries = 25;
constexpr int64_t kSet3Entries = 40;
// Upper bound for each Set1 key other than "level" and "Vip": 10,000,000 passes and 10,000,001 is
// refused.
constexpr int64_t kMaxAmount = 10'000'000;

// One checked entry of the seed file; `count` ends up in the max_players column, beside the
// columns filled from `code`.
struct SeedCode {
    Giftcode code;
    int64_t count = 0;  // MULTI_TIME: players who may redeem it; 0 for no limit
};

// One of an award's inner texts: empty, or a JSON object of whole numbers within `check`.
template <class Check>
void CheckSet(const std::string& text, const char* name, Check check) {
    if (text.empty()) return;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // line has to test before the value is used.
    const json set = json::parse(text, nullptr, false);
    if (set.is_discarded() || !set.is_object()) throw std::invalid_argument(std::string(name) + " is not a JSON object");
    for (auto it = set.begin(); it != set.end(); ++it) {
        // A fraction is refused even when its value is whole: 3 passes, 3.0 does not.
        if (!it->is_number_integer()) throw std::invalid_argument(std::string(name) + "." + it.key() + " is not a whole number");
        const int64_t v = it->get<int64_t>();
        // The sign is tested here, so the callers' checks need only an upper bound. It also
        // catches unsigned numbers too large for int64_t, which turn negative in the conversion
        // above: 9223372036854775808 becomes the lowest int64_t.
        if (v < 0 || !check(it.key(), v)) {
            throw std::invalid_argument(std::string(name) + "." + it.key() + " = " + std::to_string(v) + " is out of range");
        }
    }
}

// An absent key reads as empty text, so a caller that requires the field must test for that
// itself, as ReadCode does for "Tit". A key that is present with another type, null included,
// throws.
std::string Text(const json& node, const char* key, size_t maxBytes) {
    if (!node.contains(key)) return "";
    if (!node.at(key).is_string() || node.at(key).get<std::string>().size() > maxBytes) {
        throw std::invalid_argument(std::string(key) + " must be a text of at most " + std::to_string(maxBytes) + " bytes");
    }
    return node.at(key).get<std::string>();
}

// Builds one entry or throws; SeedGiftCodes catches the exception and puts the entry's number in
// front of its message. The value() calls throw as well when a key holds an incompatible type,
// such as a text for "enable".
SeedCode ReadCode(const json& node) {
    if (!node.is_object()) throw std::invalid_argument("an entry is not an object");
    SeedCode seed;
    Giftcode& c = seed.code;
    c.code = Text(node, "code", 16);
    if (!IsCode(c.code)) throw std::invalid_argument("code '" + c.code + "' is not 4 to 16 letters or digits");
    // An entry that leaves out these keys is enabled, one time and without a player limit.
    c.enable = node.value("enable", true);
    const int type = node.value("type", 0);
    // Has to come before the cast below, which would accept any number as a GiftcodeType.
    if (type != 0 && type != 1) throw std::invalid_argument("type must be 0 (one time) or 1 (multi time)");
    c.type = static_cast<GiftcodeType>(type);
    // Accepted for both kinds, but Redeem consults the limit only for codes that are not ONE_TIME.
    seed.count = node.value("count", int64_t{0});
    if (seed.count < 0) throw std::invalid_argument("count must not be negative");
    c.Tit = Text(node, "Tit", kMaxTitleBytes);
    if (c.Tit.empty()) throw std::invalid_argument("Tit is missing");
    c.Set1 = Text(node, "Set1", 4096);
    c.Set2 = Text(node, "Set2", 256);
    c.Set3 = Text(node, "Set3", 256);
    // Keys are compared exactly, case included. {"level":160,"Vip":12} passes, while "Vip":13
    // stops the load with "Set1.Vip = 13 is out of range".
    CheckSet(c.Set1, "Set1", [](const std::string& key, int64_t v) {
        if (key == "level") return v <= kMaxLevel;
        if (key == "Vip") return v <= kMaxVip;
        return v <= kMaxAmount;
    });
    // Only the key "Data" is allowed here and in Set3; another key is reported as out of range
    // whatever its value. {"Data":25} passes for Set2 and {"Data":26} fails, while Set3 goes up to
    // 40.
    CheckSet(c.Set2, "Set2", [](const std::string& key, int64_t v) { return key == "Data" && v <= kSet2Entries; });
    CheckSet(c.Set3, "Set3", [](const std::string& key, int64_t v) { return key == "Data" && v <= kSet3Entries; });
    return seed;
}

// Reads by position, so the first eight columns of the SELECT in Redeem must keep this order.
// Columns count from 0, unlike the bound parameters, which count from 1.
Giftcode Row(db::Statement& s) {
    Giftcode c;
    c.code = s.ColumnText(0).value_or("");
    c.enable = s.ColumnInt(1) != 0;
    c.type = static_cast<GiftcodeType>(s.ColumnInt(2));
    c.used = s.ColumnInt(3) != 0;
    c.Tit = s.ColumnText(4).value_or("");
    c.Set1 = s.ColumnText(5).value_or("");
    c.Set2 = s.ColumnText(6).value_or("");
    c.Set3 = s.ColumnText(7).value_or("");
    return c;
}

// The redemption, all in one transaction: the code's state is read, checked and changed with
// nothing in between.
GetGiftcodeAwardResponse Redeem(Store& store, const std::string& code, const std::string& claim, const std::string& player,
                                int64_t now) {
    GetGiftcodeAwardResponse response;
    // Malformed input is turned away before a transaction is opened. A bad claim id gets the same
    // status as an unknown code; an empty one passes.
    if (!IsCode(code) || !IsClaimId(claim)) {
        response.status = kUnknownCode;
        return response;
    }
    response.status = store.WithDb([&](db::Connection& db) -> int32_t {
        // Returns directly because there is no transaction yet for `finish` to end.
        if (!db.Begin()) return 500;
        // Ends the transaction: status 0 commits, anything else rolls back, and a failed commit
        // turns 0 into 500. Each return after Begin must pass through here or roll back itself, as
        // the repeated claim below does.
        const auto finish = [&db](int32_t status) {
            if (status == 0) {
                if (!db.Commit()) return int32_t{500};
            } else {
                db.Rollback();
            }
            return status;
        };
        // Servers sharing a PostgreSQL database redeem one code at a time: the code's row is
        // locked first, so the uses read next include every redemption committed before.
        if (db.dialect() == db::Dialect::Postgres) {
            db::Statement lock(db, "SELECT 1 FROM gift_codes WHERE code = ?1 FOR UPDATE");
            lock.Text(1, code);
            // kDone means that no row has this code. It is let through so that the read below
            // answers kUnknownCode rather than 500.
            if (const int rc = lock.Step(); rc != db::kRow && rc != db::kDone) return finish(500);
        }
        // The last subquery must yield at most one row, which holds because a player who already
        // has a use row never reaches the INSERT below.
        db::Statement read(db, "SELECT code, enable, type, used, tit, set1, set2, set3, max_players,"
                           " (SELECT count(*) FROM gift_code_uses u WHERE u.code = g.code),"
                           " (SELECT count(*) FROM gift_code_uses u WHERE u.code = g.code AND u.player_id = ?2),"
                           " (SELECT claim_id FROM gift_code_uses u WHERE u.code = g.code AND u.player_id = ?2)"
                           " FROM gift_codes g WHERE code = ?1");
        read.Text(1, code);
        read.Text(2, player);
        if (read.Step() != db::kRow) return finish(kUnknownCode);
        Giftcode found = Row(read);
        // Columns 8 to 11 follow the eight that Row takes.
        const int64_t maxPlayers = read.ColumnInt(8);
        const int64_t uses = read.ColumnInt(9);
        const bool mine = read.ColumnInt(10) > 0;
        const std::string mineClaim = read.ColumnText(11).value_or("");
        // Tested before the refusals below, so a repeated claim still gets its award after the
        // code was disabled or used up. If claim "a1" was recorded, "a1" again returns 0 and "b2"
        // gets kRedeemedBefore. Claims without an id cannot be told apart, so an empty one never
        // counts as a repeat.
        if (mine && !claim.empty() && mineClaim == claim) {
            // The device sends again a claim whose answer it never heard: it hears what was
            // recorded, the code's award, and the code stays used once.
            db.Rollback();
            response.data = found;
            return int32_t{0};
        }
        if (!found.enable) return finish(kDisabled);
        // Comes before the used-up test, so the player who took a one-time code hears 120 on a new
        // claim, while other players hear 410.
        if (mine) return finish(kRedeemedBefore);
        // With a limit of 100, 99 uses let one more player in and 100 refuse; a limit of 0 never
        // refuses. For a one-time code either sign is enough, the flag or a recorded use.
        if (found.type == GiftcodeType::ONE_TIME ? found.used || uses > 0 : maxPlayers > 0 && uses >= maxPlayers) {
            return finish(kUsedUp);
        }
        // Shares the transaction with the `used` update below, so a failure in either undoes both.
        db::Statement use(db, "INSERT INTO gift_code_uses (code, player_id, at, claim_id) VALUES (?1, ?2, ?3, ?4)");
        use.Text(1, code);
        use.Text(2, player);
        use.Int(3, now);
        use.Text(4, claim);
        if (use.Step() != db::kDone) return finish(500);
        if (found.type == GiftcodeType::ONE_TIME) {
            db::Statement mark(db, "UPDATE gift_codes SET used = 1 WHERE code = ?1");
            mark.Text(1, code);
            if (mark.Step() != db::kDone) return finish(500);
            // `found` was read before the update, so the answer needs the new state set by hand.
            found.used = true;
        }
        // The award is put in the response only after the commit succeeded; a failed commit
        // answers 500 with no award.
        if (finish(0) != 0) return 500;
        response.data = found;
        return 0;
    });
    // Makes sure a refusal carries no award, whatever the response held when it was constructed.
    if (response.status != 0) response.data.reset();
    return response;
}

}  // namespace

bool IsClaimId(const std::string& claim) {
    if (claim.size() > 64) return false;
    for (char ch : claim) {
        // Plain ASCII ranges keep the result independent of the locale; bytes of multi-byte
        // characters fail.
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
        if (!ok) return false;
    }
    return true;
}

// Nothing is trimmed or case-folded: "ab12" passes, "ab 12" fails, and the code goes to the query
// with the case it was given.
bool IsCode(const std::string& code) {
    if (code.size() < 4 || code.size() > 16) return false;
    for (char ch : code) {
        const bool alnum = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (!alnum) return false;
    }
    return true;
}

void RegisterGiftCodeHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General,
              backend::Typed<GetGiftcodeAwardRequest, GetGiftcodeAwardResponse>(
                  VaskRequestType::GET_GIFTCODE_AWARD, {},
                  [](const GetGiftcodeAwardRequest& request, const backend::RequestContext& context) {
                      // The player comes from the request context and the time from the server's
                      // clock; the request itself supplies only the code and the claim id.
                      return Redeem(context.store, request.code, request.claimId, context.playerId,
                                    context.clock.NowUnixSeconds());
                  }));
    table.Add(backend::Endpoint::General,
              backend::Typed<GetMessageRequest, GetMessageResponse>(
                  VaskRequestType::GET_MESSAGE, {}, [](const GetMessageRequest&, const backend::RequestContext& context) {
                      GetMessageResponse response;
                      rtdb::RealtimeTree tree(context.store);
                      const json node = tree.Get(rtdb::ParsePath("Award/Message")).first;
                      // Anything but an object at that path counts as no message.
                      if (!node.is_object()) {
                          response.status = kNoMessage;
                          return response;
                      }
                      ::Message message;
                      message.Content = node.value("Content", std::string());
                      message.Url = node.value("Url", std::string());
                      // Fetched as raw JSON so that a wrong type falls back to 0 instead of
                      // throwing: 2 gives 2, "2" gives 0.
                      const json type = node.value("type", json(0));
                      message.type = type.is_number_integer() ? type.get<int32_t>() : 0;
                      response.data = message;
                      return response;
                  }));
}

// The file is read and checked even when the table already holds codes, so a broken file returns
// false then too.
bool SeedGiftCodes(Store& store, const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        error = file + " is not a JSON array of gift codes";
        return false;
    }
    std::vector<SeedCode> codes;
    std::set<std::string> seen;
    for (size_t i = 0; i < doc.size(); ++i) {
        try {
            codes.push_back(ReadCode(doc[i]));
        } catch (const std::exception& e) {
            // Entries are numbered from 1 in the message, so doc[0] is reported as entry 1.
            error = file + ": entry " + std::to_string(i + 1) + ": " + e.what();
            return false;
        }
        // Codes are compared exactly, so "ABCD" and "abcd" count as two different codes.
        if (!seen.insert(codes.back().code.code).second) {
            error = file + ": code " + codes.back().code.code + " appears twice";
            return false;
        }
    }
    return store.WithDb([&](db::Connection& db) {
        db::Statement count(db, "SELECT count(*) FROM gift_codes");
        // One existing row is enough to skip the load: later edits to the file do not reach a
        // filled table, and the result is still true.
        if (count.Step() == db::kRow && count.ColumnInt(0) > 0) return true;
        db.Begin();
        for (const SeedCode& seed : codes) {
            // `used` starts at 0 whatever the file says, since ReadCode does not look at that key.
            db::Statement insert(db, "INSERT INTO gift_codes (code, enable, type, used, tit, set1, set2, set3, max_players)"
                                 " VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8)");
            insert.Text(1, seed.code.code);
            insert.Int(2, seed.code.enable ? 1 : 0);
            insert.Int(3, static_cast<int64_t>(seed.code.type));
            insert.Text(4, seed.code.Tit);
            insert.Text(5, seed.code.Set1);
            insert.Text(6, seed.code.Set2);
            insert.Text(7, seed.code.Set3);
            insert.Int(8, seed.count);
            if (insert.Step() != db::kDone) {
                // The message is built before the rollback, while db.Error() still refers to the
                // failed insert.
                error = "cannot store gift code " + seed.code.code + ": " + db.Error();
                db.Rollback();
                return false;
            }
        }
        if (!db.Commit()) {
            error = "cannot store the gift codes: " + db.Error();
            return false;
        }
        return true;
    });
}

}  // namespace server::giftcodes
