/*
 * Carries out the player's clan actions, from creating, joining and donating to the clan boss and
 * inbox, and applies the answers to GAMESTATE, the currencies, quest progress and stored prefs. A
 * Request method fills a message and hands it over with its callbacks; the reply then arrives in
 * Process, Answer, Succeeded or Refused, and a lost one in OnError or Failed. Join fees, their
 * refunds and ladder tiers also go through claim_ledger: a claim is opened before the message
 * goes, marked Answered once its outcome is known, and FirstPayment keeps it from being paid
 * twice. Reading the player's own clan settles joins whose answers were lost, so the order of
 * steps there matters.
 */
#include "clans/ClanOperations.h"

#include "chat/ChatHandler.h"

#include <algorithm>

#include "backend/ClaimLedger.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/messages/ClanStatus.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

namespace Clan {

namespace {
// Gold taken when the server confirms a new clan. It is not part of the request, so the amount
// charged on the device is decided here.
constexpr int kCreateGold = 100000;

// Gives the status its name, or its number as text when ClanSttName has no name for it, so a log
// line or message is never left blank by an unknown status.
std::string StatusName(int32_t status) {
    const std::string_view name = ClanSttName(status);
    return name.empty() ? std::to_string(status) : std::string(name);
}
}  // namespace

std::string StatusText(int32_t status) { return PeyroRequestBehaviour::ConvertClanSttToString(status); }

Nullable<std::string> OwnId() { return GAMESTATE::user_id; }

void CreatClan::Request(const ClanInfo& clan, Flag onResult, TextResult onText) {
    // Only avatarVip equal to 1 costs 20 crystals; any other value costs 10. The price is worked
    // out from the clan being sent and stored in crystalCreat, so Succeeded charges for that
    // avatar without needing the request again.
    const int crystals = clan.avatarVip == 1 ? 20 : 10;
    CreateClanRequest sent = Mine<CreateClanRequest>();
    sent.name = GAMESTATE::name;
    sent.clan = clan;
    Send(sent, std::move(onResult), std::move(onText), [this, crystals] { crystalCreat = crystals; });
}

// The crystal price is copied to a local before the callback runs, so whatever the callback does
// to this object cannot change what is charged. The callback is cleared after its call so that
// nothing later can report the same success again.
void CreatClan::Succeeded(const CreateClanResponse&) {
    AnalysticManager::Instance()->CreateClan();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 38);
    // The gold and crystals go once the callback has run (the screen reloads on it).
    const int crystals = crystalCreat;
    if (result) result(true);
    result = nullptr;
    GoldInapp::UpdateGold(-kCreateGold, SpendGold::CreateClan);
    GoldInapp::UpdateCrystal(-crystals, SpendCrystal::CreateClan);
}

void LeaveClan::Succeeded(const LeaveClanResponse&) { AnalysticManager::Instance()->LeaveClan(); }

void EditClan::Request(const ClanInfo& clan, Flag onResult, TextResult onText) {
    engine::Log::Info("kkkkk Edit Clan" + std::to_string(clan.joinFee));
    EditClanRequest sent = Mine<EditClanRequest>();
    sent.name = GAMESTATE::name;
    sent.clan = clan;
    Send(sent, std::move(onResult), std::move(onText));
}

// --- join requests kept on the device ---

namespace join_fees {
namespace {

// Ledger kind of a join request that was sent and whose outcome is not known yet. Its subject is
// the text built by Subject.
constexpr char kJoinClaim[] = "join";
// A withdrawal whose fee comes back, named by its request's id.
constexpr char kRefundClaim[] = "refund";
// A listing of the sent requests owed after the player was taken into a clan.
constexpr char kClosedClaim[] = "closed";

// A join claim read back from the ledger. The id is the ledger's claim id, not the server's
// request id, which is why kept requests are matched to the server's listing by clan.
struct Kept {
    std::string id;
    int32_t clanId = 0;
    int fee = 0;
};

// "<clan>f<fee>": what a kept request names, in the ledger's letters and digits.
std::string Subject(int32_t clanId, int fee) {
    // A negative clan or fee gives an empty subject, since a minus sign would not fit the ledger's
    // letters and digits. Clan 42 with a fee of 500 gives "42f500".
    if (clanId < 0 || fee < 0) return {};
    return std::to_string(clanId) + "f" + std::to_string(fee);
}

// Turns the open join claims back into clan and fee. For "42f500" the separator is at index 2, so
// the text before it gives clan 42 and the text from index 3 gives fee 500.
std::vector<Kept> AllKept() {
    std::vector<Kept> out;
    for (const claim_ledger::Claim& c : claim_ledger::Unanswered(kJoinClaim)) {
        const size_t f = c.subject.find('f');
        // Subjects without a separator, or with nothing before or after it, are skipped here so
        // that the number parsing below always gets some text on both sides.
        if (f == std::string::npos || f == 0 || f + 1 >= c.subject.size()) continue;
        try {
            out.push_back({c.id, static_cast<int32_t>(std::stol(c.subject.substr(0, f))), std::stoi(c.subject.substr(f + 1))});
        } catch (const std::exception&) {
            // std::stol and std::stoi throw on text that is not a number or is out of range. Such
            // a claim can never be settled, so it is closed instead of being met again on every
            // pass.
            engine::Log::Error("an unreadable kept join request is dropped: " + c.subject);
            claim_ledger::Answered(c.id);
        }
    }
    return out;
}

// The kept request's fee, once however often the server is heard to have recorded it.
void Take(const std::string& id, int fee) {
    // The claim is closed even when the fee is zero. FirstPayment is asked only for a positive
    // fee, and its answer decides whether gold moves, so a second call with the same id costs
    // nothing.
    claim_ledger::Answered(id);
    if (fee > 0 && claim_ledger::FirstPayment(id)) GoldInapp::UpdateGold(-fee, SpendGold::JoinClan);
}

}  // namespace

// Returns the claim id of a join request to this clan that still lacks an outcome, or an empty
// string. AskJoinClan reuses that id so that a repeated attempt is the same claim and cannot
// charge a second fee.
std::string Unsettled(int32_t clanId) {
    for (const Kept& k : AllKept()) {
        if (k.clanId == clanId) return k.id;
    }
    return {};
}

// Called with the clan the server says the player belongs to. Membership proves that a kept
// request to that clan was accepted, so its fee is due at the amount stored in the claim. Clan 0
// means no clan and settles nothing.
void SettleMembership(int32_t clanId) {
    if (clanId == 0) return;
    for (const Kept& k : AllKept()) {
        // A kept request to another clan stays kept: the server closed it when this clan took the
        // player in, and its listing says whether it got there (withdrawn then with nothing given
        // back, its fee never taken here).
        if (k.clanId != clanId) continue;
        engine::Log::Info("Clan: the request whose answer was lost took the player in; its fee is taken");
        Take(k.id, k.fee);
    }
}

// Compares the server's listing of sent requests with the claims kept here. A pending match proves
// the request arrived, so the fee the server recorded is taken. A closed match was never paid for
// on this device, so its request id is returned and WithdrawRefused can withdraw it without a
// refund.
std::vector<std::string> SettleSent(const std::vector<JoinClanReq>& sent) {
    std::vector<std::string> untaken;
    // Read once before the loops, because Take closes claims while the listing is still being
    // walked.
    const std::vector<Kept> kept = AllKept();
    for (const JoinClanReq& r : sent) {
        for (const Kept& k : kept) {
            if (k.clanId != r.clanId) continue;
            if (r.status == JoinClanReqStatus::PENDING) {
                Take(k.id, std::max(0, r.fee));
            } else {
                // Refused before its fee was ever taken here: dropped once the server withdraws it.
                untaken.push_back(r.reqId.value_or(""));
            }
        }
    }
    return untaken;
}

// Closes the kept join claims for a clan without touching gold. It is for requests that ended
// before their fee was taken, where taking or returning anything would be wrong.
void Withdrawn(int32_t clanId) {
    for (const Kept& k : AllKept()) {
        if (k.clanId == clanId) claim_ledger::Answered(k.id);
    }
}

namespace {
// Withdrawals asked and not answered yet in this run: one at a time per request.
std::vector<std::string>& Withdrawing() {
    // Shared by WithdrawRefused and SettleAfterMembership, so neither asks for a withdrawal the
    // other still has under way. An id is added just before its request and removed in the
    // callback, and an id left behind would block that withdrawal for the rest of the run.
    static std::vector<std::string> asked;
    return asked;
}
}  // namespace

// Withdraws every listed request that is no longer pending and adds up the fees given back. Ids in
// untaken are withdrawn with no refund. The done callback runs when the last of these withdrawals
// reports, so it is not called when none was started.
void WithdrawRefused(const std::vector<JoinClanReq>& sent, const std::vector<std::string>& untaken,
                     std::function<void(int total)> done) {
    auto& cancel = PeyroRequestBehaviour::mCancelSentJoin;
    if (!cancel) return;
    // Shared by the callbacks, which outlive this function; the shared_ptr keeps the counters
    // alive until the last one has run. With two withdrawals under way that return 300 and 200,
    // left falls from 2 to 0 and done receives 500.
    struct Refunds {
        int left = 0;
        int total = 0;
        std::function<void(int)> done;
    };
    auto refunds = std::make_shared<Refunds>();
    refunds->done = std::move(done);
    for (const JoinClanReq& r : sent) {
        const std::string reqId = r.reqId.value_or("");
        // A pending request may still be accepted, so it is left alone, and one without an id
        // cannot be named to the server.
        if (r.status == JoinClanReqStatus::PENDING || reqId.empty()) continue;
        if (std::find(Withdrawing().begin(), Withdrawing().end(), reqId) != Withdrawing().end()) continue;
        Withdrawing().push_back(reqId);
        ++refunds->left;
        // A fee never taken here (its request's answer was lost) is not given back.
        const bool taken = std::find(untaken.begin(), untaken.end(), reqId) == untaken.end();
        // Copied because the callback can run after the caller's list, which r refers to, is gone.
        const int32_t clanId = r.clanId;
        cancel->Request(
            reqId,
            [reqId, refunds, taken, clanId](bool ok, int fee) {
                std::erase(Withdrawing(), reqId);
                // The kept join claim is closed only once the server confirms the withdrawal.
                // After a failure it stays, so a later listing finds the same request again.
                if (ok && !taken) Withdrawn(clanId);
                refunds->total += fee;
                if (--refunds->left == 0 && refunds->done) refunds->done(refunds->total);
            },
            taken);
    }
}

// Finishes what joining a clan leaves open: resends withdrawals that had no answer, then reads the
// sent requests and withdraws the closed ones. With admitted false it still does any work owed
// from before, so it can be called on each clan read.
void SettleAfterMembership(bool admitted) {
    // The marker of a listing owed: kept until a listing has been read and settled.
    if (admitted) claim_ledger::Open(kClosedClaim, "admitted");
    // Withdrawals whose answer never came go again, as themselves.
    if (auto& cancel = PeyroRequestBehaviour::mCancelSentJoin) {
        for (const claim_ledger::Claim& c : claim_ledger::Unanswered(kRefundClaim)) {
            // One already under way will report by itself; sending it again would put the same
            // request to the server twice.
            if (std::find(Withdrawing().begin(), Withdrawing().end(), c.subject) != Withdrawing().end()) continue;
            Withdrawing().push_back(c.subject);
            const std::string reqId = c.subject;
            cancel->Request(reqId, [reqId](bool, int) { std::erase(Withdrawing(), reqId); });
        }
    }
    const std::vector<claim_ledger::Claim> owed = claim_ledger::Unanswered(kClosedClaim);
    auto& list = PeyroRequestBehaviour::mFethSentJoinClan;
    // Without an open marker no listing is owed, so an ordinary clan read does not fetch the sent
    // requests.
    if (owed.empty() || !list) return;
    const std::string marker = owed.front().id;
    list->Request(
        [marker](bool ok) {
            // Only a successful listing closes the marker. A failed one leaves it open, and the
            // next call asks again.
            if (ok) claim_ledger::Answered(marker);
        },
        [](const std::string&) {},
        [](const std::vector<JoinClanReq>& sent) { WithdrawRefused(sent, SettleSent(sent), nullptr); });
}

}  // namespace join_fees

// The shown fee and the claim are set in the step passed to Send. The claim has to exist before
// the message leaves: if the answer is lost, it is the only record on the device that a fee may be
// due.
void AskJoinClan::Request(int fee, int32_t clanID, Flag onResult, TextResult onText) {
    AskJoinClanRequest sent = Mine<AskJoinClanRequest>();
    sent.name = GAMESTATE::name;
    sent.cp = ItemManager::combatPower;
    sent.clanId = clanID;
    Send(sent, std::move(onResult), std::move(onText), [this, fee, clanID] {
        feeJoin = fee;
        // Kept before it goes; a request to this clan kept from a lost answer goes again as itself.
        earlier = join_fees::Unsettled(clanID);
        claimId = earlier.empty() ? claim_ledger::Open(join_fees::kJoinClaim, join_fees::Subject(clanID, std::max(0, fee))) : earlier;
    });
}

// The fee recorded with the request is the one the withdrawal gives back, so it is the one taken.
void AskJoinClan::Succeeded(const JoinFeeResponse& data) {
    // The server's figure wins over the one shown. If 500 was shown and 300 was recorded, 300 is
    // taken and the difference is logged; a negative figure counts as 0.
    const int fee = std::max(0, data.fee);
    if (fee != feeJoin) engine::Log::Info("Clan: join fee " + std::to_string(fee) + " recorded, " + std::to_string(feeJoin) + " shown");
    // Set before the callback runs, so the callback can already read the fee that was really
    // charged.
    feePaid = fee;
    if (result) result(true);
    result = nullptr;
    // The claim is closed first, and FirstPayment then decides whether gold moves. If the same
    // request was already settled through a listing or a membership read, the fee is not taken
    // again.
    claim_ledger::Answered(claimId);
    if (claim_ledger::FirstPayment(claimId)) GoldInapp::UpdateGold(-fee, SpendGold::JoinClan);
}

// Asked again after a lost answer: the server holding the earlier request (or having taken the
// player in by it) is that request's answer, not a refusal; the fee it kept is taken once. Any
// other refusal leaves an earlier request to what the server later lists, and drops a new one.
void AskJoinClan::Refused(int32_t status) {
    if (!earlier.empty() && status == static_cast<int32_t>(ClanStt::REQUEST_HAD_SENT_RECENTLY)) {
        for (const claim_ledger::Claim& c : claim_ledger::Unanswered(join_fees::kJoinClaim)) {
            if (c.id != earlier) continue;
            // The answer to a repeat carries no fee here, so it is read from the claim: in
            // "42f500" the text after the separator gives 500. A subject without a separator
            // counts as 0, which closes the claim and takes no gold.
            const size_t f = c.subject.find('f');
            join_fees::Take(earlier, f == std::string::npos ? 0 : std::atoi(c.subject.c_str() + f + 1));
        }
        if (result) result(true);
        return;
    }
    // The claim is left open on purpose, because SettleMembership looks for it to take the fee
    // once the player's clan is known.
    if (!earlier.empty() && status == static_cast<int32_t>(ClanStt::USER_HAD_JOINED_CLAN)) {
        // The membership read the caller makes next takes the fee.
        if (result) result(true);
        return;
    }
    // An empty earlier means this attempt opened the claim itself, and the refusal shows that
    // nothing was recorded for it. A reused claim stays open, since the refusal concerns the
    // repeat and not the first request.
    if (earlier.empty()) claim_ledger::Answered(claimId);
    ClanOperation::Refused(status);
}

// No answer: the request may stand on the server, so it stays kept and the player is told the
// answer has not come yet.
void AskJoinClan::Failed(const std::string& error) {
    LogFailure(error);
    // Raised only while the two callbacks run, so they can tell a missing answer from a refusal.
    // It depends on a claim being kept, because without one there is nothing to settle later.
    noAnswer = !claimId.empty();
    if (resultString) resultString(error);
    if (result) result(false);
    noAnswer = false;
}

void FetchJoinClan::Request(Flag onResult, TextResult onText, DelegateReqJoinClan resultJoinCLanReqs) {
    FetchJoinClanRequest sent = Mine<FetchJoinClanRequest>();
    sent.limit = 50;
    Send(sent, std::move(onResult), std::move(onText), [this, l = std::move(resultJoinCLanReqs)] { list = l; });
}

void FetchJoinClan::Succeeded(const FetchJoinClanResponse& data) {
    // A reply without records is passed on as an empty list, so the receiver is still told that
    // there is nothing to show. The other list readers here do the same.
    if (list) list(data.records.value_or(std::vector<JoinClanReq>{}));
}

void ApproveJoinClan::Request(const std::string& reqID, bool decide, Flag onResult, TextResult onText) {
    ApproveJoinClanRequest sent = Mine<ApproveJoinClanRequest>();
    sent.reqId = reqID;
    sent.accept = decide;
    Send(sent, std::move(onResult), std::move(onText));
}

// Reports the failure through the flag alone; the error text goes to the log and not to the text
// callback.
void ApproveJoinClan::Failed(const std::string& error) {
    LogFailure(error);
    if (result) result(false);
}

void KichMember::Request(const std::string& kichUserId, Flag onResult, TextResult onText) {
    KickMemberRequest sent = Mine<KickMemberRequest>();
    sent.kickUserId = kichUserId;
    Send(sent, std::move(onResult), std::move(onText));
}

void RelinquishLeader::Request(const std::string& idUserCommission, Flag onResult, TextResult onText) {
    RelinquishLeaderRequest sent = Mine<RelinquishLeaderRequest>();
    sent.successorUserId = idUserCommission;
    Send(sent, std::move(onResult), std::move(onText));
}

void SearchClan::Request(const std::string& name, Flag onResult, TextResult onText, DelegateResultClan resultClan) {
    SearchClanRequest sent;
    sent.clanName = name;
    sent.skip = 0;
    sent.limit = 10;
    Send(sent, std::move(onResult), std::move(onText), [this, c = std::move(resultClan)] { clans = c; });
}

// The list follows the flag here.
void SearchClan::Answer(const SearchClanResponse* data) {
    // Failures take the common path in ClanOperation. Only a good answer is handled here, because
    // the flag has to be reported before the list is delivered.
    if (!data || data->status != 0) return ClanOperation::Answer(data);
    const std::vector<ClanInfo> found = data->clans.value_or(std::vector<ClanInfo>{});
    if (result) result(true);
    engine::Log::Info("Conut list Req" + std::to_string(found.size()));
    if (clans) clans(found);
}

void FetchRandomClan::Request(int gold, int level, Flag onResult, TextResult onText, DelegateResultClan resultClan) {
    FetchRandomClanRequest sent = Mine<FetchRandomClanRequest>();
    sent.level = level;
    sent.gold = gold;
    sent.size = 10;
    Send(sent, std::move(onResult), std::move(onText), [this, c = std::move(resultClan)] { clans = c; });
}

void FetchRandomClan::Succeeded(const FetchRandomClanResponse& data) {
    if (clans) clans(data.clans.value_or(std::vector<ClanInfo>{}));
}

void ReadTopClan::Request(Flag onResult, TextResult onText, DelegateResultClan resultClan) {
    Send(ReadTopClanRequest{}, std::move(onResult), std::move(onText), [this, c = std::move(resultClan)] { clans = c; });
}

void ReadTopClan::Succeeded(const ReadTopClanResponse& data) {
    if (clans) clans(data.clans.value_or(std::vector<ClanInfo>{}));
}

void ReadTopMember::Request(Flag onResult, TextResult onText, DelegateResultMember resultMemberInfor, int32_t idClan) {
    ReadTopMemberRequest sent = Mine<ReadTopMemberRequest>();
    sent.clanId = idClan;
    Send(sent, std::move(onResult), std::move(onText), [this, m = std::move(resultMemberInfor)] { members = m; });
}

void ReadTopMember::Succeeded(const ReadTopMemberResponse& data) {
    if (members) members(data.members.value_or(std::vector<MemberInfo>{}), data.rank.value_or(""));
}

void ReadHistoryTopClan::Request(int32_t clanID, Flag onResult, TextResult onText) {
    ReadHistoryTopClanRequest sent;
    sent.clanId = clanID;
    sent.size = 20;
    Send(sent, std::move(onResult), std::move(onText));
}

void ReadHistoryTopClan::Answer(const ReadHistoryTopClanResponse* data) {
    if (!data) {
        if (result) result(false);
        return;
    }
    // Here the flag comes before the text, and the text is the bare status name or number from
    // StatusName, not the wording StatusText gives.
    if (data->status != 0) {
        if (result) result(false);
        if (resultString) resultString(StatusName(data->status));
        return;
    }
    if (result) result(true);
}

void ReadHistoryTopMember::Request(Flag onResult, TextResult onText, MemberRewardHistoryDelegate resultList) {
    ReadHistoryTopMemberRequest sent = Mine<ReadHistoryTopMemberRequest>();
    sent.size = 20;
    Send(sent, std::move(onResult), std::move(onText), [this, l = std::move(resultList)] { list = l; });
}

void ReadHistoryTopMember::Succeeded(const ReadHistoryTopMemberResponse& data) {
    if (list) list(data.records.value_or(std::vector<MemberRewardHistory>{}));
}

// Besides its use by callers, this listing is what SettleAfterMembership settles kept joins from.
// It asks for 10 records.
void FethSentJoinClan::Request(Flag onResult, TextResult onText, DelegateResultFethSentJoinClan resultFethSentJoinClan) {
    FetchSentJoinClanRequest sent = Mine<FetchSentJoinClanRequest>();
    sent.limit = 10;
    Send(sent, std::move(onResult), std::move(onText), [this, l = std::move(resultFethSentJoinClan)] { list = l; });
}

void FethSentJoinClan::Succeeded(const FetchSentJoinClanResponse& data) {
    if (list) list(data.records.value_or(std::vector<JoinClanReq>{}));
}

// The feeTaken argument says whether this device ever paid the join fee. If not, no refund claim
// is opened and Answer reports a refund of 0 even when the withdrawal succeeds.
void CancelSentJoinClan::Request(const std::string& id, Refunded onResult, bool feeTaken) {
    CancelSentJoinClanRequest sent = Mine<CancelSentJoinClanRequest>();
    sent.reqId = id;
    Enqueue([this, call = sent, refunded = std::move(onResult), feeTaken, id]() mutable {
        result = std::move(refunded);
        giveBack = feeTaken;
        // Kept before it goes: an answer lost on the way must not lose the fee.
        earlier = false;
        // Looked up before Open adds a claim for the same id, which would otherwise be found here
        // and make every withdrawal look like a repeat.
        for (const claim_ledger::Claim& c : claim_ledger::Unanswered(join_fees::kRefundClaim)) earlier = earlier || c.subject == id;
        claimId = feeTaken ? claim_ledger::Open(join_fees::kRefundClaim, id) : std::string();
        PostRequest(call);
    });
}

// The fee the server recorded with the request, once, as the server confirms the withdrawal:
// now, or as done before when this device's earlier withdrawal of it had no answer; nothing for a
// request whose fee was never taken, nor for one withdrawn and answered before.
void CancelSentJoinClan::Answer(const JoinFeeResponse* data) {
    if (!data) {
        if (result) result(false, 0);
        return;
    }
    // Any answer closes the claim, a refusal included; only a lost answer leaves it open to be
    // sent again.
    if (!claimId.empty()) claim_ledger::Answered(claimId);
    // DONE_BEFORE counts as success only when an earlier withdrawal from this device went
    // unanswered, since that one must have been the one that worked. Otherwise the request was
    // withdrawn and answered before, and no refund is due.
    const bool settles = data->status == 0 || (earlier && data->status == static_cast<int32_t>(ClanStt::DONE_BEFORE));
    if (!settles) {
        if (result) result(false, 0);
        return;
    }
    // Paid once per kept withdrawal, however many of its answers arrive.
    const int fee = giveBack && !claimId.empty() && claim_ledger::FirstPayment(claimId) ? std::max(0, data->fee) : 0;
    if (fee > 0) GoldInapp::UpdateGold(fee, CollectGold::RefundJoinClan);
    if (result) result(true, fee);
}

// No answer: the withdrawal may stand on the server, so it stays kept.
void CancelSentJoinClan::Failed(const std::string& error) {
    LogFailure(error);
    noAnswer = true;
    if (result) result(false, 0);
    noAnswer = false;
}

void CheckAttendClan::Request(std::function<void(int)> onResult) {
    result = std::move(onResult);
    PostRequestKeeping(Mine<CheckAttendClanRequest>(), result);
}

void CheckAttendClan::Process(const CheckAttendClanResponse* data) {
    // The callback receives 1 when attendance is still open, 0 when none remains or the check
    // failed, and 2 when the server says the date is outside the allowed days. A remain of 3
    // therefore becomes 1.
    int answer = 0;
    if (data) {
        engine::Log::Info("StatusClan " + StatusName(data->status));
        if (data->status == 0) answer = data->remain >= 1 ? 1 : 0;
        if (data->status == static_cast<int32_t>(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH)) answer = 2;
    }
    if (result) result(answer);
}

void CheckAttendClan::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    if (result) result(0);
}

void AttendClan::Request(Flag onResult) { Send(Mine<AttendClanRequest>(), std::move(onResult)); }

// Base for requests whose answer changes nothing on the device: the status is logged and no caller
// is told.
template <class Req>
void LoggedOperation<Req>::Process(const ClanBaseResponse* data) {
    if (data) engine::Log::Info(Label() + StatusName(data->status));
}
// The template body lives in this source file, so each request type used with it must be
// instantiated here. A new one without its own line would fail at link time.
template class LoggedOperation<TransferClanAccountRequest>;
template class LoggedOperation<VipDailyBenefitRequest>;

void TranferAcount::Request(const std::string& notFacebookID, const std::string& facebookId, const std::string& facebookName) {
    TransferClanAccountRequest sent;
    sent.fromId = notFacebookID;
    sent.toId = facebookId;
    sent.toName = facebookName;
    PostRequest(sent);
}

void VipDailyBenefit::Request(const std::string& userId, int vipLevel) {
    VipDailyBenefitRequest sent;
    sent.userId = userId;
    sent.vip = vipLevel;
    PostRequest(sent);
}

// Makes the device agree with the server about membership. Being in no clan is a valid answer, so
// it clears the old clan and reports true; other bad statuses go to ClanOperation and leave the
// stored clan untouched.
void ReadClanInfor::Answer(const ReadClanInfoResponse* data) {
    if (data && data->status == static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN)) {
        engine::Log::Info("2321321 Not Join Clan");
        GAMESTATE::clanInfo = ClanInfo{};
        GAMESTATE::memberInfo = MemberInfo{};
        // The server's word on membership holds on the device: a player kicked or gone while
        // away keeps nothing of the old clan, so the chat no longer joins its channel, the clan
        // tab takes no message and the clan's lead and match are not the player's any more.
        GAMESTATE::idLeader.clear();
        GAMESTATE::nameLeader.clear();
        GAMESTATE::rankClan.clear();
        GAMESTATE::clanPvPMatch.reset();
        for (const char* key : {stored_keys::CLAN_NAME, stored_keys::CLAN_CHANNEL_ID, stored_keys::ID_CLAN,
                                stored_keys::CLAN_AVATAR, stored_keys::CLAN_AVATAR_VIP}) {
            engine::Prefs::DeleteKey(key);
        }
        // Called after the keys are deleted, so the chat follows the cleared state and not the old
        // channel. Existing may return null, and then there is no chat to update.
        if (ChatHandler* chat = ChatHandler::Existing()) chat->FollowStoredClan();
        if (result) result(true);
        return;
    }
    if (!data || data->status != 0) return ClanOperation::Answer(data);
    engine::Log::Info("2321321 Join Clan");
    GAMESTATE::memberInfo = data->member.value_or(MemberInfo{});
    // Runs before the listing is asked for below. The join that brought the player into this clan
    // is paid and closed first, which leaves only requests to other clans to be settled from the
    // listing.
    join_fees::SettleMembership(GAMESTATE::memberInfo.clanId);
    // Newly in a clan on this device: the requests the server closed give their fees back.
    if (data->clan) join_fees::SettleAfterMembership(!engine::Prefs::HasKey(stored_keys::ID_CLAN));
    GAMESTATE::clanInfo = data->clan.value_or(ClanInfo{});
    GAMESTATE::idLeader = data->leaderUserId.value_or("");
    GAMESTATE::nameLeader = data->leaderName.value_or("");
    GAMESTATE::rankClan = data->clanRank.value_or("");
    GAMESTATE::expandCost = data->expandCost;
    GAMESTATE::clanPvPMatch = data->clanPvPMatch;
    // The prefs are written last because the missing ID_CLAN key is what marks a new membership
    // above. Writing it earlier would make every read look like an old one, and closed requests
    // would not be looked up.
    if (const auto& clan = data->clan) {
        engine::Prefs::SetString(stored_keys::CLAN_NAME, clan->name.value_or(""));
        engine::Prefs::SetString(stored_keys::CLAN_CHANNEL_ID, ConvertClanId(clan->clanId));
        engine::Prefs::SetInt(stored_keys::ID_CLAN, clan->clanId);
        engine::Prefs::SetInt(stored_keys::CLAN_AVATAR, clan->avatar);
        engine::Prefs::SetInt(stored_keys::CLAN_AVATAR_VIP, clan->avatarVip);
    }
    if (result) result(true);
}

// Fills the id up to ten characters with the letter Y, so 1234 becomes "1234YYYYYY". A ten-digit
// id, the longest a positive int32_t can have, stays as it is.
std::string ReadClanInfor::ConvertClanId(int32_t clanId) {
    std::string text = std::to_string(clanId);
    while (text.size() < 10) text += 'Y';
    return text;
}

void ReadFullClanInfor::Request(const std::string& userId, int32_t clanId, DelegateReadFullClan onResult, Flag onError) {
    result = std::move(onResult);
    errorResult = std::move(onError);
    ReadFullClanInfoRequest sent;
    sent.userId = userId;
    sent.clanId = clanId;
    PostRequestKeeping(sent, result, errorResult);
}

void ReadFullClanInfor::Process(const ReadFullClanInfoResponse* data) {
    if (data) engine::Log::Info("ReadFullClanInfor " + std::to_string(data->status));
    // Success needs both the clan and its members, because the callback gets the whole answer. If
    // either is missing, the error callback runs even though the status is 0.
    if (data && data->status == 0 && data->clan && data->members) {
        if (result) result(*data);
    } else if (errorResult) {
        errorResult(false);
    }
}

void ReadFullClanInfor::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    if (errorResult) errorResult(false);
}

void CheckDonateClan::Answer(const CheckDonateClanResponse* data) {
    if (data && data->status == static_cast<int32_t>(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH)) {
        GAMESTATE::inFirst27Day = true;
        if (result) result(false);
        return;
    }
    if (!data || data->status != 0) return ClanOperation::Answer(data);
    engine::Log::Info("remain " + std::to_string(data->remain) + " tillNext " + std::to_string(data->tillNext));
    // The flag tells whether donations remain, not whether the check worked: a good answer with
    // remain 0 still passes false. The exact count is kept in GAMESTATE.
    GAMESTATE::remainDonateClan = data->remain;
    if (result) result(data->remain != 0);
}

void DonateClan::Request(int gold, Flag onResult, TextResult onText) {
    DonateClanRequest sent = Mine<DonateClanRequest>();
    sent.gold = gold;
    Send(sent, std::move(onResult), std::move(onText));
}

// The clan in the answer replaces the stored one, so the new totals come from the server. The
// achievement points rise by a fixed 100 whatever amount was donated, and both counters are raised
// before UpdateData is called.
void DonateClan::Succeeded(const DonateClanResponse& data) {
    GAMESTATE::clanInfo = data.clan.value_or(ClanInfo{});
    AchivermentManager::getClanPoint += 100;
    AchivermentManager::donateToClan += 1;
    AchivermentManager::UpdateData();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 39);
}

void CheckContributeClanPoint::Request(Flag onResult, std::function<void(const std::vector<int32_t>&)> resultRemain) {
    result = std::move(onResult);
    remain = std::move(resultRemain);
    CheckContributeClanPointRequest sent = Mine<CheckContributeClanPointRequest>();
    PostRequestKeeping(sent, result, remain);
}

void CheckContributeClanPoint::Process(const CheckContributeClanPointResponse* data) {
    if (!data) {
        if (result) result(false);
        return;
    }
    if (data->status != 0) {
        engine::Log::Info(StatusName(data->status));
        if (result) result(false);
        return;
    }
    // The flag goes first and the remaining amounts follow, so a receiver of the list can rely on
    // success having been reported already.
    if (result) result(true);
    if (remain) remain(data->remain.value_or(std::vector<int32_t>{}));
}

void CheckContributeClanPoint::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    if (result) result(false);
}

void ContributeClanPoint::Request(ClanPointSupply supply, int point, Flag onResult, TextResult onText) {
    ContributeClanPointRequest sent = Mine<ContributeClanPointRequest>();
    sent.supply = supply;
    sent.point = point;
    // The answer is not read for the points, so the amount sent is kept here for Succeeded to add
    // to the achievements and the daily quest.
    Send(sent, std::move(onResult), std::move(onText), [this, point] {
        pointAchivement = point;
        pointDaily = point;
    });
}

void ContributeClanPoint::Succeeded(const ContributeClanPointResponse&) {
    AchivermentManager::getClanPoint += pointAchivement;
    AchivermentManager::UpdateData();
    DailyQuestManager::UpdateData(pointDaily, TypeDailyQuest::BOSS, 13);
}

void CheckClaimAccumClanAward::Request(std::function<void(int)> onResult) {
    Enqueue([this, claimed = std::move(onResult)]() mutable {
        resultInt = std::move(claimed);
        PostRequest(Mine<CheckClaimAccumClanAwardRequest>());
    });
}

void CheckClaimAccumClanAward::Answer(const CheckClaimAccumClanAwardResponse* data) {
    if (data && data->status != 0) engine::Log::Info(StatusName(data->status));
    // A result of -1 means the claimed tier could not be learned, which keeps it apart from 0.
    // ladder_claims::Settle returns early on a negative value, so kept claims survive a failed
    // check.
    if (resultInt) resultInt(data && data->status == 0 ? data->claimed : -1);
}

void CheckClaimAccumClanAward::Failed(const std::string& error) {
    LogFailure(error);
    if (resultInt) resultInt(-1);
}

namespace ladder_claims {
namespace {
constexpr char kLadderClaim[] = "ladder";
}  // namespace

bool AnyKept() { return !claim_ledger::Unanswered(kLadderClaim).empty(); }

// Settles tier claims whose answers were lost against the highest tier the server says is claimed,
// and returns the tiers still to be paid. With tiers 2 and 4 kept and claimed at 3, both claims
// are closed and only 2 is returned.
std::vector<int> Settle(int claimed) {
    std::vector<int> pay;
    if (claimed < 0) return pay;
    for (const claim_ledger::Claim& c : claim_ledger::Unanswered(kLadderClaim)) {
        const int tier = std::atoi(c.subject.c_str());
        claim_ledger::Answered(c.id);
        if (tier >= 1 && tier <= claimed && claim_ledger::FirstPayment(c.id)) pay.push_back(tier);
    }
    return pay;
}

// For a claim that did get its answer: closes it and returns true only the first time, so the
// caller can hand out the award once.
bool FirstPayment(const std::string& claimId) {
    claim_ledger::Answered(claimId);
    return claim_ledger::FirstPayment(claimId);
}
}  // namespace ladder_claims

void ClaimAccumClanAward::Request(int tier, Flag onResult, TextResult onText) {
    ClaimAccumClanAwardRequest sent = Mine<ClaimAccumClanAwardRequest>();
    sent.userPoint = GAMESTATE::memberInfo.point;
    Send(sent, std::move(onResult), std::move(onText), [this, tier] {
        // The tier is not sent to the server; it only names the claim kept on the device. A tier
        // below 1 opens no claim, and claimId stays empty.
        claimId = tier >= 1 ? claim_ledger::Open(ladder_claims::kLadderClaim, std::to_string(tier)) : std::string();
    });
}

// Refused: the server recorded nothing for this claim.
void ClaimAccumClanAward::Refused(int32_t status) {
    claim_ledger::Answered(claimId);
    ClanOperation::Refused(status);
}

// No answer: the tier may stand claimed on the server; the claim stays kept.
void ClaimAccumClanAward::Failed(const std::string& error) {
    LogFailure(error);
    // True only while the callbacks run, and only if a claim was kept, so the caller can tell an
    // outcome still unknown from a plain refusal.
    noAnswer = !claimId.empty();
    if (resultString) resultString(error);
    if (result) result(false);
    noAnswer = false;
}

void ReadConfigBoss::Failed(const std::string& error) {
    if (resultString) resultString(error);
    LogFailure(error);
}

// Stores the boss both in the shared reader and in GAMESTATE. The two must change together,
// because DameClanBosss takes the boss id from the shared reader; ModifyClanBoss comes through
// here for the same reason.
void ReadConfigBoss::Keep(const ClanBossInfo& boss) {
    if (auto& read = PeyroRequestBehaviour::mReadConfigBoss) read->boss = boss;
    GAMESTATE::clanBoss = boss;
}

void ReadConfigBoss::Succeeded(const ReadClanBossConfigResponse& data) {
    Keep(data.boss.value_or(ClanBossInfo{}));
    GAMESTATE::freeTurn = data.remainFree;
    // Without a record the player has no score yet, so a value left from an earlier boss is reset
    // to 0.
    GAMESTATE::mScore = data.record ? data.record->score : 0;
}

void JoinClanBoss::Request(std::function<void()> onJoined, TextResult onRefused) {
    joined = std::move(onJoined);
    refused = std::move(onRefused);
    JoinClanBossRequest sent = Mine<JoinClanBossRequest>();
    sent.name = GAMESTATE::name;
    sent.clanId = GAMESTATE::clanInfo.clanId;
    PostRequestKeeping(sent, joined, refused);
}

void JoinClanBoss::Process(const JoinClanBossResponse* data) {
    if (data && data->status == 0) {
        if (joined) joined();
    } else if (refused) {
        // The text callback is the only sign of failure here, so a reply without data still gets a
        // fixed text.
        refused(data ? StatusText(data->status) : "Error");
    }
}

void JoinClanBoss::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    if (refused) refused(error);
}

void DameClanBosss::Request(const std::vector<int64_t>& damage) {
    engine::Log::Info("DameClanBosss " + std::to_string(damage.size()));
    DamageClanBossRequest sent = Mine<DamageClanBossRequest>();
    sent.name = GAMESTATE::name;
    // The id comes from the boss last stored by ReadConfigBoss::Keep, so the config has to be read
    // before damage is sent. Without a shared reader the field keeps its default.
    if (auto& read = PeyroRequestBehaviour::mReadConfigBoss) sent.bossId = read->boss.bossId;
    sent.damage = damage;
    PostRequest(sent);
}

void DameClanBosss::Process(const DamageClanBossResponse* data) {
    if (data) engine::Log::Info("DameClanBosss " + StatusName(data->status));
}

void ReadUserActive::Request(std::function<void(const std::vector<TopClanBossRecord>&)> onResult, Flag onFalse) {
    result = std::move(onResult);
    resultFalse = std::move(onFalse);
    ReadClanBossUserActiveRequest sent;
    sent.clanId = GAMESTATE::clanInfo.clanId;
    PostRequestKeeping(sent, result, resultFalse);
}

void ReadUserActive::Process(const ReadClanBossUserActiveResponse* data) {
    // A missing record list counts as a failure here, unlike in ReadTopClanBoss, where it is
    // delivered as an empty list.
    if (!data || data->status != 0 || !data->records) {
        if (resultFalse) resultFalse(false);
        return;
    }
    engine::Log::Info("ReadUserActive " + std::to_string(data->records->size()));
    if (result) result(*data->records);
}

void ReadUserActive::OnError(const std::string& error) {
    if (resultFalse) resultFalse(false);
    ClanRequestBehaviour::OnError(error);
}

void ReadTopClanBoss::Request(TopClanBoss onRecords, TextResult onText) {
    records = std::move(onRecords);
    resultString = std::move(onText);
    ReadTopClanBossRequest sent = Mine<ReadTopClanBossRequest>();
    sent.clanId = GAMESTATE::clanInfo.clanId;
    PostRequestKeeping(sent, records, resultString);
}

void ReadTopClanBoss::Process(const ReadTopClanBossResponse* data) {
    if (!data) {
        if (resultString) resultString("Error");
    } else if (data->status != 0) {
        if (resultString) resultString(StatusText(data->status));
    } else if (records) {
        records(data->records.value_or(std::vector<TopClanBossRecord>{}));
    }
}

void ReadTopClanBoss::OnError(const std::string& error) {
    ClanRequestBehaviour::OnError(error);
    if (resultString) resultString(error);
}

void ModifyClanBoss::Request(int hour, Flag onResult, TextResult onText) {
    ModifyClanBossRequest sent = Mine<ModifyClanBossRequest>();
    sent.hour = hour;
    Send(sent, std::move(onResult), std::move(onText));
}

void ModifyClanBoss::Succeeded(const ModifyClanBossResponse& data) {
    // An answer without a boss leaves the stored one in place, so a successful change cannot blank
    // it.
    if (data.boss) ReadConfigBoss::Keep(*data.boss);
}

void SendInbox::Request(const Inbox& data, Flag onResult, TextResult onText) {
    SendInboxRequest sent;
    sent.data = data;
    Send(sent, std::move(onResult), std::move(onText));
}

void CountUnreadInbox::Request(DelegateSendInbox onResult) {
    result = std::move(onResult);
    CountUnreadInboxRequest sent = Mine<CountUnreadInboxRequest>();
    PostRequestKeeping(sent, result);
}

void CountUnreadInbox::Process(const CountUnreadInboxResponse* data) {
    // Refusals and empty replies are dropped silently, so a caller must not wait for this callback
    // to run.
    if (data && data->status == 0 && result) result(data->unreadInbox, data->unreadGlobal);
}

}  // namespace Clan
