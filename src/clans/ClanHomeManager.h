#pragma once
// The clan home screen ("ClanHome"): the own clan (name, leader, members, points and gold, the
// daily donation) or, without a clan, clans open to join and the creation of one, with the inbox
// button at the top. Its popups (donation, lists, ...) sit on the screen's own stack: the back key
// and each popup's close button close the top one, and with none open the back key goes home. The
// inbox badge counts unread mail 2 seconds after the screen opens and then every 30 seconds; the
// inbox itself is the shared mailbox (clans/MailBox.h).
//
// An action that asks the server waits for its answer before it can be started again (the same
// clan, request, mail or popup): a second tap meanwhile does nothing, so nothing is paid, charged
// or opened twice.
#include <array>
#include <set>
#include <string>
#include <vector>

#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/time/DateTime.h"
#include "framework/Singleton.h"

// A clan's whole information as its popup lists it: name, rank, leader, description, points,
// members, joining fee and level.
std::string ClanInforText(const Clan::ReadFullClanInfoResponse& data);

class ViewUserActive;
class PopupClanFeature;

// The tab the clan home shows.
enum class ClanState { None = 0, MyClan = 1, Clans = 2, Search = 3 };

class ClanHomeManager : public Singleton<ClanHomeManager> {
public:
    // Each list holds the most rows its server answer may carry, and scrolls: the suggested
    // clans and a search give 10, the ranking 20, a clan's members and the join requests up to
    // 50 (the largest clan), the player's own requests 10.
    static constexpr int kSuggestedRows = 10;
    static constexpr int kSearchRows = 10;
    static constexpr int kTopClanRows = 20;
    static constexpr int kMemberRows = 50;
    static constexpr int kRequestRows = 50;
    static constexpr int kSentRows = 10;
    static constexpr float kFirstUnreadPoll = 2.0f;
    static constexpr float kUnreadPoll = 30.0f;

    void Start() override;
    void Update() override;
    // Closes the top clan popup, else goes home.
    void BackAction();

    // --- the three tabs: the own clan (or the no-clan view), suggested clans, the search ---
    // Each plays the click sound; the open tab's own button does nothing more.
    void ButtonMyClan();
    void ButtonClans();
    void ButtonSearch();
    // Shows the panel of `state` and marks its tab button.
    void ControllerActiveObject(ClanState state);
    // The suggested clans: read once per screen, the list kept shown again on the next visit.
    void FetchRamdomClan();
    ClanState clanState = ClanState::None;
    engine::GameObject* clansPanel = nullptr;
    engine::GameObject* searchPanel = nullptr;
    std::array<engine::GameObject*, 3> listBtnMain{};  // the tab buttons, in tab order
    bool fetchingRandom = false;

    void ShowClanList(const std::vector<Clan::ClanInfo>& clans);
    void ClickJoin(int row);
    // A card's join or leave button: the own clan's card leaves it (or deletes it, for its leader
    // alone in it); any other asks to join and goes from the list.
    void JoinOrLeaveClan(std::vector<Clan::ClanInfo> ClanHomeManager::*list, std::vector<engine::GameObject*> ClanHomeManager::*rows,
                         int row);

    // --- own clan ---
    void UpdateClanInfo();
    void ShowDonate();
    // Donation steps: gold 10000..100000 by 10000, crystals 0..10; a crystal counts 20000 gold and
    // the clan gets (gold + 20000 crystals) / 10000 clan gold.
    void StepGold(int by);
    void StepCrystal(int by);
    void BtnDonate();
    int DonationClanGold() const;
    void ShowInbox();
    // Leave the clan, or delete it as its only member, after a Yes/No question.
    void ClickLeave();
    // The clan features popup: the tournament's title and count-down, boss and tournament
    // entries, and donate, edit and expand marked off when they cannot be used.
    void ShowClanFeature();
    PopupClanFeature* popupClanFeature = nullptr;
    // The two panels that say what clan points and clan gold are.
    void ShowWhatIsclanPoint();
    void ShowWhatIsclanGold();
    engine::GameObject* popupWhatIsClanPoint = nullptr;
    engine::GameObject* popupWhatIsClanGold = nullptr;
    engine::GameObject* btnDetailClanPoint = nullptr;
    // The clan-point notice mark beside that help: shown at the first display of the own clan
    // on each visit of the screen, then gone.
    engine::GameObject* ojNotiClanPoint = nullptr;
    bool isShowNotiClanPoint = true;
    void SureLeaveClan();
    void SureDeleteClan();
    void PollUnread();
    // The members fighting the clan boss: read 5 seconds after the screen opens, then 10 seconds
    // after each answer.
    void PollBossActive();
    static constexpr float kFirstBossActivePoll = 5.0f;
    static constexpr float kBossActivePoll = 10.0f;
    float untilBossActive = kFirstBossActivePoll;
    bool bossActiveInFlight = false;
    std::vector<Clan::TopClanBossRecord> bossActive;
    // The rows of the members fighting the boss now, best score first; a failed read clears them.
    // The whole clan may be fighting (the server sends up to 50): five show at a time and the
    // rest are a drag away.
    static constexpr int kActiveRows = 50;
    static constexpr int kActiveRowsInView = 5;
    std::array<ViewUserActive*, kActiveRows> listActive{};
    void ShowListUserActive(const std::vector<Clan::TopClanBossRecord>& records);

    engine::GameObject* myClan = nullptr;
    engine::GameObject* noClan = nullptr;
    engine::GameObject* popupDonate = nullptr;
    engine::Text* clanName = nullptr;
    engine::Text* leaderName = nullptr;
    engine::Text* memberInfor = nullptr;
    engine::Text* clanPointInfor = nullptr;
    engine::Text* clanGoldInfor = nullptr;
    engine::Text* myClanPoint = nullptr;
    // The own clan's emblem (with its shine for a VIP one), rank, description, the level and fee
    // it asks of a newcomer, and the member's own clan gold.
    engine::Image* avatarClanInfor = nullptr;
    engine::GameObject* avatarShineInfor = nullptr;
    engine::Text* clanRank = nullptr;
    engine::Text* descriptions = nullptr;
    engine::Text* levelRequireInfor = nullptr;
    engine::Text* feeJoinInfor = nullptr;
    engine::Text* myClanGold = nullptr;
    // The clan points the member brought in today per source, against each source's daily cap
    // ("250/600"), and the donation's.
    engine::Text* dailyQuestCP = nullptr;
    engine::Text* weeklyQuestCP = nullptr;
    engine::Text* tournamentQuestCP = nullptr;
    engine::Text* pvpCP = nullptr;
    engine::Text* bossWorldCP = nullptr;
    engine::Text* donateCP = nullptr;
    // The daily caps of the sources shown, in the order of the contribution array.
    static constexpr std::array<int, 5> kContributionCaps{600, 4400, 600, 1000, 4000};
    // "<cap - remaining>/<cap>": 350 remaining of 600 shows 250/600.
    static std::string ContributionText(int remaining, int cap);
    // The stored mark that the own clan was shown to a member.
    static constexpr const char* kFirstTimeOpenClan = "FirstTimeOpenClan";
    engine::Text* txtUnread = nullptr;
    engine::Text* valueDonateGold = nullptr;
    engine::Text* valueDonateCrystal = nullptr;
    engine::Text* valueClanGold = nullptr;
    engine::Button* btnDonate = nullptr;
    std::vector<engine::Text*> clanRows;
    // The rows themselves (their text and button), shown for the entries there are, in the
    // scrolling list's content.
    std::vector<engine::GameObject*> clanRowObjects;
    engine::GameObject* suggestedList = nullptr;

    std::vector<Clan::ClanInfo> listed;  // the list a join was asked from
    std::vector<Clan::ClanInfo> listClanFethRandom;
    bool listAnswered = false;  // the clans open to join have arrived
    std::vector<engine::GameObject*> popup;  // the open clan popups, top last
    bool isDonate = true;
    int currentIndexGold = 0;
    int currentIndexCrystal = 1;
    int unreadInbox = 0;
    int unreadGlobal = 0;
    int unreadPolls = 0;  // counts sent, for the polling schedule
    float untilPoll = kFirstUnreadPoll;

    // --- clan lists: the search, the ranking and a clan's whole information ---
    void Search();
    // The ranking is read once per screen; a later opening shows the list kept.
    void ReadTopClan();
    void ShowRows(const std::vector<Clan::ClanInfo>& clans, std::vector<engine::GameObject*>& rows, bool ranked);
    void ClickAvatarClan(int32_t clanId);
    void ShowInfor(const Clan::ReadFullClanInfoResponse& data);

    // --- members and join requests ---
    void ReadTopMember();
    void ShowMembers(const std::vector<Clan::MemberInfo>& members);
    void Kich(int row);
    void Comission(int row);
    // The time since a member was last active as its row shows it; `online` is the green dot.
    // Empty when the server has no time (0).
    static std::string LastActiveText(int64_t actTime, const DateTime& now, bool& online);
    void GetListAskJoinClan();
    void AnswerJoinRequest(int row, bool accept);
    void ListSentJoinClan();
    void CancelRequest(int row);

    // --- sign-in, award ladder, monthly reward, expansion ---
    void CheckAttend();
    void GetRewardClan();
    void ShowClanPointReward();
    void CheckClaimAccum();
    // Claimed tiers show as received, the next one claimable once the points reach it.
    void RedrawLadder();
    void ClaimAccum();
    // The ladder's reward of tier 1..10 (nothing for any other).
    static void Collect(int tier);
    void ClickExPandClan();
    void ClickExpand();
    static constexpr std::array<int, 10> kTargetAward{1000, 2000, 5000, 10000, 20000, 30000, 40000, 50000, 70000, 90000};

    // --- creation and editing ---
    void ShowCreatClan();
    void ShowEditClan();
    // The steppers of the open popup: the required level (0, 10, ... up to level / 20 * 10) and the
    // join fee (0..100000 by 10000).
    void StepLevel(int by);
    // Shows the chosen emblem in the open popup.
    void ShowChosenAvatar();
    void StepFee(int by);
    void Creat();
    void Edit();
    static std::vector<int> LevelOptions(int campaignLevel);

    // --- mail to one player ---
    void ShowSentMail(const std::string& toUserName, const std::string& toUserID);
    void SendMail();

    struct Row {
        engine::GameObject* object = nullptr;
        engine::Text* text = nullptr;
        engine::Text* detail = nullptr;
        engine::GameObject* mark = nullptr;
        engine::GameObject* actionA = nullptr;
        engine::GameObject* actionB = nullptr;
        engine::Image* picture = nullptr;  // the member's or asker's face, or the clan's emblem
    };
    engine::InputField* nameSearch = nullptr;
    engine::GameObject* noSearch = nullptr;
    std::vector<engine::GameObject*> searchRowObjects;
    engine::GameObject* searchList = nullptr;
    std::vector<Clan::ClanInfo> searched;
    engine::GameObject* popupTopClan = nullptr;
    std::vector<engine::GameObject*> topRowObjects;
    engine::GameObject* topList = nullptr;
    std::vector<Clan::ClanInfo> listTopClan;
    engine::GameObject* popupClanInfor = nullptr;
    engine::Text* inforText = nullptr;
    std::vector<Row> inforMembers;
    engine::GameObject* inforList = nullptr;
    Clan::ClanInfo inforClan;
    engine::GameObject* popupTopMember = nullptr;
    std::vector<Row> memberRows;
    engine::GameObject* memberList = nullptr;
    std::vector<Clan::MemberInfo> shownMembers;
    engine::GameObject* popupListAskJoinClan = nullptr;
    engine::GameObject* noAskJoin = nullptr;
    std::vector<Row> askRows;
    engine::GameObject* askList = nullptr;
    std::vector<Clan::JoinClanReq> received;
    engine::GameObject* popupSentListAskJoinClan = nullptr;
    engine::GameObject* noSentJoin = nullptr;
    std::vector<Row> sentRows;
    engine::GameObject* sentList = nullptr;
    std::vector<Clan::JoinClanReq> sentReqs;
    engine::GameObject* btnShowListAskJoinClan = nullptr;

    engine::GameObject* btnRewardClan = nullptr;
    engine::Text* txtRewardClan = nullptr;
    engine::Text* signInCP = nullptr;
    bool rewardAttention = false;
    int checkReward = 0;
    int checkClaimAccum = 0;
    engine::GameObject* popupClanPointReward = nullptr;
    engine::Text* txtMyClanPoint = nullptr;
    std::array<engine::GameObject*, 10> bgSelect{};
    std::array<engine::GameObject*, 10> bgReceived{};
    std::array<engine::Button*, 10> btnReceive{};
    engine::GameObject* popupReward = nullptr;
    engine::Text* rewardText = nullptr;
    engine::GameObject* popupExpand = nullptr;
    engine::GameObject* expandMaximun = nullptr;
    engine::GameObject* expandGroup = nullptr;
    engine::Text* expandText = nullptr;

    engine::GameObject* popupCreatClan = nullptr;
    engine::GameObject* popupEditClan = nullptr;
    engine::GameObject* editing = nullptr;  // the open one of the two
    engine::InputField* createName = nullptr;
    engine::InputField* createDescription = nullptr;
    engine::Text* editName = nullptr;
    engine::InputField* editDescription = nullptr;
    std::array<engine::Text*, 2> requireLevel{};  // create, edit
    std::array<engine::Text*, 2> feeJoint{};
    std::vector<int> reqLevel{0};
    int reqLevelValue = 0;
    int joinFeeValue = 0;
    int avatar = 0;
    int typeAvatar = 0;
    // The chosen emblem in each of the two popups, with its shine for a VIP one.
    std::array<engine::Image*, 2> avatarImage{};
    std::array<engine::GameObject*, 2> avatarShine{};

    engine::GameObject* popupSentMail = nullptr;
    engine::Text* txtToUserName = nullptr;
    engine::InputField* ipfTittle = nullptr;
    engine::InputField* ipfContent = nullptr;
    engine::GameObject* btnSend = nullptr;
    std::string toUserID;
    std::string toUserName;

    // The actions waiting for the server, by name ("donate", "join 5", ...): Begin is false while
    // the same action waits, End lets it be started again.
    bool Begin(const std::string& action);
    void End(const std::string& action);
    bool Waiting(const std::string& action) const { return waiting.contains(action); }
    std::set<std::string> waiting;

    static void BuildScene();
    // Opens a clan popup over what is open (one entry each on the stack).
    void OpenPopup(engine::GameObject* which) { Open(which); }
    // A failure text in the shared message box under the clan's title.
    void Tell(const std::string& text);

private:
    void BuildListPopups(engine::GameObject& root);
    void BuildRewardPopups(engine::GameObject& root);
    void BuildCreatePopups(engine::GameObject& root);
    void BuildFeaturePopups(engine::GameObject& root);
    void Open(engine::GameObject* which);
};

// The clan features popup: the clan tournament's title and count-down (running: to its end;
// else to the next one; none planned: "coming soon"), the tournament and boss entries, and
// donate, edit and expand, each marked off and taking no tap while it cannot be used.
class PopupClanFeature : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void InActiveDonate(bool active);
    void InActiveEdit(bool active);
    void InActiveExpand(bool active);
    void ClickClanTour();
    void ClickClanBoss();
    // What the count-down shows `left` before the moment: "HH:MM:SS" under a day, else the
    // whole days, a blank, the word for days, then the same clock.
    static std::string CountDownText(const TimeSpan& left);

    // The tournament, boss and leave entries are plain buttons; these three take the marks.
    engine::Button* btnDonate = nullptr;
    engine::Button* btnEditClan = nullptr;
    engine::Button* btnExpandClan = nullptr;
    engine::GameObject* inActiveDonate = nullptr;
    engine::GameObject* inActiveEdit = nullptr;
    engine::GameObject* inActiveExpand = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtTime = nullptr;
    TimeSpan countTime{};
    DateTime Time{};
    bool startCountTime = false;

private:
    static void Mark(engine::Button* button, engine::GameObject* mark, bool active);
};
