#pragma once
// The clan aid popup ("Give & Take"): the two cooldowns the server reports, one ask button per
// item, and the way to the two lists (the member's own requests and the clan's requests to give).
// It is a shared popup, so it opens wherever the chat panel's clan view is (home, the PvP hub,
// the clan home) as well as from the clan home's own button; its close button and the back key
// close it, and the lists open over it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/ClanRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/SingletonPopup.h"
#include "framework/time/DateTime.h"

struct ChannelData;
class PopupClanAid;

namespace clan_aid {
// Gives `record` (the server's record, never a chat notice): checks the player holds the item,
// asks the server behind the waiting popup, and on its answer takes one unit and tells the asker
// by mail. `answered` runs once the server has answered, with whether the gift was taken; telling
// the clan is the caller's, on the channel the gift came from.
void Give(const ClanAid& record, std::function<void(bool)> answered);
// Publishes `aid` as a notice on `channel` (the clan channel when null), if the player has one.
void Announce(const ClanAid& aid, const ChannelData* channel = nullptr);
// The shared message box with `text` under `title`.
void Say(const std::string& text, const std::string& title = "");
// The shared waiting popup around a server call: shown, hidden then `then`, or hidden with a
// message (the message box alone where there is no waiting popup).
void ShowWaiting();
void HideWaiting(std::function<void()> then);
void HideWaitingWith(const std::string& text, const std::string& title);
}  // namespace clan_aid

// One ask button of the aid popup, for one item.
class UiBegClan : public engine::Component {
public:
    ClanAidType type = ClanAidType::None;
    engine::Ref<engine::Button> btnBeg;
    engine::Ref<PopupClanAid> mPopupClanAid;

    // Asks the clan for one unit of `type`.
    void Beg();
    void Active();
    void InActive();
    void Callback(const ClanAid& aid, int64_t seconds);
    void Callback(const std::string& text);
};

class PopupClanAid : public VASKPlugins::SingletonPopup<PopupClanAid> {
public:
    static constexpr int kItems = 17;

    void Update() override;
    // Click sound, then ReadAndShow.
    static void Open();
    // Reads the cooldowns behind the waiting popup, then shows the popup with them.
    static void ReadAndShow();
    void Show(int64_t timeAsk, int64_t timeAccept);
    void ShowAsk(int64_t timeAsk);
    void ShowAid(int64_t timeAccept);
    void ListAsk();
    void ListAid();
    void CallbackListASk(const std::vector<ClanAid>& list);
    void CallbackListAid(const std::vector<ClanAid>& list);
    void CallBackError(const std::string& text);
    void Close();

    // The popup's own object.
    engine::GameObject* root = nullptr;
    engine::Ref<engine::Button> btnListAsk, btnListAid, btnClose;
    engine::Text* txtTimeWaitAsk = nullptr;
    engine::Text* txtTimeAccpet = nullptr;
    std::array<engine::Ref<UiBegClan>, kItems> listBegClan{};
    bool countTimeAsk = false;
    bool countTimeAid = false;
    DateTime TStimeAsk;
    DateTime TStimeAid;

    static void RegisterTemplate();
};
