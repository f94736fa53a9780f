#pragma once
// The actions of the sprite buttons, as one table from Method to the action it runs. A button
// releases by sending its member's name; Dispatch finds the action by that name, so an unknown
// or action-less name (Play, Relife, Invite) runs nothing and is reported.
//
// Boosters remember how they were selected: deselecting gives one unit back to the stock, except
// for a selection that was free at the player's VIP level (refunding those would mint stock).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "round/actions/ButtonMethod.h"

// What an action may touch: the button's own object and its scene targets.
struct ButtonContext {
    engine::Ref<engine::GameObject> self;
    engine::Ref<engine::GameObject> gob, gob2, gob3;
    int indexShow = 0;
    bool endless = false;
    bool bossLevel = false;
    bool checkRLC = false;
};

class ButtonActions {
public:
    using Action = void (*)(ButtonContext&);
    struct Entry {
        Method method;
        Action action;  // null: this member has no action of its own
    };

    enum class Booster { Life = 0, Power = 1, Super = 2, Boom = 3, Shield = 4 };
    enum class Selection { None, FromStock, Free, Bought };
    struct BoosterInfo {
        Method method;
        int freeFromVip;  // 0: never free
        int buyItem;
        int price;
    };
    static constexpr int kReviveGoldPrice = 2000;
    static constexpr const char* kNotEnoughGold = "Not enough gold.\n Buy more?";
    static constexpr const char* kNotEnoughCrystal = "Not enough crystal.\n Buy more?";

    static const std::array<Entry, kMethodCount>& Table();
    static Action Find(Method method);
    // Runs the named action; false (logged) when no action answers the name.
    static bool Dispatch(std::string_view name, ButtonContext& ctx);

    static const BoosterInfo& Info(Booster booster);
    static bool& Flag(Booster booster);
    static int& Stock(Booster booster);
    static Selection& SelectedBy(Booster booster) { return selection_[static_cast<size_t>(booster)]; }
    static bool IsFree(Booster booster);
    static void Toggle(Booster booster, ButtonContext& ctx);
    // Forget how boosters were selected (a new loadout).
    static void ResetSelections() { selection_.fill(Selection::None); }

    // True unless the device reports that no network is reachable.
    static bool IsNetworkAvailable();
    // The walkthrough links the device may open: https on these hosts only.
    static bool IsAllowedLink(const std::string& url);
    // Hands a link to the device: `openUrl` when the platform layer installs one, else only
    // logged; either way a message tells the player where the link went (or that it cannot be
    // opened here). The last link handed over is kept in lastOpenedUrl.
    static void OpenUrl(const std::string& url);
    static inline std::function<void(const std::string&)> openUrl;
    static inline std::string lastOpenedUrl;
    // Puts the link hook, the last link and the selections back to a fresh start (all
    // value-initialised).
    static void ResetStatics() {
        openUrl = nullptr;
        lastOpenedUrl = {};
        selection_ = {};
    }
    // Our pages behind Fanpage, Rate (and a yes to the rating question) and More.
    static constexpr const char* kSocialPage = "https://www.facebook.com/voidrushgame";
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.voidrush.game";
    static constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/dev?id=voidrush.studio";
    // The endless walkthrough's entry in GAMESTATE::Url (the round HUD's help, scene index 161).
    static constexpr int kEndlessLinkIndex = 160;
    // The entry a sprite help button with scene index 81 opens.
    static constexpr int kSpriteHelpLinkIndex = 80;

private:
    static inline std::array<Selection, 5> selection_{};
};
