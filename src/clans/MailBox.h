#pragma once
// The player's mailbox: a shared popup with two tabs (mail from players, system mail), one row
// per mail with read and delete, opened from the home screen's mail button and the clan home's
// inbox button. Each tab asks the server for its own list, so a system gift stays within reach
// however many player mails there are. Reading a mail marks it read on the server; the gold and
// crystals a system mail carries are credited once the server has marked them claimed, by the
// amounts of the server's record. A list the server cannot give says so over the empty box.
//
// `MailHome` is the mail button itself: its unread badge is counted 2 seconds after its screen
// opens and then every 30 seconds, hidden at 0 and "99+" above 99.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "backend/messages/MailMessages.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class typeIb { User = 0, System = 1 };

class PopupBoxInbox : public VASKPlugins::SingletonPopup<PopupBoxInbox> {
public:
    // A tab's list holds as many mails as the server gives for it (50 at most), and scrolls.
    static constexpr int kRows = 50;

    // The box to open: the live one, or a new one while the last is still closing (it goes
    // when its closing ends).
    static PopupBoxInbox* ToShow();
    // Opens on the players' tab; `global` above 0 marks the system tab.
    void Show(int normal, int global);
    using BasePopup::Hide;
    void Hide() override;
    void ClickUser();
    void ClickSystem();
    void ShowDetail(int row);
    void Delete(int row);
    void Close();

    // A title as a row shows it: longer than 25 letters, its first 22 and "...".
    static std::string RowTitle(const std::string& title);
    // "yyyy/MM/dd HH:mm:ss" of a mail's time (milliseconds since 1970), in UTC.
    static std::string RowTime(int64_t ms);

    typeIb crTypeIb = typeIb::System;
    std::vector<Inbox> mails;  // the shown tab's mails, in the server's order
    engine::GameObject* root = nullptr;
    engine::GameObject* emptyMail = nullptr;
    engine::GameObject* notiGlobal = nullptr;
    engine::Text* emptyText = nullptr;
    engine::Button* btnUser = nullptr;
    engine::Button* btnSystem = nullptr;
    engine::Button* btnClose = nullptr;
    struct Row {
        engine::GameObject* object = nullptr;
        engine::Text* text = nullptr;
        engine::Image* background = nullptr;
        engine::GameObject* btnDel = nullptr;
    };
    std::array<Row, kRows> listMessage{};
    engine::GameObject* listContent = nullptr;  // the scrolling content the rows lie in
    // Mails whose read, claim or delete waits for the server: a second tap on them does nothing.
    std::set<std::string> pending;

    static void RegisterTemplate();

private:
    // `fresh` fetches the tab even when it is the one shown (a new opening).
    void Switch(typeIb tab, bool fresh);
    void ShowMessage(const std::vector<Inbox>& list);
    void FetchFailed(const std::string& text);
    void DrawRow(int row);
    void Claim(const Inbox& mail);
    int fetchNumber_ = 0;
    bool closing_ = false;  // the tab fetch whose answer is awaited; earlier answers are dropped
};

// One mail read: the sender's name and picture (the game's own for system mail), when it came,
// its title and words, and the gold and crystals it carried once the server has credited them.
// A player's picture opens their profile.
class PopupOpenMail : public VASKPlugins::SingletonPopup<PopupOpenMail> {
public:
    // The box to open: the live one, or a new one while the last is still closing.
    static PopupOpenMail* ToShow();
    void Show(const Inbox& mail);
    // The amounts credited for the shown mail, each in its box (a box without an amount stays
    // hidden).
    void ShowCredited(int gold, int crystal);
    void ClicKAvatar();
    void Back();
    using BasePopup::Hide;
    void Hide() override;

    static constexpr const char* kSystemSender = "Medal";

    Inbox data;
    engine::Image* fromAvatar = nullptr;
    engine::Button* btnClickAvatar = nullptr;
    engine::Text* fromName = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtContent = nullptr;
    engine::Text* txtTime = nullptr;
    std::array<engine::Text*, 2> valueItem{};       // gold, crystals
    std::array<engine::GameObject*, 2> obItem{};    // their boxes
    engine::GameObject* system = nullptr;           // the mark of system mail
    engine::Button* btnBack = nullptr;

    static void RegisterTemplate();

private:
    bool closing_ = false;
};

class MailHome : public engine::Component {
public:
    static constexpr float kFirstPoll = 2.0f;
    static constexpr float kPoll = 30.0f;

    // Makes `button` the mail button: its action, a badge in its corner and the polling.
    static MailHome* AddTo(engine::GameObject& button);
    void Update() override;
    void CheckNoti();
    void CallBackCountUnRead(int normal, int global);
    // Click sound; no network: "msg_check_internet"; no user id: the name entry; else the mailbox
    // with the unread counts last read (`global` marks its system tab).
    static void OpenMail(int normal, int global);
    // What the badge shows for `count` unread mails: empty (the badge hidden) at 0 or below.
    static std::string BadgeText(int count);

    engine::Ref<engine::Button> btnOpenMail;
    engine::Ref<engine::GameObject> ojNoti;
    engine::Ref<engine::Text> countMailUnRead;
    int countUser = 0;
    int countGlobal = 0;
    int polls = 0;
    float untilPoll = kFirstPoll;
};
