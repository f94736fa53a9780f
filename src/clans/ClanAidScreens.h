#pragma once
// The clan aid popup of the clan home ("Give & Take"): the two cooldowns the server reports, one
// ask button per item, and the way to the two lists (the member's own requests and the clan's
// requests to give). It sits on the clan home's popup stack, so its close button and the back
// key close it; the lists open over it as shared popups.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clans/ClanRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"

struct ChannelData;
class PopupClanAid;

namespace clan_aid {
// Gives `record` (the server's record, never a chat notice): checks the player holds the item,
// asks the server behind the waiting popup, and on its answer takes one unit, tells the asker by
// mail and the clan by a notice on `channel` (the clan channel when null). `answered` runs once
// the server has answered, with whether the gift was taken.
void Give(const ClanAid& record, const ChannelData* channel, std::function<void(bool)> answered);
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

class PopupClanAid : public Singleton<PopupClanAid> {
public:
    static constexpr int kItems = 17;

    void Update() override;
    // Reads the cooldowns, then shows the popup.
    static void Open();
    void Show(int64_t timeAsk, int64_t timeAccept);
    void ShowAsk(int64_t timeAsk);
    void ShowAid(int64_t timeAccept);
    void ListAsk();
    void ListAid();
    void CallbackListASk(const std::vector<ClanAid>& list);
    void CallbackListAid(const std::vector<ClanAid>& list);
    void CallBackError(const std::string& text);
    void Close();

    engine::GameObject* root = nullptr;
    engine::Text* txtTimeWaitAsk = nullptr;
    engine::Text* txtTimeAccpet = nullptr;
    std::array<engine::Ref<UiBegClan>, kItems> listBegClan{};
    bool countTimeAsk = false;
    bool countTimeAid = false;
    DateTime TStimeAsk;
    DateTime TStimeAid;

    // Adds the popup to the clan home scene under `parent`.
    static void Build(engine::GameObject& parent);
    // The clan home's popup, open or not.
    static PopupClanAid* Current() { return current_.get(); }

private:
    static inline engine::Ref<PopupClanAid> current_;
};
