/*
 * Keeps two lists as texts in the preferences: claims waiting for an answer, and claim ids already
 * paid. Open stores a claim before its id is handed out, Answered removes it, and FirstPayment
 * notes the id on the other list. Nothing is cached between calls: a list is read afresh, changed
 * and written back whole.
 */
#include "backend/ClaimLedger.h"

#include <algorithm>
#include <stdexcept>

#include "backend/RandomIds.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"

namespace claim_ledger {

namespace {

// The ledger's two texts in the profile: the claims sent whose answer never came
// ("kind:id:subject;..."), and the recent claim ids paid ("id;...").
constexpr const char* kUnansweredKey = stored_keys::CLAIMS_UNANSWERED;
constexpr const char* kPaidKey = stored_keys::CLAIMS_PAID;

// A few dozen unanswered claims cover a long time without the server; the paid ids only need to
// outlast the answers still on their way.
constexpr size_t kKeepUnanswered = 32;
constexpr size_t kKeepPaid = 64;

// Neither ';' nor ':' passes, so a checked field cannot break the separators of the stored texts.
bool IdChar(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-'; }

// Empty pieces are dropped: "a;;b" gives "a" and "b". An entry such as "gift::X" therefore has two
// parts, and ReadAll refuses it.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(sep, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<Claim> ReadAll() {
    std::vector<Claim> out;
    for (const std::string& entry : Split(engine::Prefs::GetString(kUnansweredKey), ';')) {
        const std::vector<std::string> parts = Split(entry, ':');
        if (parts.size() != 3 || !Keepable(parts[0]) || !Keepable(parts[2]) ||
            !std::all_of(parts[1].begin(), parts[1].end(), IdChar)) {
            // The entry is left out of the result only; the stored text loses it at the next
            // WriteAll.
            engine::Log::Error("an unreadable unanswered claim is dropped: " + entry);
            continue;
        }
        out.push_back({parts[0], parts[1], parts[2]});
    }
    return out;
}

void WriteAll(const std::vector<Claim>& claims) {
    std::string text;
    for (const Claim& c : claims) text += (text.empty() ? "" : ";") + c.kind + ":" + c.id + ":" + c.subject;
    engine::Prefs::SetString(kUnansweredKey, text);
}

std::string NewId() { return random_ids::Hex(10); }

}  // namespace

bool Keepable(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    // '-' is allowed in a claim id but not in a kind or subject.
    return std::all_of(text.begin(), text.end(), [](char ch) { return IdChar(ch) && ch != '-'; });
}

std::string Open(const std::string& kind, const std::string& subject) {
    if (!Keepable(kind) || !Keepable(subject)) return {};
    std::vector<Claim> claims = ReadAll();
    for (const Claim& c : claims) {
        // Handing back the id already kept makes a repeat the same claim to the server, not a
        // second one.
        if (c.kind == kind && c.subject == subject) return c.id;
    }
    claims.push_back({kind, NewId(), subject});
    // With 32 kept, a new claim makes 33 and the front one, the oldest, goes; the new claim stays
    // at the back, where the return reads its id.
    if (claims.size() > kKeepUnanswered) {
        engine::Log::Warning("the oldest unanswered claim is no longer sent again: " + claims.front().kind);
        claims.erase(claims.begin());
    }
    WriteAll(claims);
    return claims.back().id;
}

std::vector<Claim> Unanswered(const std::string& kind) {
    std::vector<Claim> out;
    for (Claim& c : ReadAll()) {
        if (c.kind == kind) out.push_back(std::move(c));
    }
    return out;
}

void Answered(const std::string& id) {
    std::vector<Claim> claims = ReadAll();
    const size_t before = claims.size();
    std::erase_if(claims, [&](const Claim& c) { return c.id == id; });
    if (claims.size() != before) WriteAll(claims);
}

bool FirstPayment(const std::string& id) {
    // Without an id there is nothing to remember, so such a payment counts as the first every
    // time.
    if (id.empty()) return true;
    std::vector<std::string> paid = Split(engine::Prefs::GetString(kPaidKey), ';');
    if (std::find(paid.begin(), paid.end(), id) != paid.end()) return false;
    paid.push_back(id);
    // Keeps the newest 64: at 65 ids the first one is erased.
    if (paid.size() > kKeepPaid) paid.erase(paid.begin(), paid.end() - kKeepPaid);
    std::string text;
    for (const std::string& p : paid) text += (text.empty() ? "" : ";") + p;
    engine::Prefs::SetString(kPaidKey, text);
    return true;
}

}  // namespace claim_ledger
