#pragma once
// The registry screens take their general-API request behaviours from: when its component starts
// it adds one component of every behaviour it knows to its own host object and keeps each in a
// static field (empty until then). Behaviours of other families join the list as they are built.
// The clan operations (clans/ClanOperations.h, clans/ClanActivities.h) are held the same way, one
// component each; the clans folder adds them and makes their sends (clanCalls below).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/CheckVersionUpdate.h"
#include "backend/ClamAwardEvent.h"
#include "backend/ContentRequests.h"
#include "backend/ProfileBehaviour.h"
#include "backend/PvPBehaviours.h"
#include "backend/messages/ClanPointSupply.h"
#include "backend/messages/records/LeaderboardRecords.h"
#include "framework/Hook.h"
#include "framework/Singleton.h"
#include "framework/StaticState.h"
#include "framework/time/DateTime.h"
#include "backend/EventRequests.h"
#include "backend/WorldBossRequests.h"
#include "backend/ClanRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/LeaderboardUser.h"

// The clan operations are only named here: their wire messages are the clan code's, and an edit
// to them should not rebuild every screen that asks the registry for something else. Code that
// calls one includes clans/ClanOperations.h or clans/ClanActivities.h.
namespace Clan {
class AcceptClanAid;
class ApproveClanPvP;
class ApproveJoinClan;
class AskClanAid;
class AskJoinClan;
class AttendClan;
class BeginClanPvP;
class BeginClanTour;
class BuyClanGold;
class CancelSentClanPvP;
class CancelSentJoinClan;
class CheckAttendClan;
class CheckClaimAccumClanAward;
class CheckContributeClanPoint;
class CheckDonateClan;
class ClaimAccumClanAward;
class ClaimClanAid;
class ClaimInbox;
class ConsumeClanGold;
class ContributeClanPoint;
class CountUnreadInbox;
class CreatClan;
class DameClanBosss;
class DelClanAid;
class DeleteClan;
class DeleteInbox;
class DonateClan;
class EditClan;
class ExpandClan;
class FetchClanAid;
class FetchGlobalInbox;
class FetchJoinClan;
class FetchRandomClan;
class FetchReceivedClanPvP;
class FetchReceivedInbox;
class FetchSentClanAid;
class FetchSentClanPvP;
class FetchSentInbox;
class FethSentJoinClan;
class GetClanAidInfo;
class GetInforMarket;
class JoinClanBoss;
class KichMember;
class LeaveClan;
class ModifyClanBoss;
class PushClanTourResult;
class ReadClanInfor;
class ReadClanPvPHistory;
class ReadClanPvPInfor;
class ReadClanTourConfig;
class ReadClanTourHistory;
class ReadConfigBoss;
class ReadFullClanInfor;
class ReadHistoryTopClan;
class ReadHistoryTopMember;
class ReadInbox;
class ReadTopClan;
class ReadTopClanBoss;
class ReadTopClanTour;
class ReadTopMember;
class ReadUserActive;
class RelinquishLeader;
class ResetClanMarket;
class SearchClan;
class SendClanPvP;
class SendInbox;
class StoreClanPvPHistory;
class TranferAcount;
class VipDailyBenefit;
}  // namespace Clan

// The clan screens' side of the registry, handed down at start-up by the clans folder: adding
// their request behaviours to the host (a registry without the clan screens, as in a unit test of
// the backend alone, holds none) and the sends behind the registry's clan entry points.
struct PeyroClanCalls {
    Hook<void(engine::GameObject* host)> addBehaviours{"PeyroRequestBehaviour::clanCalls.addBehaviours"};
    Hook<void(ClanPointSupply supply, int point)> sendContribution{"PeyroRequestBehaviour::clanCalls.sendContribution"};
    Hook<void()> checkContribution{"PeyroRequestBehaviour::clanCalls.checkContribution"};
    Hook<void()> openClanHome{"PeyroRequestBehaviour::clanCalls.openClanHome"};
    Hook<void(const std::string& account, int vipLevel)> sendVipBenefit{"PeyroRequestBehaviour::clanCalls.sendVipBenefit"};
    Hook<void()> openClanBoss{"PeyroRequestBehaviour::clanCalls.openClanBoss"};
};

class PeyroRequestBehaviour : public Singleton<PeyroRequestBehaviour> {
public:
    void Start() override;
    // The walkthrough links, asked for once per registry (when the first level result opens).
    void RequestTutorial();
    // Reads the best sale and keeps it in GAMESTATE; the sale's timing is read when it is for
    // every platform or for this one.
    static void GetDataBestSale();
    // Reads the limited-time event (its phase follows); the answer is only logged.
    static void GetDataEvent();
    // The registry with its behaviours: the live one, or one made now on a host that outlives
    // scene changes (so a screen's request survives the scene it opens).
    static PeyroRequestBehaviour* Ready();
    // --- clan statuses and the clan helpers several screens share ---
    // A clan endpoint status as the player reads it; a number without its own text gets the
    // general one ("res_stt02"). Logs the status's name.
    static std::string ConvertClanSttToString(int status);
    // The localisation key of a status (the look-up above without the translation).
    static std::string_view ClanSttKey(int status);
    // The player leads their clan.
    static bool CheckLeaderClan();
    // Clan aid: whether the player can give the item, giving it away and receiving it. A VIP
    // level high enough lets a booster or ship piece be given without owning one, so a count
    // may go below 0. Any type without a row: false, and nothing changes.
    static bool CheckValidAcceptClanAid(ClanAidType type);
    static void MinusClanAid(ClanAidType type);
    static void AddItemClanAid(ClanAidType type);
    static ClanAidData ConvertToClanAidData(const ClanAid& data);

    // Sends the clan-point contribution (nothing without a user id), then reads the points still
    // accepted per source into GAMESTATE::contributeClanPoint once it is answered.
    static void ContributeClanPoint(ClanPointSupply supply, int point);
    static void CheckContributeClanPoint();
    static void FunctionCheckContributeClanPoint() { CheckContributeClanPoint(); }
    // Entry into the clan screens: the contribution and donation checks and the own clan's read,
    // sent together; the read's success opens "ClanHome", its failure text shows in DialogConfirm.
    static void InitClan();
    // The daily clan benefit of a VIP level, for the stored account; nothing without one.
    static void VipBenefitClan(int vipLevel);
    // Entry into the clan boss home: the boss's read; its success opens "BossClan", its failure
    // goes home and shows the text under "Clan".
    static void InitClanBoss();

    // The sum of a boss fight's damage values; 0 for none.
    static int64_t SumLongArray(const std::vector<int64_t>& array);
    // The timestamp form of the trusted clock, under `key` of the preferences store.
    static void WriteTimestamp(std::string_view key, const DateTime& time);
    static DateTime ReadTimestamp(std::string_view key, const DateTime& defaultValue);
    // A leaderboard record from a profile row (`weight` stays 0) and back (`weight` too).
    static VaskClientLib::Data::UserScore ConvertToUserScore(const User& user);
    static User ConvertToUser(const VaskClientLib::Data::UserScore& score);

    // The clan screens' side of the registry (PeyroClanCalls above).
    static inline PeyroClanCalls clanCalls;

private:
    // Adds the clan behaviours to this host when the registry holds none.
    void AddClanBehaviours();
    // Adds the match-history behaviours when the registry holds none.
    void AddPvPHistoryBehaviours();
    // Adds the gift-code and message requests when the registry holds none.
    void AddLiveOpsBehaviours();

public:
#define PEYRO_REQUEST_BEHAVIOUR_STATICS(X)                    \
    X(engine::Ref<CheckVersionUpdate>, mCheckVersionUpdate, ) \
    X(engine::Ref<ProfileBehaviour>, mProfileBehaviour, )     \
    X(engine::Ref<ClamAwardEvent>, clamAwardEvent, )          \
    X(engine::Ref<GetInforEvent>, mGetInforEvent, )           \
    X(engine::Ref<GetAwardEvent>, mGetAwardEvent, )           \
    X(engine::Ref<PushEvent>, mPushEvent, )                   \
    X(engine::Ref<GetTopEvent>, mGetTopEvent, )               \
    X(engine::Ref<ReadDataBossWorld>, mReadDataBossWorld, )   \
    X(engine::Ref<ReadTopBossWorld>, mReadTopBossWorld, )     \
    X(engine::Ref<JoinBossWorld>, mJoinBossWorld, )           \
    X(engine::Ref<PushDameUser>, mPushDameUser, )             \
    X(engine::Ref<TutorialRequest>, mTutorialRequest, )       \
    X(engine::Ref<::GetDataBestSale>, mGetDataBestSale, )     \
    X(engine::Ref<ReadUserPvPHistory>, mReadUserPvPHistory, ) \
    X(engine::Ref<PushUserPvPHistory>, mPushUserPvPHistory, ) \
    X(engine::Ref<GetGiftCodeRequest>, mGiftCodeRequest, )    \
    X(engine::Ref<::GetMessage>, mGetMessage, )               \
    X(engine::Ref<Clan::CreatClan>, mCreatClan, )             \
    X(engine::Ref<Clan::EditClan>, mEditClan, )               \
    X(engine::Ref<Clan::SearchClan>, mSearchClan, )           \
    X(engine::Ref<Clan::FetchRandomClan>, mFetchRandomClan, ) \
    X(engine::Ref<Clan::AskJoinClan>, mAskJoinCLan, )         \
    X(engine::Ref<Clan::FetchJoinClan>, mFetchJoinClan, )     \
    X(engine::Ref<Clan::ApproveJoinClan>, mApproveJoinClan, ) \
    X(engine::Ref<Clan::KichMember>, mKichMember, )           \
    X(engine::Ref<Clan::RelinquishLeader>, mRelinquishLeader, ) \
    X(engine::Ref<Clan::LeaveClan>, mLeaveClan, )             \
    X(engine::Ref<Clan::DeleteClan>, mDeleteClan, )           \
    X(engine::Ref<Clan::ExpandClan>, mExpandClan, )           \
    X(engine::Ref<Clan::ReadClanInfor>, mReadClanInfor, )     \
    X(engine::Ref<Clan::ReadFullClanInfor>, mReadFullClanInfor, ) \
    X(engine::Ref<Clan::CheckDonateClan>, mCheckDonateClan, ) \
    X(engine::Ref<Clan::DonateClan>, mDonateClan, )           \
    X(engine::Ref<Clan::CheckContributeClanPoint>, mCheckContributeClanPoint, ) \
    X(engine::Ref<Clan::ContributeClanPoint>, mContributeClanPoint, ) \
    X(engine::Ref<Clan::CheckClaimAccumClanAward>, mCheckClaimAccum, ) \
    X(engine::Ref<Clan::ClaimAccumClanAward>, mClaimAccumClan, ) \
    X(engine::Ref<Clan::SendInbox>, mSendInbox, )             \
    X(engine::Ref<Clan::FetchSentInbox>, mFetchSentInbox, )   \
    X(engine::Ref<Clan::FetchReceivedInbox>, mFetchReceivedInbox, ) \
    X(engine::Ref<Clan::FetchGlobalInbox>, mFetchGlobalInbox, ) \
    X(engine::Ref<Clan::ReadInbox>, mReadInbox, )             \
    X(engine::Ref<Clan::DeleteInbox>, mDeleteInbox, )         \
    X(engine::Ref<Clan::ClaimInbox>, mClaimInbox, )           \
    X(engine::Ref<Clan::CountUnreadInbox>, mCountUnreadInbox, ) \
    X(engine::Ref<Clan::ReadTopClan>, mReadTopClan, )         \
    X(engine::Ref<Clan::ReadTopMember>, mReadTopMember, )     \
    X(engine::Ref<Clan::ReadHistoryTopClan>, mReadHistoryTopClan, ) \
    X(engine::Ref<Clan::ReadHistoryTopMember>, mReadHistoryTopMember, ) \
    X(engine::Ref<Clan::FethSentJoinClan>, mFethSentJoinClan, ) \
    X(engine::Ref<Clan::CancelSentJoinClan>, mCancelSentJoin, ) \
    X(engine::Ref<Clan::CheckAttendClan>, mCheckAttend, )     \
    X(engine::Ref<Clan::AttendClan>, mAttendClan, )           \
    X(engine::Ref<Clan::TranferAcount>, mTranferAcount, )     \
    X(engine::Ref<Clan::VipDailyBenefit>, mVipDailyBenefit, ) \
    X(engine::Ref<Clan::ReadConfigBoss>, mReadConfigBoss, )   \
    X(engine::Ref<Clan::JoinClanBoss>, mJoinClanBoss, )       \
    X(engine::Ref<Clan::DameClanBosss>, mDameClanBosss, )     \
    X(engine::Ref<Clan::ReadUserActive>, mReadUserActive, )   \
    X(engine::Ref<Clan::ReadTopClanBoss>, mReadTopClanBoss, ) \
    X(engine::Ref<Clan::ModifyClanBoss>, mModifyClanBoss, )   \
    X(engine::Ref<Clan::ReadClanTourConfig>, mReadClanTourConfig, ) \
    X(engine::Ref<Clan::BeginClanTour>, mBeginClanTour, ) \
    X(engine::Ref<Clan::PushClanTourResult>, mPushClanTourResult, ) \
    X(engine::Ref<Clan::ReadTopClanTour>, mReadTopClanTour, ) \
    X(engine::Ref<Clan::ReadClanTourHistory>, mReadClanTourHistory, ) \
    X(engine::Ref<Clan::SendClanPvP>, mSendClanPvP, ) \
    X(engine::Ref<Clan::FetchReceivedClanPvP>, mFetchReceivedClanPvP, ) \
    X(engine::Ref<Clan::FetchSentClanPvP>, mFetchSentClanPvP, ) \
    X(engine::Ref<Clan::CancelSentClanPvP>, mCancelSentClanPvP, ) \
    X(engine::Ref<Clan::ApproveClanPvP>, mApproveClanPvP, ) \
    X(engine::Ref<Clan::ReadClanPvPInfor>, mReadClanPvPInfor, ) \
    X(engine::Ref<Clan::BeginClanPvP>, mBeginClanPvP, ) \
    X(engine::Ref<Clan::StoreClanPvPHistory>, mStoreClanPvPHistory, ) \
    X(engine::Ref<Clan::ReadClanPvPHistory>, mReadClanPvPHistory, ) \
    X(engine::Ref<Clan::GetInforMarket>, mGetInforMarket, ) \
    X(engine::Ref<Clan::ResetClanMarket>, mResetClanMarket, ) \
    X(engine::Ref<Clan::BuyClanGold>, mBuyClanGold, ) \
    X(engine::Ref<Clan::ConsumeClanGold>, mConsumeClanGold, ) \
    X(engine::Ref<Clan::AskClanAid>, mAskClanAid, ) \
    X(engine::Ref<Clan::FetchSentClanAid>, mFetchSentClanAid, ) \
    X(engine::Ref<Clan::FetchClanAid>, mFetchClanAid, ) \
    X(engine::Ref<Clan::AcceptClanAid>, mAcceptClanAid, ) \
    X(engine::Ref<Clan::ClaimClanAid>, mClaimClanAid, ) \
    X(engine::Ref<Clan::DelClanAid>, mDelClanAid, ) \
    X(engine::Ref<Clan::GetClanAidInfo>, mGetClanAidInfo, ) \
    X(ClanPointSupply, lastSupply, )                          \
    X(int, lastPoint, )                                       \
    X(int, contributions, )
    PEYRO_REQUEST_BEHAVIOUR_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts the registry's fields and the record of the last contribution back to a fresh start.
    static void ResetStatics() { PEYRO_REQUEST_BEHAVIOUR_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    bool requestHelp = false;
};
