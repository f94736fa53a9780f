#pragma once
// The clan endpoint's operations as the screens call them: one component per operation (the
// request registry holds one of each), whose Request posts with the time-out and attempts the
// clan request table gives its code (5 seconds, one attempt). Each call keeps its own callbacks
// and amounts: a call made while an earlier one of the same component waits for its answer is
// queued and sent once that answer has been handed on, so every answer reaches the call it
// belongs to. The common outcome: no answer body gives
// result(false) then resultString("Error"); status 0 runs the operation's success effects then
// result(true); another status gives result(false) and the status's text; a transport failure
// result(false) and the localised "msg_check_internet". Operations that depart from it say so.
// Gold and crystals move only on the server's success, by the amounts the server recorded.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "clans/ClanRequestBehaviour.h"
#include "backend/messages/JoinFeeAnswer.h"

namespace Clan {

using Flag = std::function<void(bool)>;
using TextResult = std::function<void(const std::string&)>;

// The text a refusal shows (the registry's status table).
std::string StatusText(int32_t status);

// One call of the component at a time. `Enqueue(install)` runs `install` (which puts the call's
// callbacks and amounts in the component's fields and posts) at once when no call waits for its
// answer, else once the calls before it have been answered. An answer goes to Answer, a transport
// failure to Failed; the next call is sent after either has run.
template <class Req, class Resp>
class QueuedRequest : public ClanRequestBehaviour<Req, Resp> {
public:
    void Process(const Resp* data) final {
        Answer(data);
        Next();
    }
    void OnError(const std::string& error) final {
        Failed(error);
        Next();
    }
    // Calls sent or waiting (for tests and the screens' own guards).
    size_t CallsPending() const { return waiting_.size() + (busy_ ? 1 : 0); }

protected:
    virtual void Answer(const Resp*) {}
    virtual void Failed(const std::string& error) { LogFailure(error); }
    void LogFailure(const std::string& error) { RequestBehaviour<Req, Resp>::OnError(error); }
    void Enqueue(std::function<void()> install) {
        waiting_.push_back(std::move(install));
        if (!busy_) Next(false);
    }

private:
    void Next(bool answered = true) {
        if (answered) busy_ = false;
        if (busy_ || waiting_.empty()) return;
        std::function<void()> install = std::move(waiting_.front());
        waiting_.pop_front();
        busy_ = true;
        install();
    }
    std::deque<std::function<void()>> waiting_;
    bool busy_ = false;
};

template <class Req, class Resp>
class ClanOperation : public QueuedRequest<Req, Resp> {
protected:
    void Answer(const Resp* data) override {
        if (!data) return Fail("Error");
        if (data->status != 0) return Refused(data->status);
        Succeeded(*data);
        if (result) result(true);
    }
    void Failed(const std::string& error) override {
        this->LogFailure(error);
        Fail(error);
    }
    // `more` puts the call's own further fields in place when the call is sent.
    void Send(Req sent, Flag onResult, TextResult onText, std::function<void()> more = nullptr) {
        this->Enqueue([this, call = std::move(sent), flag = std::move(onResult), words = std::move(onText),
                       fields = std::move(more)]() mutable {
            result = std::move(flag);
            resultString = std::move(words);
            if (fields) fields();
            this->PostRequest(std::move(call));
        });
    }
    virtual void Succeeded(const Resp&) {}
    virtual void Refused(int32_t status) { Fail(StatusText(status)); }
    void Fail(const std::string& text) {
        if (result) result(false);
        if (resultString) resultString(text);
    }

    Flag result;
    TextResult resultString;
};

// The caller's own id, as every request names it.
Nullable<std::string> OwnId();
// A request of the caller's: its code set, `userId` the own id.
template <class Req>
Req Mine() {
    Req sent;
    sent.userId = OwnId();
    return sent;
}

// An operation whose request names only the caller.
template <class Req, class Resp>
class CallerOperation : public ClanOperation<Req, Resp> {
public:
    void Request(Flag onResult, TextResult onText) { this->Send(Mine<Req>(), std::move(onResult), std::move(onText)); }
};

// An operation on one mail of the caller's.
template <class Req>
class MailOperation : public ClanOperation<Req, ClanBaseResponse> {
public:
    void Request(const std::string& ibId, Flag onResult, TextResult onText) {
        Req sent = Mine<Req>();
        sent.ibId = ibId;
        this->Send(sent, std::move(onResult), std::move(onText));
    }
};

class CreatClan : public ClanOperation<CreateClanRequest, CreateClanResponse> {
public:
    // The creation costs 100000 gold and 10 crystals, 20 with a VIP picture.
    void Request(const ClanInfo& clan, Flag result, TextResult resultString);
    int crystalCreat = 0;

protected:
    void Succeeded(const CreateClanResponse&) override;
};

class EditClan : public ClanOperation<EditClanRequest, EditClanResponse> {
public:
    void Request(const ClanInfo& clan, Flag result, TextResult resultString);
};

// The fee taken on success is the one the server recorded with the request (its answer's), not
// the one the list showed; `feeJoin` is what the caller expected.
//
// The request is kept on the device, with the fee it shows, from before it is sent until the
// fee is settled: an answer lost on the way may leave a request the server recorded (and whose
// fee a withdrawal gives back) with nothing taken. Such a request is settled by what the server
// says of it later (see the join_fees functions below); the player hears there is no answer yet
// rather than a refusal.
class AskJoinClan : public ClanOperation<AskJoinClanRequest, JoinFeeResponse> {
public:
    void Request(int feeJoin, int32_t clanID, Flag result, TextResult resultString);
    int feeJoin = 0;
    int feePaid = 0;  // the fee the last accepted request took
    // True while the callbacks of a request that had no answer run (it stays kept).
    bool noAnswer = false;

protected:
    void Failed(const std::string& error) override;
    void Succeeded(const JoinFeeResponse& data) override;
    void Refused(int32_t status) override;

private:
    std::string claimId;  // the kept request this call settles
    std::string earlier;  // a kept request to the same clan from before this call, if any
};

// Join requests kept on the device whose fee is not settled yet.
namespace join_fees {
// The kept request to `clanId` whose answer never came, if any (its claim id, else empty).
std::string Unsettled(int32_t clanId);
// The membership the server reads: a kept request to that clan took the player in, so its fee
// is taken once; every other kept request was cleared by the server with nothing taken.
void SettleMembership(int32_t clanId);
// The player's sent requests as the server lists them: a kept request listed as waiting has its
// fee (the one the server recorded) taken once. Returns the ids of the listed requests refused
// whose fee this device never took: withdrawing them gives nothing back.
std::vector<std::string> SettleSent(const std::vector<JoinClanReq>& sent);
// A kept request the server has withdrawn: dropped, nothing taken or given back.
void Withdrawn(int32_t clanId);
// Withdraws the listed requests the clans turned down (or the server closed when another clan
// took the player in), each once however often it is asked: the fee each took here comes back as
// the server confirms (`untaken`, from SettleSent: those whose fee this device never took give
// nothing back). `done(total)` hears the fees given back once every withdrawal asked now has
// been answered (not at all when none was asked).
void WithdrawRefused(const std::vector<JoinClanReq>& sent, const std::vector<std::string>& untaken,
                     std::function<void(int total)> done);
// The membership read found the player in a clan: when it is newly so (`admitted`), the requests
// the server closed are read and withdrawn so that their fees come back; a read or withdrawal
// whose answer never came goes again at the next membership read.
void SettleAfterMembership(bool admitted);
}  // namespace join_fees

class FetchJoinClan : public ClanOperation<FetchJoinClanRequest, FetchJoinClanResponse> {
public:
    using DelegateReqJoinClan = std::function<void(const std::vector<JoinClanReq>&)>;
    void Request(Flag result, TextResult resultString, DelegateReqJoinClan resultJoinCLanReqs);

protected:
    void Succeeded(const FetchJoinClanResponse& data) override;
    DelegateReqJoinClan list;
};

class ApproveJoinClan : public ClanOperation<ApproveJoinClanRequest, ApproveJoinClanResponse> {
public:
    void Request(const std::string& reqID, bool decide, Flag result, TextResult resultString);

protected:
    // A transport failure gives result(false) alone.
    void Failed(const std::string& error) override;
};

class LeaveClan : public CallerOperation<LeaveClanRequest, LeaveClanResponse> {
    void Succeeded(const LeaveClanResponse&) override;
};

class KichMember : public ClanOperation<KickMemberRequest, KickMemberResponse> {
public:
    void Request(const std::string& kichUserId, Flag result, TextResult resultString);
};

class RelinquishLeader : public ClanOperation<RelinquishLeaderRequest, RelinquishLeaderResponse> {
public:
    void Request(const std::string& idUserCommission, Flag result, TextResult resultString);
};

class DeleteClan : public CallerOperation<DeleteClanRequest, DeleteClanResponse> {};

class ExpandClan : public CallerOperation<ExpandClanSizeRequest, ExpandClanSizeResponse> {};

using DelegateResultClan = std::function<void(const std::vector<ClanInfo>&)>;

class SearchClan : public ClanOperation<SearchClanRequest, SearchClanResponse> {
public:
    void Request(const std::string& name, Flag result, TextResult resultString, DelegateResultClan resultClan);

protected:
    void Answer(const SearchClanResponse* data) override;

private:
    DelegateResultClan clans;
};

class FetchRandomClan : public ClanOperation<FetchRandomClanRequest, FetchRandomClanResponse> {
public:
    void Request(int gold, int level, Flag result, TextResult resultString, DelegateResultClan resultClan);

protected:
    void Succeeded(const FetchRandomClanResponse& data) override;
    DelegateResultClan clans;
};

// The clans ranked first; the request's clan id stays 0 and the answer's rank is not handed on.
class ReadTopClan : public ClanOperation<ReadTopClanRequest, ReadTopClanResponse> {
public:
    void Request(Flag result, TextResult resultString, DelegateResultClan resultClan);

protected:
    void Succeeded(const ReadTopClanResponse& data) override;
    DelegateResultClan clans;
};

// The members of a clan by rank (`idClan` 0: the player's own clan) and the caller's rank text.
class ReadTopMember : public ClanOperation<ReadTopMemberRequest, ReadTopMemberResponse> {
public:
    using DelegateResultMember = std::function<void(const std::vector<MemberInfo>&, const std::string&)>;
    void Request(Flag result, TextResult resultString, DelegateResultMember resultMemberInfor, int32_t idClan);

protected:
    void Succeeded(const ReadTopMemberResponse& data) override;
    DelegateResultMember members;
};

// A clan's monthly award history: the records are not handed on; a refusal's text is the
// status's name and an empty reply gives result(false) alone.
class ReadHistoryTopClan : public ClanOperation<ReadHistoryTopClanRequest, ReadHistoryTopClanResponse> {
public:
    void Request(int32_t clanID, Flag result, TextResult resultString);

protected:
    void Answer(const ReadHistoryTopClanResponse* data) override;
};

class ReadHistoryTopMember : public ClanOperation<ReadHistoryTopMemberRequest, ReadHistoryTopMemberResponse> {
public:
    using MemberRewardHistoryDelegate = std::function<void(const std::vector<MemberRewardHistory>&)>;
    void Request(Flag result, TextResult resultString, MemberRewardHistoryDelegate resultList);

protected:
    void Succeeded(const ReadHistoryTopMemberResponse& data) override;
    MemberRewardHistoryDelegate list;
};

// The caller's own join requests still waiting.
class FethSentJoinClan : public ClanOperation<FetchSentJoinClanRequest, FetchSentJoinClanResponse> {
public:
    using DelegateResultFethSentJoinClan = std::function<void(const std::vector<JoinClanReq>&)>;
    void Request(Flag result, TextResult resultString, DelegateResultFethSentJoinClan resultFethSentJoinClan);

protected:
    void Succeeded(const FetchSentJoinClanResponse& data) override;
    DelegateResultFethSentJoinClan list;
};

// An operation answering through a flag only: every failure is result(false).
template <class Req, class Resp>
class FlagOperation : public QueuedRequest<Req, Resp> {
protected:
    void Answer(const Resp* data) override {
        if (result) result(data && data->status == 0);
    }
    void Failed(const std::string& error) override {
        this->LogFailure(error);
        if (result) result(false);
    }
    void Send(const Req& sent, Flag onResult) {
        this->Enqueue([this, call = sent, flag = std::move(onResult)]() mutable {
            result = std::move(flag);
            this->PostRequest(call);
        });
    }
    Flag result;
};

// Withdraws a join request. On the server's confirmation the fee it recorded with the request
// comes back to the player (`RefundJoinClan`) and `result(true, fee)` follows; a refusal or a
// server out of reach gives `result(false, 0)` and no gold.
//
// A withdrawal whose fee comes back is a claim the server records: it is kept on the device
// before it is sent, and until an answer comes it goes again (the next tap, listing or
// membership read), the server answering the withdrawal it recorded; its fee comes back once.
class CancelSentJoinClan : public QueuedRequest<CancelSentJoinClanRequest, JoinFeeResponse> {
public:
    using Refunded = std::function<void(bool, int)>;
    // `feeTaken` false: the request's fee was never taken on this device, so its withdrawal
    // gives nothing back (the callback hears 0).
    void Request(const std::string& reqId, Refunded result, bool feeTaken = true);
    // True while the callback of a withdrawal that had no answer runs (it stays kept).
    bool noAnswer = false;

protected:
    void Answer(const JoinFeeResponse* data) override;
    void Failed(const std::string& error) override;

private:
    Refunded result;
    bool giveBack = true;
    std::string claimId;  // the kept withdrawal this call settles (empty: nothing to give back)
    bool earlier = false;  // it was sent before and no answer came
};

// The day's sign-in: 1 may sign in, 0 signed in already (or any failure), 2 the month's sign-in
// period is over.
class CheckAttendClan : public ClanRequestBehaviour<CheckAttendClanRequest, CheckAttendClanResponse> {
public:
    void Request(std::function<void(int)> result);
    void Process(const CheckAttendClanResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(int)> result;
};

class AttendClan : public FlagOperation<AttendClanRequest, AttendClanResponse> {
public:
    void Request(Flag result);
};

// Requests whose outcome is only logged: the status's name after `label`; an empty reply or a
// transport failure leaves no trace.
template <class Req>
class LoggedOperation : public ClanRequestBehaviour<Req, ClanBaseResponse> {
public:
    void Process(const ClanBaseResponse* data) override;
    void OnError(const std::string&) override {}

protected:
    virtual const char* Label() const = 0;
};

// Moves the membership of the old account to the one the player signed in with.
class TranferAcount : public LoggedOperation<TransferClanAccountRequest> {
public:
    void Request(const std::string& notFacebookID, const std::string& facebookId, const std::string& facebookName);

protected:
    const char* Label() const override { return "transfer Account "; }
};

// The daily clan benefit of a VIP player.
class VipDailyBenefit : public LoggedOperation<VipDailyBenefitRequest> {
public:
    void Request(const std::string& userId, int vipLevel);

protected:
    const char* Label() const override { return "VipDailyBenefit "; }
};

// The player's own clan: status 101 (no clan) is a success that empties the clan records.
class ReadClanInfor : public CallerOperation<ReadClanInfoRequest, ReadClanInfoResponse> {
public:
    void Answer(const ReadClanInfoResponse* data) override;
    // The clan's chat channel id: the decimal id right-padded with "Y" to 10 characters.
    static std::string ConvertClanId(int32_t clanId);
};

// Any clan, whole: success only with a status 0 answer holding both the clan and its members.
class ReadFullClanInfor : public ClanRequestBehaviour<ReadFullClanInfoRequest, ReadFullClanInfoResponse> {
public:
    using DelegateReadFullClan = std::function<void(const ReadFullClanInfoResponse&)>;
    void Request(const std::string& userId, int32_t clanId, DelegateReadFullClan result, Flag errorResult);
    void Process(const ReadFullClanInfoResponse* data) override;
    void OnError(const std::string& error) override;

private:
    DelegateReadFullClan result;
    Flag errorResult;
};

// The day's donations: status 106 (the month is past its 27th day) answers false without a text.
class CheckDonateClan : public CallerOperation<CheckDonateClanRequest, CheckDonateClanResponse> {
protected:
    void Answer(const CheckDonateClanResponse* data) override;
};

class DonateClan : public ClanOperation<DonateClanRequest, DonateClanResponse> {
public:
    // `gold`: the gold donated, a crystal already counted as 20000.
    void Request(int gold, Flag result, TextResult resultString);

protected:
    void Succeeded(const DonateClanResponse& data) override;
};

class CheckContributeClanPoint : public ClanRequestBehaviour<CheckContributeClanPointRequest, CheckContributeClanPointResponse> {
public:
    void Request(Flag result, std::function<void(const std::vector<int32_t>&)> resultRemain);
    void Process(const CheckContributeClanPointResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Flag result;
    std::function<void(const std::vector<int32_t>&)> remain;
};

class ContributeClanPoint : public ClanOperation<ContributeClanPointRequest, ContributeClanPointResponse> {
public:
    void Request(ClanPointSupply supply, int point, Flag result, TextResult resultString);
    int pointDaily = 0;
    int pointAchivement = 0;

protected:
    void Succeeded(const ContributeClanPointResponse&) override;
};

// Queued: the ladder's reward follows the answer to the check its claim sent, never another's.
class CheckClaimAccumClanAward : public QueuedRequest<CheckClaimAccumClanAwardRequest, CheckClaimAccumClanAwardResponse> {
public:
    // The tiers claimed, or -1 on any failure.
    void Request(std::function<void(int)> resultInt);

protected:
    void Answer(const CheckClaimAccumClanAwardResponse* data) override;
    void Failed(const std::string& error) override;

private:
    std::function<void(int)> resultInt;
};

// The claim of ladder tier `tier` is kept on the device from before it is sent until the
// server's count of tiers claimed covers it (paid once) or shows it was never recorded (dropped):
// an answer lost on the way may leave a tier the server recorded and nothing paid.
class ClaimAccumClanAward : public ClanOperation<ClaimAccumClanAwardRequest, ClaimAccumClanAwardResponse> {
public:
    void Request(int tier, Flag result, TextResult resultString);
    // True while the callbacks of a claim that had no answer run (it stays kept).
    bool noAnswer = false;
    // The kept claim the call being answered made.
    std::string claimId;

protected:
    void Failed(const std::string& error) override;
    void Refused(int32_t status) override;
};

// Ladder claims kept on the device whose tier is not settled yet.
namespace ladder_claims {
bool AnyKept();
// `claimed`, the server's count of tiers claimed: every kept claim of a tier it covers is paid
// (the tiers to pay, each once however often this is heard), every other one was never
// recorded and is dropped.
std::vector<int> Settle(int claimed);
// A kept claim the server answered as recorded: true the first time only (pay it then).
bool FirstPayment(const std::string& claimId);
}  // namespace ladder_claims

// --- the clan boss ---

// The boss, the free fights left and the own score into the run state.
// The whole record stays here (the fight's push names its boss); the run state keeps the hit points.
class ReadConfigBoss : public CallerOperation<ReadClanBossConfigRequest, ReadClanBossConfigResponse> {
public:
    // The boss last read or changed.
    static void Keep(const ClanBossInfo& boss);
    ClanBossInfo boss;

protected:
    void Failed(const std::string& error) override;
    void Succeeded(const ReadClanBossConfigResponse& data) override;
};

// Joins a fight before it starts. A free fight does not wait for the answer; a paid one is paid
// only on `joined`, and `refused` has the text of a refusal or a failure.
class JoinClanBoss : public ClanRequestBehaviour<JoinClanBossRequest, JoinClanBossResponse> {
public:
    void Request(std::function<void()> joined = nullptr, TextResult refused = nullptr);
    void Process(const JoinClanBossResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void()> joined;
    TextResult refused;
};

// A fight's damage per boss part; the answer's status is only logged.
class DameClanBosss : public ClanRequestBehaviour<DamageClanBossRequest, DamageClanBossResponse> {
public:
    void Request(const std::vector<int64_t>& damage);
    void Process(const DamageClanBossResponse* data) override;
};

// The members fighting the boss now; every failure is resultFalse(false).
class ReadUserActive : public ClanRequestBehaviour<ReadClanBossUserActiveRequest, ReadClanBossUserActiveResponse> {
public:
    void Request(std::function<void(const std::vector<TopClanBossRecord>&)> result, Flag resultFalse);
    void Process(const ReadClanBossUserActiveResponse* data) override;
    void OnError(const std::string& error) override;

private:
    std::function<void(const std::vector<TopClanBossRecord>&)> result;
    Flag resultFalse;
};

class ReadTopClanBoss : public ClanRequestBehaviour<ReadTopClanBossRequest, ReadTopClanBossResponse> {
public:
    using TopClanBoss = std::function<void(const std::vector<TopClanBossRecord>&)>;
    void Request(TopClanBoss records, TextResult resultString);
    void Process(const ReadTopClanBossResponse* data) override;
    void OnError(const std::string& error) override;

private:
    TopClanBoss records;
    TextResult resultString;
};

// The leader's opening hour, in UTC+7; the changed boss replaces the one kept.
class ModifyClanBoss : public ClanOperation<ModifyClanBossRequest, ModifyClanBossResponse> {
public:
    void Request(int hour, Flag result, TextResult resultString);

protected:
    void Succeeded(const ModifyClanBossResponse& data) override;
};

// --- mail ---

using DelegateSendInbox = std::function<void(const std::vector<Inbox>&)>;

class SendInbox : public ClanOperation<SendInboxRequest, SendInboxResponse> {
public:
    void Request(const Inbox& data, Flag result, TextResult resultString);
};

// The three fetches ask for the first 50 mails.
template <class Req>
class FetchInbox : public QueuedRequest<Req, FetchInboxResponse> {
public:
    void Request(DelegateSendInbox result, TextResult resultString) {
        this->Enqueue([this, shown = std::move(result), failed = std::move(resultString)]() mutable {
            list = std::move(shown);
            text = std::move(failed);
            Req sent;
            sent.userId = OwnId();
            sent.skip = 0;
            sent.limit = 50;
            this->PostRequest(sent);
        });
    }

protected:
    void Answer(const FetchInboxResponse* data) override {
        if (!data) {
            if (text) text("Error");
        } else if (data->status != 0) {
            if (text) text(StatusText(data->status));
        } else if (list) {
            list(data->records.value_or(std::vector<Inbox>{}));
        }
    }
    void Failed(const std::string& error) override {
        this->LogFailure(error);
        if (text) text(error);
    }

private:
    DelegateSendInbox list;
    TextResult text;
};
class FetchReceivedInbox : public FetchInbox<FetchReceivedInboxRequest> {};
class FetchGlobalInbox : public FetchInbox<FetchGlobalInboxRequest> {};
class FetchSentInbox : public FetchInbox<FetchSentInboxRequest> {};

class ReadInbox : public MailOperation<ReadInboxRequest> {};

class DeleteInbox : public MailOperation<DeleteInboxRequest> {};

// Claims a system mail's items once; the server says whether they are still to be had.
// What the server said to the claim being answered: its status, or kNoAnswer when no answer
// came (the claim may still have been recorded).
class ClaimInbox : public MailOperation<ClaimInboxRequest> {
public:
    static constexpr int32_t kNoAnswer = -1000;
    int32_t heard = kNoAnswer;

protected:
    void Answer(const ClanBaseResponse* data) override {
        heard = data ? data->status : kNoAnswer;
        MailOperation::Answer(data);
    }
    void Failed(const std::string& error) override {
        heard = kNoAnswer;
        MailOperation::Failed(error);
    }
};

// Every failure is ignored: the badge keeps what it showed.
class CountUnreadInbox : public ClanRequestBehaviour<CountUnreadInboxRequest, CountUnreadInboxResponse> {
public:
    using DelegateSendInbox = std::function<void(int normalIB, int systemIB)>;
    void Request(DelegateSendInbox result);
    void Process(const CountUnreadInboxResponse* data) override;
    void OnError(const std::string&) override {}

private:
    DelegateSendInbox result;
};

}  // namespace Clan
