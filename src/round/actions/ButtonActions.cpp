/*
 * Holds what each sprite button does and finds it by name. Dispatch turns the name into a Method,
 * Find indexes kTable with it, and the action runs on the caller's ButtonContext, which it may
 * change for the next press. Most state lives outside, in static fields of ItemManager and
 * GameManager, so actions affect each other through it: pausing sets what resuming clears, and
 * leaving for home drops the chosen boosters. Boosters share one path, Toggle, which keeps flag,
 * stock and selection in step. Payments are checked first, then taken, and only then is the
 * purchase granted.
 */
#include "round/actions/ButtonActions.h"

#include <algorithm>

#include "backend/Tutorial.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/time/NetworkReachability.h"
#include "round/hooks/RoundPopups.h"
#include "round/items/DialogItemManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "round/GameManager.h"
#include "round/hooks/PvPMatch.h"
#include "round/hud/DialogPauseAds.h"
#include "engine/GameObject.h"
#include "round/pause/PauseActions.h"
#include "services/RewardedVideo.h"
#include "services/FBManager.h"

namespace {

using Booster = ButtonActions::Booster;
using Selection = ButtonActions::Selection;

// An unset or dead target is skipped, so an action can name gob, gob2 or gob3 without knowing
// whether the scene filled them in.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (engine::GameObject* go = obj.get()) go->SetActive(active);
}

// Scene changes normally go through WaitScene; OpenDirect below bypasses it and is used by
// LeaveHome.
void Open(const char* scene) { WaitScene::Instance()->LoadScene(scene); }
void OpenDirect(const char* scene) { engine::SceneManager::LoadScene(scene); }

// Without a dialog only the text is logged and both callbacks are dropped, so nothing that must
// happen may depend on yes or no being called.
void Message(const std::string& text, std::function<void()> yes = nullptr, std::function<void()> no = nullptr) {
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(text, std::move(yes), std::move(no), "");
    else engine::Log::Warning("ButtonActions: no message dialog for \"" + text + "\"");
}

void OpenShop(int tab) {
    if (!round_popups::openShop(tab, true, nullptr)) engine::Log::Warning(fmt::format("ButtonActions: no shop to open on tab {}", tab));
}

// Flags and selections are cleared together because Toggle reads both: the flag decides whether a
// press deselects, the selection whether that press refunds. Nothing goes back to the stock here,
// so units already taken stay spent.
void ClearBoosters() {
    ItemManager::activeBoom = ItemManager::activeInvi = false;
    ItemManager::life = ItemManager::powerUp = ItemManager::superPower = false;
    ButtonActions::ResetSelections();
}

// Both the cached balance and the stored one: a spend the store cannot cover would only be
// clamped at 0 there, selling for less than the price.
bool CanPayGold(int price) { return GoldInapp::CheckGold(price) && DecodeData::Get(GAMESTATE::GOLD, 0) >= price; }
// The crystal twin of CanPayGold: the cached and the stored balance must both cover the price.
bool CanPayCrystal(int price) {
    return GoldInapp::CheckCrystal(price) && DecodeData::Get(GAMESTATE::CRYSTAl, 0) >= price;
}

void RestoreVolume() { engine::AudioListener::SetVolume(SoundManager::MAX_VOLUME); }

// After a paid or earned revive in endless (not a tournament) the saved run continues.
void KeepEndlessSave(const ButtonContext& ctx) {
    const GameManager* gm = GameManager::Instance.get();
    // With no GameManager the run counts as an ordinary endless one and the save is kept.
    if (ctx.endless && !(gm && gm->isTournament)) engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 1);
}

// The round stays frozen under the resume dialog until the player resumes; when the dialog
// cannot be made the ship comes back at once, so a paid revive is never lost.
void ShowResumeDialog() {
    if (DialogPauseAds* resume = DialogPauseAds::Instance()) {
        resume->Show();
        return;
    }
    // These two calls stand in for the dialog. When it does show, the ResumeAds action makes the
    // second call later, on the player's press.
    PauseActions::ShowResumeAfterRevive(nullptr);
    PauseActions::ResumeAfterRevive(nullptr, GameManager::Instance.get());
}

// Called only after a revive has been paid for, so a refused payment leaves the result flag as it
// was.
void ClearResultFlag() {
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = false;
}

// The label is looked up under gob2: a stock of 3 reads "x3", while a booster free at the player's
// VIP level reads "Unlimit" whatever its stock. Buttons without such a label are left alone.
void ShowStockLabel(Booster b, ButtonContext& ctx) {
    engine::GameObject* holder = ctx.gob2.get();
    engine::Text* label = holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
    if (!label) return;
    label->SetText(ButtonActions::IsFree(b) ? "Unlimit" : "x" + std::to_string(ButtonActions::Stock(b)));
}

// Image 1 is the selected look and image 0 the plain one. This only draws; the selection itself is
// kept by Flag and SelectedBy.
void ShowSelected(ButtonContext& ctx, bool selected) {
    engine::GameObject* self = ctx.self.get();
    if (ImageChange* image = self ? self->GetComponent<ImageChange>() : nullptr) image->ChangeImage(selected ? 1 : 0);
}

// Stock hands out a bare reference to the counter, so a change made through it has to be followed
// by ItemManager's own update for that booster. Toggle does this at its end.
void StoreStock(Booster b) {
    switch (b) {
        case Booster::Life: ItemManager::UpdateNumLife(false); break;
        case Booster::Power: ItemManager::UpdateNumPower(false); break;
        case Booster::Super: ItemManager::UpdateNumSuper(false); break;
        case Booster::Boom: ItemManager::UpdateNumBoom(false); break;
        case Booster::Shield: ItemManager::UpdateNumShield(false); break;
    }
}

// The way home shared by HomeNotAds and by both "next" actions once the last level is reached.
void LeaveHome(ButtonContext& ctx) {
    if (ctx.endless && ctx.bossLevel) {
        engine::Log::Info("ButtonActions: tournament detail not refreshed (no tournament detail read)");
    }
    ClearBoosters();
    RestoreVolume();
    ItemManager::isPause = false;
    GameManager::difficultLevelCampaign = 0;
    OpenDirect("Home");
}

// Does not check the upper limit itself. Callers compare levelScene with MAX_LEVEL first and go
// home instead of advancing past it.
void AdvanceLevel() { GameManager::levelScene += 1; }

// The rating question after the first clear of levels 4, 7 and 10, then `next`.
void RatingThen(std::function<void()> next) {
    const int level = GameManager::levelScene;
    const bool ask = ItemManager::statusFirstGame && (level == 4 || level == 7 || level == 10) &&
                     engine::Prefs::GetInt(stored_keys::RATE_GAME, 0) == 0;
    if (!ask) return;
    // Both answers run `next`, but only yes stores RATE_GAME. After a no, the question can
    // therefore come up again at the next of the three levels. `next` is held by value because the
    // answer comes after this function has returned.
    Message(
        screenkit::Localize(LocalizationKey::popup_do_you_like_game),
        [next] {
            engine::Prefs::SetInt(stored_keys::RATE_GAME, 1);
            ButtonActions::OpenUrl(ButtonActions::kStorePage);
            next();
        },
        next);
}

// Shared by the three buttons of the victory screen. Only a replay keeps the campaign difficulty;
// home and next reset it to 0. A round without a level number goes to the upgrade scene whichever
// button was pressed.
void Victory(Method which, ButtonContext& ctx) {
    if (which != Method::ReplayVictory) GameManager::difficultLevelCampaign = 0;
    if (GameManager::levelScene == 0) {
        Open("Upgrade");
        return;
    }
    if (which == Method::HomeVictory) {
        ItemManager::isPause = false;
        RestoreVolume();
    }
    // This must come before any AdvanceLevel, so that the last level leads home instead of to a
    // level past MAX_LEVEL.
    if (which == Method::NextVictory && GameManager::levelScene >= SyncDataUtil::MAX_LEVEL) {
        LeaveHome(ctx);
        return;
    }
    // Read while levelScene is still the level just cleared: after level 4 the question is asked
    // at 4, not 5. RatingThen repeats the same test, so levelScene must not move in between.
    const int level = GameManager::levelScene;
    const bool ask = ItemManager::statusFirstGame && (level == 4 || level == 7 || level == 10) &&
                     engine::Prefs::GetInt(stored_keys::RATE_GAME, 0) == 0;
    // Copied because `next` may run from the rating dialog, when the ctx reference may no longer
    // be valid.
    engine::Ref<engine::GameObject> self = ctx.self, gob = ctx.gob;
    std::function<void()> next;
    switch (which) {
        case Method::HomeVictory: next = [] { Open("Home"); }; break;
        case Method::NextVictory: next = [] { AdvanceLevel(); Open("ChoseLevel"); }; break;
        default:
            // Hides the object two levels above the button, then shows gob. Each step up is
            // checked, so a button nested less deeply hides nothing and still shows gob.
            next = [self, gob] {
                engine::GameObject* s = self.get();
                engine::Transform* parent = s ? s->transform()->parent() : nullptr;
                engine::Transform* grand = parent ? parent->parent() : nullptr;
                if (grand) grand->gameObject()->SetActive(false);
                SetActive(gob, true);
            };
    }
    if (ask) RatingThen(next);
    else if (which == Method::NextVictory) AdvanceLevel();
}

// Offers the booster for gold when the stock is empty. Showing the dialog changes nothing; flag
// and selection are set only in the confirm callback, which may run after Toggle has finished.
void BuyBooster(Booster b, ButtonContext& ctx) {
    const ButtonActions::BoosterInfo& info = ButtonActions::Info(b);
    UIDialogBuyItem* dialog = UIDialogBuyItem::Instance();
    if (!dialog) {
        engine::Log::Warning("ButtonActions: no buy dialog");
        return;
    }
    // The confirm callback needs its own context, since the caller's reference may not outlive the
    // dialog.
    ButtonContext copy = ctx;
    dialog->Show(info.buyItem, info.price,
                 [b, copy]() mutable {
                     const int price = ButtonActions::Info(b).price;
                     // The balance is tested at the moment of confirming, not when the dialog
                     // opens, so gold spent in between is taken into account.
                     if (!CanPayGold(price)) {
                         const int tab = copy.indexShow;
                         Message(ButtonActions::kNotEnoughGold, [tab] { OpenShop(tab); });
                         return;
                     }
                     GoldInapp::UpdateGold(-price, SpendGold::ItemInGame);
                     ButtonActions::Flag(b) = true;
                     // A bought booster is used directly and never enters the stock. Deselecting
                     // it later adds one unit: Life bought for 5000 at stock 0 and then deselected
                     // leaves a stock of 1, not the gold.
                     ButtonActions::SelectedBy(b) = Selection::Bought;
                     ShowSelected(copy, true);
                 },
                 nullptr, false, false);
}

// Table entries are plain function pointers taking only a context, so each booster needs a
// function of its own to pass its enumerator to Toggle.
#define BOOSTER_ACTION(name, booster) \
    void name(ButtonContext& ctx) { ButtonActions::Toggle(booster, ctx); }
BOOSTER_ACTION(ActiveLife, Booster::Life)
BOOSTER_ACTION(ActivePower, Booster::Power)
BOOSTER_ACTION(ActiveSuper, Booster::Super)
BOOSTER_ACTION(ActiveBoom, Booster::Boom)
BOOSTER_ACTION(ActiveShied, Booster::Shield)
#undef BOOSTER_ACTION

void RelifeGold(ButtonContext& ctx) {
    // Nothing of the lost screen is touched before this check passes, so a player who cannot pay
    // can still choose another way on.
    if (!CanPayGold(ButtonActions::kReviveGoldPrice)) {
        const int tab = ctx.indexShow;
        Message(ButtonActions::kNotEnoughGold, [tab] { OpenShop(tab); });
        return;
    }
    GoldInapp::UpdateGold(-ButtonActions::kReviveGoldPrice, SpendGold::Relife);
    ClearResultFlag();
    if (engine::GameObject* self = ctx.self.get()) {
        if (engine::Transform* parent = self->transform()->parent()) parent->gameObject()->SetActive(false);
    }
    if (engine::GameObject* moved = ctx.gob2.get()) moved->transform()->SetLocalPosition({-2.1f, -4.17f, 0.0f});
    SetActive(ctx.gob3, true);
    KeepEndlessSave(ctx);
    SetActive(ctx.gob, false);
    // Comes last because, when no dialog can be made, it resumes the round at once; the panels
    // must already be switched by then.
    ShowResumeDialog();
}

// Below VIP 5 there is one revive for 1 crystal and the button disappears. From VIP 5 the first
// press costs 1, keeps the button and labels it "x2"; the second costs 2 and hides it.
void RelileCrystal(ButtonContext& ctx) {
    // The second crystal revive through the same button costs 2 from VIP 5.
    const bool second = ctx.checkRLC && ItemManager::vip >= 5;
    const int price = second ? 2 : 1;
    if (!CanPayCrystal(price)) {
        Message(ButtonActions::kNotEnoughCrystal, [] { OpenShop(3); });
        return;
    }
    GoldInapp::UpdateCrystal(-price, SpendCrystal::Relife);
    ClearResultFlag();
    if (second) {
        SetActive(ctx.self, false);
    } else {
        // Written into the caller's context, so the second press is recognised only if the same
        // ButtonContext is passed again.
        ctx.checkRLC = true;
        if (ItemManager::vip < 5) {
            SetActive(ctx.self, false);
        } else if (engine::GameObject* holder = ctx.gob2.get()) {
            if (engine::Text* t = holder->GetComponentInChildren<engine::Text>(true)) t->SetText("x2");
        }
    }
    KeepEndlessSave(ctx);
    SetActive(ctx.gob, false);
    ShowResumeDialog();
}

// Three conditions are tested in turn and the first that fails decides the answer: a stored level
// above 10 (a missing value counts as 1), a reachable network, and a login. A missing login shows
// gob instead of a message.
void Tournament(ButtonContext& ctx) {
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= 10) {
        Message("Please pass 10 levels in campaign mode first!");
    } else if (!ButtonActions::IsNetworkAvailable()) {
        Message("Check Internet \n connection!");
    } else if (!FBManager::Instance()->isLogin) {
        SetActive(ctx.gob, true);
    } else {
        Open("Tournament");
    }
}

void Tutorial(ButtonContext& ctx) {
    // Levels count from 1 and links from 0, so level 3 opens entry 2. With levelScene 0 the index
    // is -1, which the range test below turns into an empty link.
    const int index = ctx.indexShow == 81 ? ButtonActions::kSpriteHelpLinkIndex : GameManager::levelScene - 1;
    const auto& links = GAMESTATE::Url;
    const std::string link = index >= 0 && index < static_cast<int>(links.size()) ? links[static_cast<size_t>(index)] : "";
    if (link.empty()) {
        engine::Log::Info("Link is not availale");
        return;
    }
    if (!ButtonActions::IsAllowedLink(link)) {
        engine::Log::Warning("ButtonActions: walkthrough link refused: " + link);
        return;
    }
    ButtonActions::OpenUrl(link);
}

// Works only while Playing, so a press on a result screen cannot freeze time. Time scale, isPause,
// volume and the panel change together, and ResumeAction undoes all four.
void PauseAction(ButtonContext& ctx) {
    if (GameManager::state != GameManager::State::Playing) return;
    SetActive(ctx.gob, true);
    engine::Time::SetTimeScale(0.0f);
    ItemManager::isPause = true;
    engine::AudioListener::SetVolume(0.0f);
}

void ResumeAction(ButtonContext& ctx) {
    SetActive(ctx.gob, false);
    engine::Time::SetTimeScale(1.0f);
    ItemManager::isPause = false;
    // The volume returns to MAX_VOLUME, not to whatever it was before the pause.
    RestoreVolume();
}

// Passes the press to gob by message name; an object that does not handle the message is not an
// error.
void Forward(ButtonContext& ctx, const char* message) {
    if (engine::GameObject* target = ctx.gob.get()) target->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Differs from a null entry: Dispatch treats this as handled and returns true, while null logs a
// warning and returns false.
void Nothing(ButtonContext&) {}

using E = ButtonActions::Entry;
// Find uses the Method value as the index, so rows must stand in the order of the enumerators. The
// method column is not consulted there, and a row out of place would run another button's action.
const std::array<E, kMethodCount> kTable = {{
    {Method::Home, [](ButtonContext&) { ItemManager::isPause = false; ClearBoosters(); RestoreVolume(); Open("Home"); }},
    {Method::HomeNotAds, LeaveHome},
    {Method::Play, nullptr},
    {Method::Replay, [](ButtonContext&) { ItemManager::activeBoom = ItemManager::activeInvi = false; }},
    {Method::NextLevel, [](ButtonContext& ctx) {
         GameManager::difficultLevelCampaign = 0;
         // At the last level there is nothing to advance to, so the home path runs instead,
         // clearing the boosters as well.
         if (GameManager::levelScene >= SyncDataUtil::MAX_LEVEL) LeaveHome(ctx);
         else AdvanceLevel();
     }},
    {Method::Relife, nullptr},
    {Method::ExitGame, [](ButtonContext&) {
         ItemManager::activeBoom = ItemManager::activeInvi = ItemManager::life = false;
         ItemManager::startShip = 0;
         GameManager::difficultLevelCampaign = 0;
         engine::Application::Quit();
     }},
    {Method::Resume, ResumeAction},
    {Method::Pause, PauseAction},
    {Method::ChoseLevel, [](ButtonContext&) { Open("ChoseLevel"); }},
    {Method::Setting, [](ButtonContext& ctx) { SetActive(ctx.gob, true); }},
    {Method::Invite, nullptr},
    {Method::LeadBoard, Nothing},
    {Method::Sound, [](ButtonContext& ctx) { SetActive(ctx.gob, PauseActions::ToggleSound() == 1); }},
    {Method::Music, [](ButtonContext& ctx) { SetActive(ctx.gob, PauseActions::ToggleMusic() == 1); }},
    {Method::ClosePopup, [](ButtonContext& ctx) { SetActive(ctx.gob, false); }},
    {Method::CrossAds, [](ButtonContext& ctx) { Forward(ctx, "OnClickFloatAds"); }},
    {Method::StartGame, [](ButtonContext& ctx) {
         DialogItemManager::check = true;
         if (ctx.endless) {
             // Starting endless from the menu gives up any saved run: 0 here is the counterpart of
             // the 1 that KeepEndlessSave writes after a revive. The revive count restarts with
             // it.
             engine::Prefs::SetInt(stored_keys::SAVE_GAME_NEW, 0);
             GameManager::relifeInlevel = 0;
             Open("LoadingEndLess");
         } else {
             Open("Loading");
         }
     }},
    {Method::ActiveLife, ActiveLife},
    {Method::ActivePower, ActivePower},
    {Method::ActiveSuper, ActiveSuper},
    {Method::InApp, [](ButtonContext& ctx) { OpenShop(ctx.indexShow); }},
    {Method::YesPopup, [](ButtonContext& ctx) { Forward(ctx, "OnClickYes"); }},
    {Method::NoPopup, [](ButtonContext& ctx) { Forward(ctx, "OnClickNo"); }},
    {Method::Control, [](ButtonContext&) { ItemManager::ChangeDrag(); }},
    {Method::PositionDrag, [](ButtonContext&) { ItemManager::ChangePositionDrag(); }},
    {Method::EndLess, [](ButtonContext&) { Open("EndLessChose"); }},
    {Method::ShopUpgrade, [](ButtonContext&) { Open("Upgrade"); }},
    {Method::ResumeAds, [](ButtonContext&) {
         // Finishes the revive that ShowResumeDialog left frozen.
         PauseActions::ResumeAfterRevive(DialogPauseAds::Current(), GameManager::Instance.get());
     }},
    {Method::HomeVictory, [](ButtonContext& ctx) { Victory(Method::HomeVictory, ctx); }},
    {Method::NextVictory, [](ButtonContext& ctx) { Victory(Method::NextVictory, ctx); }},
    {Method::ReplayVictory, [](ButtonContext& ctx) { Victory(Method::ReplayVictory, ctx); }},
    {Method::RelifeGold, RelifeGold},
    {Method::DoubleGold, Nothing},
    {Method::DailyTask, [](ButtonContext&) { Open("DailyTask"); }},
    {Method::Achiverment, [](ButtonContext&) { Open("Achivement"); }},
    // The free-gold video credits nothing even when watched; without a video it only says so.
    {Method::FreeGold, [](ButtonContext&) { RewardedVideo::Request([] { engine::Log::Info("TimesShowVideo: Free Coin"); }); }},
    {Method::ActiveShied, ActiveShied},
    {Method::ActiveBoom, ActiveBoom},
    {Method::HomeLose, [](ButtonContext&) { ItemManager::isPause = false; ClearBoosters(); }},
    {Method::ShowProfile, Nothing},
    {Method::RelileCrystal, RelileCrystal},
    {Method::Home4PvP, [](ButtonContext&) { pvp_match::leaveRoom([] { Open("Home"); }); }},
    {Method::LeaveRoom4PvP, [](ButtonContext&) { pvp_match::leaveRoom([] { Open("EndLessChose"); }); }},
    {Method::LeaderBoard, [](ButtonContext&) { Open("LeaderBroad"); }},
    {Method::Vip, [](ButtonContext&) { Open("Vip"); }},
    {Method::Event, [](ButtonContext&) { Open("Event"); }},
    {Method::Tournament, Tournament},
    {Method::Fanpage, [](ButtonContext&) { ButtonActions::OpenUrl(ButtonActions::kSocialPage); }},
    {Method::Rate, [](ButtonContext&) { ButtonActions::OpenUrl(ButtonActions::kStorePage); }},
    {Method::GiftCode, [](ButtonContext&) { Message("Comming Soon!"); }},
    {Method::More, [](ButtonContext&) { ButtonActions::OpenUrl(ButtonActions::kDeveloperPage); }},
    {Method::Tutorial, Tutorial},
    {Method::GameTournament, [](ButtonContext&) { Open("Tournament"); }},
    {Method::RankingPvP, [](ButtonContext&) { Open("PvPRanking"); }},
}};

// Indexed by the Booster value, so the rows keep the order Life, Power, Super, Boom, Shield. The
// columns are method, free-from VIP level, buy item and gold price: Life is free from VIP 10 and
// otherwise costs 5000.
constexpr std::array<ButtonActions::BoosterInfo, 5> kBoosters = {{
    {Method::ActiveLife, 10, 2, 5000},
    {Method::ActivePower, 0, 0, 1000},
    {Method::ActiveSuper, 9, 1, 2000},
    {Method::ActiveBoom, 7, 3, 4000},
    {Method::ActiveShied, 8, 4, 3000},
}};

}  // namespace

const std::array<ButtonActions::Entry, kMethodCount>& ButtonActions::Table() { return kTable; }

// Null covers both a value outside the table and a row without an action; Dispatch handles the two
// alike.
ButtonActions::Action ButtonActions::Find(Method method) {
    const int i = static_cast<int>(method);
    if (i < 0 || i >= kMethodCount) return nullptr;
    return kTable[static_cast<size_t>(i)].action;
}

// The context is passed by reference, so what an action stores in it is there for the caller's
// next dispatch. True means an action ran, not that it achieved anything: a revive refused for
// lack of gold still returns true.
bool ButtonActions::Dispatch(std::string_view name, ButtonContext& ctx) {
    const std::optional<Method> method = MethodFromName(name);
    Action action = method ? Find(*method) : nullptr;
    if (!action) {
        engine::Log::Warning(fmt::format("ButtonActions: no receiver for \"{}\"", name));
        return false;
    }
    action(ctx);
    return true;
}

const ButtonActions::BoosterInfo& ButtonActions::Info(Booster booster) { return kBoosters[static_cast<size_t>(booster)]; }

// Returns the live ItemManager field, not a copy, so callers select or deselect by assigning to
// the result.
bool& ButtonActions::Flag(Booster booster) {
    switch (booster) {
        case Booster::Life: return ItemManager::life;
        case Booster::Power: return ItemManager::powerUp;
        case Booster::Super: return ItemManager::superPower;
        case Booster::Boom: return ItemManager::activeBoom;
        case Booster::Shield: return ItemManager::activeInvi;
    }
    // Reached only with a value that is none of the enumerators.
    return ItemManager::life;
}

int& ButtonActions::Stock(Booster booster) {
    switch (booster) {
        case Booster::Life: return ItemManager::numLife;
        case Booster::Power: return ItemManager::numPower;
        case Booster::Super: return ItemManager::numSuper;
        case Booster::Boom: return ItemManager::numBoom;
        case Booster::Shield: return ItemManager::numShield;
    }
    return ItemManager::numLife;
}

bool ButtonActions::IsFree(Booster booster) {
    const int freeFrom = Info(booster).freeFromVip;
    // The test for above 0 is what keeps Power, listed with 0, from being free to everyone.
    // Shield, listed with 8, is paid at VIP 7 and free at VIP 8.
    return freeFrom > 0 && ItemManager::vip >= freeFrom;
}

// One press of a booster button. A selected booster is deselected; otherwise it is taken free if
// the VIP level allows, then from stock, and only then offered for gold. With a stock of 2,
// pressing twice goes 2, 1, 2.
void ButtonActions::Toggle(Booster b, ButtonContext& ctx) {
    bool& flag = Flag(b);
    int& stock = Stock(b);
    Selection& how = SelectedBy(b);
    if (flag) {
        flag = false;
        ShowSelected(ctx, false);
        // Goes by how the booster was selected, not by the current VIP level, so a unit taken from
        // stock is returned even if the booster has since become free.
        if (how != Selection::Free) stock += 1;
        how = Selection::None;
    } else if (IsFree(b)) {
        flag = true;
        how = Selection::Free;
        ShowSelected(ctx, true);
    } else if (stock >= 1) {
        flag = true;
        how = Selection::FromStock;
        stock -= 1;
        ShowSelected(ctx, true);
    } else {
        // May return with the flag still false, since the purchase waits for the player's answer.
        // The two calls below then see an unchanged stock.
        BuyBooster(b, ctx);
    }
    StoreStock(b);
    ShowStockLabel(b, ctx);
}

bool ButtonActions::IsNetworkAvailable() { return NetworkReachability::IsReachable(); }

void ButtonActions::OpenUrl(const std::string& url) {
    // Recorded before the hook is tried, so the link is kept even when no hook is installed.
    lastOpenedUrl = url;
    // The page opens outside the game (or not at all here): the player is told which, so a
    // link button never looks as if it did nothing.
    const bool handedOver = static_cast<bool>(openUrl);
    if (handedOver) openUrl(url);
    else engine::Log::Info("Open URL: " + url);
    // The message depends only on whether a hook was installed; it does not show that the page
    // really opened.
    const std::string told = screenkit::Localize(handedOver ? "msg_link_opens_in_browser" : "msg_link_cannot_open_here", url);
    if (DialogConfirm* dialog = DialogConfirm::Instance()) dialog->Show(told);
    else engine::Log::Warning("ButtonActions: no message dialog for \"" + told + "\"");
}

bool ButtonActions::IsAllowedLink(const std::string& url) {
    // The link is handed to the device's browser: only a secure link to a host the shipped
    // walkthrough links use, with no user part that could disguise another host.
    const std::string_view host = Tutorial::HttpsHost(url);
    if (host.empty() || url.find_first_of(" \t\r\n") != std::string::npos) return false;
    // What follows the host must be empty or begin a path, query or fragment. Anything else there,
    // such as a port like ":8080", is refused.
    const std::string_view rest = std::string_view(url).substr(std::string_view("https://").size() + host.size());
    if (!rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#') return false;
    const auto& hosts = Tutorial::Hosts();
    // The whole host has to match a listed one; a subdomain or a longer name ending in a listed
    // host does not count.
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}
