#pragma once
// Claims the server records (a gift code redeemed, ...) whose answer can be lost on the way: the
// server may have recorded and paid a claim whose answer came after the device stopped waiting.
// Each claim carries an id of the device's own, kept with what it claims before it is first sent;
// until an answer comes the same claim goes again with the same id, in this run or the next, and
// the server answers what it recorded for that id. A claim id is paid once on this device, however
// many of its answers arrive.
#include <string>
#include <vector>

namespace claim_ledger {

struct Claim {
    std::string kind;     // which request claims it ("gift", ...): letters and digits
    std::string id;       // letters, digits and '-'
    std::string subject;  // what it claims (the code typed, ...): letters and digits
};

// Whether `text` can be kept in the ledger as a kind or a subject.
bool Keepable(const std::string& text);
// The id of the unanswered claim of `kind` on `subject`; a new id, kept before it is returned,
// when there is none. Empty when the kind or subject cannot be kept.
std::string Open(const std::string& kind, const std::string& subject);
// The claims of `kind` still waiting for an answer, oldest first.
std::vector<Claim> Unanswered(const std::string& kind);
// An answer for claim `id` came (paid or refused): it is not sent again.
void Answered(const std::string& id);
// True the first time claim `id` is paid, and remembers it: a later answer pays nothing.
bool FirstPayment(const std::string& id);

}  // namespace claim_ledger
