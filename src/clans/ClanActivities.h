#pragma once
// The clan activities' operations: the clan tournament, clan duels, the clan market and shop, and
// clan aid. One component per operation (the request registry holds one of each, a chat aid row
// its own GetClanAid); Request keeps each call's callbacks (a call made before the earlier one is
// answered waits for it) and posts with the clan request table's time-out and attempts. A refusal's text
// is the registry's status text, an answer without a body "Error", a transport failure the
// localised "msg_check_internet".
#include <functional>
#include <string>
#include <vector>

#include "backend/messages/ClanAidMessages.h"
#include "backend/messages/ClanMarketMessages.h"
#include "backend/messages/ClanPvPMessages.h"
#include "backend/messages/ClanTourMessages.h"
#include "clans/ClanOperations.h"
#include "backend/ClanRecords.h"

namespace Clan {

// An operation that hands its answer's value to `result` and every failure to `resultString`
// (the duel lists, the market counts, the aid lists).
template <class Req, class Resp, class... Values>
class ValueOperation : public QueuedRequest<Req, Resp> {
public:
    using Result = std::function<void(Values...)>;

protected:
    void Answer(const Resp* data) override {
        if (!data) return Text("Error");
        if (data->status != 0) return Text(StatusText(data->status));
        Deliver(*data);
    }
    void Failed(const std::string& error) override {
        this->LogFailure(error);
        Text(error);
    }
    // Queued like every clan operation: each call's answer reaches its own callbacks.
    void Send(const Req& sent, Result onResult, TextResult onText) {
        this->Enqueue([this, call = sent, value = std::move(onResult), words = std::move(onText)]() mutable {
            result = std::move(value);
            resultString = std::move(words);
            this->PostRequest(call);
        });
    }
    // The caller's own request as it is, or its first page of `limit` entries.
    void SendMine(Result onResult, TextResult onText) { Send(Mine<Req>(), std::move(onResult), std::move(onText)); }
    void SendFirstPage(int limit, Result onResult, TextResult onText) {
        Req sent = Mine<Req>();
        sent.skip = 0;
        sent.limit = limit;
        Send(sent, std::move(onResult), std::move(onText));
    }
    virtual void Deliver(const Resp& data) = 0;
    void Text(const std::string& text) {
        if (resultString) resultString(text);
    }
    Result result;
    TextResult resultString;
};

// A yes/no operation whose transport failure gives the text first, then result(false).
template <class Req, class Resp>
class TextFirstOperation : public ClanOperation<Req, Resp> {
protected:
    void Failed(const std::string& error) override {
        this->LogFailure(error);
        if (this->resultString) this->resultString(error);
        if (this->result) this->result(false);
    }
};

// --- the clan tournament ---

// The configuration last received (empty until then); a failure keeps the one held.
class ReadClanTourConfig : public ClanRequestBehaviour<ReadClanTourConfigRequest, ReadClanTourConfigResponse> {
public:
    void Request();
    void Process(const ReadClanTourConfigResponse* data) override;
    ReadClanTourConfigResponse config;
};

// The key of the match that starts; a failure keeps the previous key.
class BeginClanTour : public ClanRequestBehaviour<BeginMatchClanTourRequest, BeginMatchClanTourResponse> {
public:
    void Request();
    void Process(const BeginMatchClanTourResponse* data) override;
};

// The match's result with the key held; the answer is only logged.
class PushClanTourResult : public ClanRequestBehaviour<PushClanTourResultRequest, PushClanTourResultResponse> {
public:
    void Request(bool isWin);
    void Process(const PushClanTourResultResponse* data) override;
};

// The boards last read are kept (the tournament screen shows them; a won match raises the own
// counts in them without a new read).
class ReadTopClanTour : public ClanRequestBehaviour<ReadTopClanTourRequest, ReadTopClanTourResponse> {
public:
    void Request(TextResult stringError, std::function<void(const ReadTopClanTourResponse&)> result);
    void Process(const ReadTopClanTourResponse* data) override;
    void OnError(const std::string& error) override;
    ReadTopClanTourResponse info;

private:
    TextResult stringError;
    std::function<void(const ReadTopClanTourResponse&)> result;
};

// The last three prizes; any failure is silent.
class ReadClanTourHistory : public ClanRequestBehaviour<ReadClanTourHistoryRequest, ReadClanTourHistoryResponse> {
public:
    void Request(std::function<void(const ReadClanTourHistoryResponse&)> result);
    void Process(const ReadClanTourHistoryResponse* data) override;
    void OnError(const std::string&) override {}

private:
    std::function<void(const ReadClanTourHistoryResponse&)> result;
};

// --- clan duels ---

class SendClanPvP : public TextFirstOperation<SendClanPvPRequest, SendClanPvPResponse> {
public:
    void Request(int32_t opID, Flag result, TextResult resultString);
};
using ClanPvPReqList = std::vector<ClanPvPReq>;
class FetchReceivedClanPvP : public ValueOperation<FetchReceivedClanPvPRequest, FetchReceivedClanPvPResponse, const ClanPvPReqList&> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const FetchReceivedClanPvPResponse& data) override;
};
class FetchSentClanPvP : public ValueOperation<FetchSentClanPvPRequest, FetchSentClanPvPResponse, const ClanPvPReqList&> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const FetchSentClanPvPResponse& data) override;
};
class CancelSentClanPvP : public TextFirstOperation<CancelSentClanPvPRequest, CancelSentClanPvPResponse> {
public:
    void Request(const std::string& reqId, Flag result, TextResult resultString);
};
// `type` true accepts, false rejects.
class ApproveClanPvP : public TextFirstOperation<ApproveClanPvPRequest, ApproveClanPvPResponse> {
public:
    void Request(bool type, const std::string& reqId, Flag result, TextResult resultString);
};
// The turns left into the run state (after result(true)); failures reach only resultString.
class ReadClanPvPInfor : public ValueOperation<ReadClanPvPInfoRequest, ReadClanPvPInfoResponse, bool> {
public:
    void Request(const std::string& matchId, Result result, TextResult resultString);

protected:
    void Deliver(const ReadClanPvPInfoResponse& data) override;
};
class BeginClanPvP : public ClanRequestBehaviour<BeginClanPvPMatchRequest, BeginClanPvPMatchResponse> {
public:
    void Request(const std::string& matchId);
};
class StoreClanPvPHistory : public ClanRequestBehaviour<StoreClanPvPHistoryRequest, StoreClanPvPHistoryResponse> {
public:
    void Request(const ClanPvPHistory& data);
};
using ClanPvPHistoryList = std::vector<ClanPvPHistory>;
class ReadClanPvPHistory : public ValueOperation<ReadClanPvPHistoryRequest, ReadClanPvPHistoryResponse, const ClanPvPHistoryList&> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const ReadClanPvPHistoryResponse& data) override;
};

// --- the clan market and shop ---

class GetInforMarket : public ValueOperation<GetClanMarketInfoRequest, GetClanMarketInfoResponse, int> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const GetClanMarketInfoResponse& data) override;
};
class ResetClanMarket : public ValueOperation<RerollClanMarketRequest, RerollClanMarketResponse, int> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const RerollClanMarketResponse& data) override;
};
class BuyClanGold : public ValueOperation<BuyGoldClanMarketRequest, BuyGoldClanMarketResponse, int> {
public:
    void Request(int amount, Result result, TextResult resultString);

protected:
    void Deliver(const BuyGoldClanMarketResponse& data) override;
};
// Spends the member's clan gold; the run state's copy is lowered after the server's success.
class ConsumeClanGold : public TextFirstOperation<ConsumeClanGoldRequest, ConsumeClanGoldResponse> {
public:
    void Request(int price, Flag result, TextResult resultString);
    int comsumeMyClanGold = 0;

protected:
    void Succeeded(const ConsumeClanGoldResponse&) override;
};

// --- clan aid ---

// The server's aid record in the game's own form.
::ClanAid ToClanAid(const Clan::ClanAid& wire);
using ClanAidList = std::vector<::ClanAid>;

class AskClanAid : public ValueOperation<AskClanAidRequest, AskClanAidResponse, const ::ClanAid&, int64_t> {
public:
    using DelegateAskClanAid = Result;
    void Request(ClanAidType typeAid, Result result, TextResult resultString);

protected:
    void Deliver(const AskClanAidResponse& data) override;
};
class FetchSentClanAid : public ValueOperation<FetchSentClanAidRequest, FetchSentClanAidResponse, const ClanAidList&> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const FetchSentClanAidResponse& data) override;
};
class FetchClanAid : public ValueOperation<FetchClanAidRequest, FetchClanAidResponse, const ClanAidList&> {
public:
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const FetchClanAidResponse& data) override;
};
class AcceptClanAid : public ValueOperation<AcceptClanAidRequest, AcceptClanAidResponse, int> {
public:
    void Request(const std::string& aidId, Result result, TextResult resultString);

protected:
    void Deliver(const AcceptClanAidResponse& data) override;
};
// Only a success reaches the caller.
class ClaimClanAid : public ClanRequestBehaviour<ClaimClanAidRequest, ClaimClanAidResponse> {
public:
    void Request(const std::string& aidId, std::function<void(ClanAidType)> result);
    void Process(const ClaimClanAidResponse* data) override;

private:
    std::function<void(ClanAidType)> result;
};
class DelClanAid : public TextFirstOperation<DeleteClanAidRequest, DeleteClanAidResponse> {
public:
    void Request(const std::string& aidId, Flag result, TextResult resultString);
};
class GetClanAidInfo : public ValueOperation<ReadClanAidInfoRequest, ReadClanAidInfoResponse, int64_t, int64_t> {
public:
    using ClanAidInfo = Result;
    void Request(Result result, TextResult resultString);

protected:
    void Deliver(const ReadClanAidInfoResponse& data) override;
};
// A record as the server has it now; a record it no longer has reads as given.
class GetClanAid : public ClanRequestBehaviour<GetClanAidRequest, GetClanAidResponse> {
public:
    void Request(const std::string& idAid, std::function<void(const ::ClanAid&)> result);
    void Process(const GetClanAidResponse* data) override;

private:
    std::function<void(const ::ClanAid&)> result;
};

}  // namespace Clan
