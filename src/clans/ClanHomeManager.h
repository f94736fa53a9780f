#pragma once
// The clan home screen ("ClanHome"): the own clan (name, leader, members, points and gold, the
// daily donation and the inbox) or, without a clan, clans open to join and the creation of one.
// Its popups (donation, inbox) sit on the screen's own stack: the back key and each popup's close
// button close the top one, and with none open the back key goes home. The inbox badge counts
// unread mail 2 seconds after the screen opens and then every 30 seconds.
#include <array>
#include <string>
#include <vector>

#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

class ClanHomeManager : public Singleton<ClanHomeManager> {
public:
    static constexpr int kRows = 5;
    static constexpr float kFirstUnreadPoll = 2.0f;
    static constexpr float kUnreadPoll = 30.0f;

    void Start() override;
    void Update() override;
    // Closes the top clan popup, else goes home.
    void BackAction();

    // --- no clan ---
    void ShowClanList(const std::vector<Clan::ClanInfo>& clans);
    void ClickJoin(int row);
    // A clan named after the player, with the basic picture and no fee.
    void ClickCreate();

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
    void ReadMail(int row);
    void ClickLeave();
    void PollUnread();

    engine::GameObject* myClan = nullptr;
    engine::GameObject* noClan = nullptr;
    engine::GameObject* popupDonate = nullptr;
    engine::GameObject* popupInbox = nullptr;
    engine::Text* clanName = nullptr;
    engine::Text* leaderName = nullptr;
    engine::Text* memberInfor = nullptr;
    engine::Text* clanPointInfor = nullptr;
    engine::Text* clanGoldInfor = nullptr;
    engine::Text* myClanPoint = nullptr;
    engine::Text* txtUnread = nullptr;
    engine::Text* valueDonateGold = nullptr;
    engine::Text* valueDonateCrystal = nullptr;
    engine::Text* valueClanGold = nullptr;
    engine::Button* btnDonate = nullptr;
    std::array<engine::Text*, kRows> clanRows{};
    std::array<engine::Text*, kRows> mailRows{};
    // The rows themselves (their text and button), shown for the entries there are.
    std::array<engine::GameObject*, kRows> clanRowObjects{};
    std::array<engine::GameObject*, kRows> mailRowObjects{};

    std::vector<Clan::ClanInfo> listed;
    bool listAnswered = false;  // the clans open to join have arrived
    std::vector<Inbox> mails;
    std::vector<engine::GameObject*> popup;  // the open clan popups, top last
    bool isDonate = true;
    int currentIndexGold = 0;
    int currentIndexCrystal = 1;
    int unreadInbox = 0;
    int unreadGlobal = 0;
    int unreadPolls = 0;  // counts sent, for the polling schedule
    float untilPoll = kFirstUnreadPoll;

    static void BuildScene();

private:
    void Open(engine::GameObject* which);
    void Tell(const std::string& text);
};
