#pragma once
// The actions of the sprite buttons, as one table from Method to the action it runs. A button
// releases by sending its member's name; Dispatch finds the action by that name, so an unknown
// or action-less name (Play, Relife, Invite) runs nothing and is reported.
//
// Boosters remember how they were selected: deselecting refunds a unit only when selecting took
// one from the stock, never for a free (VIP) or gold-bought selection.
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

    // Device reachability; a stand-in until the platform layer reports it.
    static inline bool IsNetworkAvailable = true;
    // The walkthrough links the device may open: https on these hosts only.
    static bool IsAllowedLink(const std::string& url);
    // The last link handed to the device (there is no browser here).
    static inline std::string lastOpenedUrl;
    // The endless walkthrough's entry in GAMESTATE::Url, shared with the round HUD's help.
    static constexpr int kEndlessLinkIndex = 160;

private:
    static inline std::array<Selection, 5> selection_{};
};
