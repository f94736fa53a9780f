/*
 * Sends the clan requests for tournaments, duels, market and aid, and hands the answers to
 * callbacks or stores them in GAMESTATE. Simple requests implement Process, which gets a response
 * that may be null and checks its status itself. Those sent through Send, SendMine or
 * SendFirstPage implement Deliver or Succeeded, which get a response by reference. Some calls
 * depend on earlier ones: the tournament result carries the key stored when the match began, and
 * the duel history uses the current match in GAMESTATE.
 */
#include "clans/ClanActivities.h"

#include "backend/messages/ClanStatus.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"

namespace Clan {

namespace {

// Falls back to the bare number when the status has no name, so the log line still tells which one
// came.
std::string StatusLabel(int32_t status) {
    const std::string_view name = ClanSttName(status);
    return name.empty() ? std::to_string(status) : std::string(name);
}

int32_t OwnClanId() { return GAMESTATE::clanInfo.clanId; }

}  // namespace

// --- the clan tournament ---

void ReadClanTourConfig::Request() { PostRequest(ReadClanTourConfigRequest{}); }

void ReadClanTourConfig::Process(const ReadClanTourConfigResponse* data) {
    // A missing or failed answer leaves both copies of the configuration as they were.
    if (data && data->status == 0) config = GAMESTATE::clanTourConfig = *data;
}

void BeginClanTour::Request() { PostRequest(Mine<BeginMatchClanTourRequest>()); }

void BeginClanTour::Process(const BeginMatchClanTourResponse* data) {
    if (!data || data->status != 0) return;
    engine::Log::Info("BeginClanTour key " + std::to_string(data->key));
    // PushClanTourResult sends this key back with the result, so the begin must have been answered
    // before the result is pushed.
    GAMESTATE::keyGamePlay = data->key;
}

void PushClanTourResult::Request(bool isWin) {
    engine::Log::Info(std::string("PushClanTourResult ") + (isWin ? "win" : "lose"));
    PushClanTourResultRequest sent = Mine<PushClanTourResultRequest>();
    sent.win = isWin;
    sent.key = GAMESTATE::keyGamePlay;
    PostRequest(sent);
}

void PushClanTourResult::Process(const PushClanTourResultResponse* data) {
    // The answer is just logged. The caller is not told whether the result was accepted.
    if (data) engine::Log::Info("PushClanTourResult " + StatusLabel(data->status));
}

void ReadTopClanTour::Request(TextResult onError, std::function<void(const ReadTopClanTourResponse&)> onResult) {
    // Both callbacks are kept as members because Process and OnError need them when the answer
    // arrives.
    stringError = std::move(onError);
    result = std::move(onResult);
    ReadTopClanTourRequest sent = Mine<ReadTopClanTourRequest>();
    sent.clanId = OwnClanId();
    PostRequestKeeping(sent, stringError, result);
}

// No response gives the text "Error", a non-zero status gives its own text, and status 0 gives the
// ranking. One of the two callbacks is chosen in each case, and either may be empty.
void ReadTopClanTour::Process(const ReadTopClanTourResponse* data) {
    if (!data) {
        if (stringError) stringError("Error");
    } else if (data->status != 0) {
        if (stringError) stringError(StatusText(data->status));
    } else {
        // Stored before the callback runs, so the callback can already read the new ranking from
        // GAMESTATE.
        info = GAMESTATE::clanTourInfo = *data;
        if (result) result(*data);
    }
}

void ReadTopClanTour::OnError(const std::string& error) {
    // The base class handles the error first, then the caller gets the text.
    ClanRequestBehaviour::OnError(error);
    if (stringError) stringError(error);
}

void ReadClanTourHistory::Request(std::function<void(const ReadClanTourHistoryResponse&)> onResult) {
    result = std::move(onResult);
    ReadClanTourHistoryRequest sent = Mine<ReadClanTourHistoryRequest>();
    sent.clanId = OwnClanId();
    // Asks for the first three records.
    sent.skip = 0;
    sent.limit = 3;
    PostRequestKeeping(sent, result);
}

void ReadClanTourHistory::Process(const ReadClanTourHistoryResponse* data) {
    if (!data) return;
    if (data->status != 0) {
        // A failure ends in the log: result is not called, so a caller that shows a waiting state
        // gets no signal to end it.
        engine::Log::Info("ReadClanTourHistory " + StatusText(data->status));
        return;
    }
    if (result) result(*data);
}

// --- clan duels ---

void SendClanPvP::Request(int32_t opID, Flag onResult, TextResult onText) {
    SendClanPvPRequest sent = Mine<SendClanPvPRequest>();
    sent.opClanId = opID;
    Send(sent, std::move(onResult), std::move(onText));
}

// Asks for a first page of 10. FetchSentClanPvP does the same for the duels this clan sent.
void FetchReceivedClanPvP::Request(Result onResult, TextResult onText) { SendFirstPage(10, std::move(onResult), std::move(onText)); }
void FetchReceivedClanPvP::Deliver(const FetchReceivedClanPvPResponse& data) {
    if (result) result(data.records);
}

void FetchSentClanPvP::Request(Result onResult, TextResult onText) { SendFirstPage(10, std::move(onResult), std::move(onText)); }
void FetchSentClanPvP::Deliver(const FetchSentClanPvPResponse& data) {
    if (result) result(data.records);
}

void CancelSentClanPvP::Request(const std::string& reqId, Flag onResult, TextResult onText) {
    CancelSentClanPvPRequest sent = Mine<CancelSentClanPvPRequest>();
    sent.reqId = reqId;
    Send(sent, std::move(onResult), std::move(onText));
}

void ApproveClanPvP::Request(bool type, const std::string& reqId, Flag onResult, TextResult onText) {
    ApproveClanPvPRequest sent = Mine<ApproveClanPvPRequest>();
    sent.reqId = reqId;
    // True accepts the duel request named by reqId, false turns it down.
    sent.accept = type;
    Send(sent, std::move(onResult), std::move(onText));
}

void ReadClanPvPInfor::Request(const std::string& /*matchId: the server knows the clan's match*/, Result onResult,
                               TextResult onText) {
    SendMine(std::move(onResult), std::move(onText));
}
void ReadClanPvPInfor::Deliver(const ReadClanPvPInfoResponse& data) {
    if (result) result(true);
    GAMESTATE::turnPlayClanPvP = data.remain;
}

void BeginClanPvP::Request(const std::string& matchId) {
    BeginClanPvPMatchRequest sent = Mine<BeginClanPvPMatchRequest>();
    sent.matchId = matchId;
    // Posted without callbacks, so the caller gets no answer through this call.
    PostRequest(sent);
}

void StoreClanPvPHistory::Request(const ClanPvPHistory& data) {
    StoreClanPvPHistoryRequest sent;
    sent.data = data;
    PostRequest(sent);
}

void ReadClanPvPHistory::Request(Result onResult, TextResult onText) {
    ReadClanPvPHistoryRequest sent;
    sent.clanId = OwnClanId();
    // Without a current match the id is sent as null rather than as an empty string.
    sent.matchId = GAMESTATE::clanPvPMatch ? GAMESTATE::clanPvPMatch->matchId : Nullable<std::string>{};
    sent.skip = 0;
    sent.limit = 10;
    Send(sent, std::move(onResult), std::move(onText));
}
void ReadClanPvPHistory::Deliver(const ReadClanPvPHistoryResponse& data) {
    if (result) result(data.records);
}

// --- the clan market and shop ---

void GetInforMarket::Request(Result onResult, TextResult onText) { SendMine(std::move(onResult), std::move(onText)); }
void GetInforMarket::Deliver(const GetClanMarketInfoResponse& data) {
    if (result) result(data.rerollRemain);
}

void ResetClanMarket::Request(Result onResult, TextResult onText) { SendMine(std::move(onResult), std::move(onText)); }
void ResetClanMarket::Deliver(const RerollClanMarketResponse& data) {
    if (result) result(data.rerollRemain);
}

void BuyClanGold::Request(int amount, Result onResult, TextResult onText) {
    BuyGoldClanMarketRequest sent = Mine<BuyGoldClanMarketRequest>();
    sent.amount = amount;
    Send(sent, std::move(onResult), std::move(onText));
}
void BuyClanGold::Deliver(const BuyGoldClanMarketResponse& data) {
    // Passes on the amount from the answer, which need not equal the amount asked for.
    if (result) result(data.successAmount);
}

void ConsumeClanGold::Request(int price, Flag onResult, TextResult onText) {
    // Remembered before sending, because Succeeded works from this member and not from the
    // response.
    comsumeMyClanGold = price;
    ConsumeClanGoldRequest sent = Mine<ConsumeClanGoldRequest>();
    sent.price = price;
    Send(sent, std::move(onResult), std::move(onText));
}
// Takes the remembered price off the local balance, so 500 gold and a price of 120 leave 380
// without reading the member's data again.
void ConsumeClanGold::Succeeded(const ConsumeClanGoldResponse&) { GAMESTATE::memberInfo.gold -= comsumeMyClanGold; }

// --- clan aid ---

::ClanAid ToClanAid(const Clan::ClanAid& wire) {
    ::ClanAid aid;
    // Nullable strings from the wire become empty strings here, so code that uses the converted
    // aid has no null case to handle.
    aid.aidId = wire.aidId.value_or("");
    aid.clanId = wire.clanId;
    aid.userId = wire.userId.value_or("");
    aid.name = wire.name.value_or("");
    // Just 1 to kClanAidTypes are cast to the enum. A value such as 0 or kClanAidTypes + 1 becomes
    // None instead of an enum value the rest of the code does not know.
    aid.aidType = wire.aidType >= 1 && wire.aidType <= kClanAidTypes ? static_cast<ClanAidType>(wire.aidType) : ClanAidType::None;
    aid.time = wire.time;
    aid.approved = wire.approved;
    aid.aidedUserId = wire.aidedUserId.value_or("");
    aid.aidedName = wire.aidedName.value_or("");
    aid.aidedTime = wire.aidedTime;
    return aid;
}

namespace {
// A null record list becomes an empty list, so callers can loop over the result without a test.
// The order of the records is kept.
ClanAidList ToList(const Nullable<std::vector<Clan::ClanAid>>& records) {
    ClanAidList list;
    if (records) {
        for (const Clan::ClanAid& r : *records) list.push_back(ToClanAid(r));
    }
    return list;
}
}  // namespace

void AskClanAid::Request(ClanAidType typeAid, Result onResult, TextResult onText) {
    AskClanAidRequest sent = Mine<AskClanAidRequest>();
    // The clan id comes from the stored preferences here, with 0 when none is stored, while the
    // tournament calls take it from GAMESTATE.
    sent.clanId = engine::Prefs::GetInt(stored_keys::ID_CLAN, 0);
    sent.name = GAMESTATE::name;
    sent.aidType = static_cast<int32_t>(typeAid);
    Send(sent, std::move(onResult), std::move(onText));
}
void AskClanAid::Deliver(const AskClanAidResponse& data) {
    // If the answer carries no aid, a default one is passed so that the caller still receives the
    // delay. Integer division drops part seconds: 90500 ms becomes 90, and 999 ms becomes 0.
    if (result) result(ToClanAid(data.data.value_or(Clan::ClanAid{})), data.delayAskMs / 1000);
}

void FetchSentClanAid::Request(Result onResult, TextResult onText) { SendFirstPage(20, std::move(onResult), std::move(onText)); }
void FetchSentClanAid::Deliver(const FetchSentClanAidResponse& data) {
    if (result) result(ToList(data.records));
}

void FetchClanAid::Request(Result onResult, TextResult onText) {
    // Asks by clan id, up to 50 records from the start, where FetchSentClanAid asks for a page of
    // 20.
    FetchClanAidRequest sent;
    sent.clanId = engine::Prefs::GetInt(stored_keys::ID_CLAN, 0);
    sent.skip = 0;
    sent.limit = 50;
    Send(sent, std::move(onResult), std::move(onText));
}
void FetchClanAid::Deliver(const FetchClanAidResponse& data) {
    if (result) result(ToList(data.records));
}

void AcceptClanAid::Request(const std::string& aidId, Result onResult, TextResult onText) {
    AcceptClanAidRequest sent = Mine<AcceptClanAidRequest>();
    sent.aidId = aidId;
    sent.name = GAMESTATE::name;
    Send(sent, std::move(onResult), std::move(onText));
}
void AcceptClanAid::Deliver(const AcceptClanAidResponse& data) {
    if (result) result(data.point);
}

void ClaimClanAid::Request(const std::string& aidId, std::function<void(ClanAidType)> onResult) {
    result = std::move(onResult);
    ClaimClanAidRequest sent = Mine<ClaimClanAidRequest>();
    sent.aidId = aidId;
    PostRequestKeeping(sent, result);
}
void ClaimClanAid::Process(const ClaimClanAidResponse* data) {
    // A failed claim does not reach the callback, so the caller must not count on being called.
    if (!data || data->status != 0 || !result) return;
    // An unknown type is dropped here, unlike in ToClanAid, so the callback never receives None.
    if (data->aidType < 1 || data->aidType > kClanAidTypes) return;
    result(static_cast<ClanAidType>(data->aidType));
}

void DelClanAid::Request(const std::string& aidId, Flag onResult, TextResult onText) {
    DeleteClanAidRequest sent = Mine<DeleteClanAidRequest>();
    sent.aidId = aidId;
    Send(sent, std::move(onResult), std::move(onText));
}

void GetClanAidInfo::Request(Result onResult, TextResult onText) { SendMine(std::move(onResult), std::move(onText)); }
void GetClanAidInfo::Deliver(const ReadClanAidInfoResponse& data) {
    // Passes the ask delay first and the accept delay second, both cut to whole seconds.
    if (result) result(data.delayAskMs / 1000, data.delayAcceptMs / 1000);
}

void GetClanAid::Request(const std::string& idAid, std::function<void(const ::ClanAid&)> onResult) {
    result = std::move(onResult);
    GetClanAidRequest sent;
    sent.aidId = idAid;
    PostRequestKeeping(sent, result);
}
void GetClanAid::Process(const GetClanAidResponse* data) {
    if (!data || !result) return;
    if (data->data) {
        // An aid that comes with a non-zero status is not passed on, and the callback is not
        // called.
        if (data->status == 0) result(ToClanAid(*data->data));
        return;
    }
    // The server no longer has it: it was given and claimed, so there is nothing to give.
    ::ClanAid given;
    // Just this flag is set. The other fields keep their defaults, so the caller cannot tell from
    // this record which aid was asked for.
    given.approved = true;
    result(given);
}

}  // namespace Clan
