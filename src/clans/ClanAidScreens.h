#pragma once
// The clan aid popup of the clan home ("Give & Take"): the two cooldowns the server reports, one
// ask button per item, the member's own requests (claimed once given, deleted while not) and
// the clan's requests to give. It sits on the clan home's popup stack, so its close button and
// the back key close it.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "clans/ClanRecords.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"

struct ChannelData;

namespace clan_aid {
// Gives `record` (the server's record, never a chat notice): checks the player holds the item,
// asks the server, and on its answer takes one unit, tells the asker by mail and the clan by a
// notice on `channel` (the clan channel when null). `answered` runs once the server has answered,
// with whether the gift was taken.
void Give(const ClanAid& record, const ChannelData* channel, std::function<void(bool)> answered);
// Publishes `aid` as a notice on `channel` (the clan channel when null), if the player has one.
void Announce(const ClanAid& aid, const ChannelData* channel = nullptr);
}  // namespace clan_aid

class PopupClanAid : public Singleton<PopupClanAid> {
public:
    static constexpr int kItems = 17;
    static constexpr int kRows = 5;

    void Update() override;
    // Reads the cooldowns, then shows the popup.
    static void Open();
    void Show(int64_t timeAsk, int64_t timeAccept);
    void ShowAsk(int64_t timeAsk);
    void ShowAid(int64_t timeAccept);
    void Ask(ClanAidType type);
    void ListAsk();
    void ListAid();
    // A row's action: the own list claims or deletes, the clan's list gives.
    void RowAction(int row);
    void Close();

    engine::GameObject* root = nullptr;
    engine::Text* txtTimeWaitAsk = nullptr;
    engine::Text* txtTimeAccpet = nullptr;
    std::array<engine::Button*, kItems> listBegClan{};
    engine::GameObject* listPopup = nullptr;
    std::array<engine::GameObject*, kRows> rowObjects{};
    std::array<engine::Text*, kRows> rows{};
    bool countTimeAsk = false;
    bool countTimeAid = false;
    DateTime TStimeAsk;
    DateTime TStimeAid;
    bool showingOwn = true;
    std::vector<ClanAid> listed;

    // Adds the popup to the clan home scene under `parent`.
    static void Build(engine::GameObject& parent);
    // The clan home's popup, open or not.
    static PopupClanAid* Current() { return current_.get(); }

private:
    static inline engine::Ref<PopupClanAid> current_;
};
