#pragma once
// The two lists the aid popup opens: the player's own requests (claimed once a member gave, called
// off while nobody has) and the clan's requests the player can give to. Each shows one snapshot of
// the server's answer; its rows change only by hiding themselves once the server answered them.
// Both are shared popups, closed by their close button or the back key, and made afresh each time.
#include <array>
#include <string>
#include <vector>

#include "backend/ClanRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One row of either list. Own-list rows carry the claim/cancel button and its label, clan-list
// rows the give button; a row skips what it lacks.
class UiAidPack : public engine::Component {
public:
    static constexpr int kItems = 17;

    std::vector<std::string> spriteItem;  // one per item, by value minus 1
    std::array<int, kItems> countOfItem{1, 1, 1, 10000, 2000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    engine::Ref<engine::Image> imgItem;
    std::string sprClaim, sprDefault;
    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Text> txtBtnCancel;
    engine::Ref<engine::Button> btnAccept;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> sptPack;
    engine::Ref<engine::Text> countItem;
    // The item's name under the asker's, as the picture alone may not say it.
    engine::Ref<engine::Text> itemName;
    ClanAid data;
    bool isClaim = false;

    // Shows `aid` (a record of the server's answer); gifts are offered only when `canAccept`.
    // A record of an item the game does not know leaves the row as it was.
    void Show(const ClanAid& aid, bool canAccept);
    // Own list: claims a given request, otherwise calls the request off.
    void Cancel();
    // Clan list: gives the request, then the row goes whatever the server said.
    void Accept();
    // Opens the asker's profile.
    void ClickAvatar();

    void Callback(ClanAidType aidType);
    void CallbackCancel(bool deleted);
    void CallbackCancel(const std::string& text);
    void CallbackAccept(bool given);

private:
    void HideRow();
};

// The player's own requests.
class PopupListSendClanAid : public VASKPlugins::SingletonPopup<PopupListSendClanAid> {
public:
    // As many slots as the server sends records of one's own.
    static constexpr int kSlots = 20;

    engine::Ref<engine::GameObject> noReq, hasReq;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<UiAidPack>> listAidPack;

    void Show(const std::vector<ClanAid>& list);
    // Claims the request `aidId` and adds its item, without a message.
    void ClaimAidClan(const std::string& aidId);
    void Close();
    static void RegisterTemplate();
};

// The clan's requests; the player's own are never offered.
class PopupListReqClanAid : public VASKPlugins::SingletonPopup<PopupListReqClanAid> {
public:
    // As many slots as the server sends records of the clan's.
    static constexpr int kSlots = 50;

    engine::Ref<engine::GameObject> noReq, hasReq;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<UiAidPack>> listAidPack;

    void Show(const std::vector<ClanAid>& list, bool canAccept);
    void Close();
    static void RegisterTemplate();
};
