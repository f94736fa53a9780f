/*
 * Runs the survival home panel from price to room: it shows what the next match costs, checks that
 * the player can pay, and then sends two requests in a chain. The first returns the player's
 * range, and its success handler sends the second, the join, with that range and a new level. The
 * accepted answer is kept in GameContext for the room scene, which is loaded once the panel is
 * hidden. The clickJoin flag is held over the whole chain, and the failure handlers and Show
 * release it.
 */
#include "pvp/survival/SurvivalHomeManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/GameContext.h"
#include "framework/time/AsynDateTime.h"
#include "liveops/DialogInapp.h"
#include "profile/GoldInapp.h"
#include "round/PvPLevelGenerator.h"
#include "pvp/RoomManager.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/survival/SurviveBase.h"
#include "pvp/survival/SurvivalJoinCost.h"
#include "pvp/survival/SurvivalKeys.h"
#include "pvp/survival/SurvivalRequests.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
// Survival rooms fly the level of the middle combat-power range, whoever joins.
constexpr int kSurvivalLevelRange = 3;
}  // namespace

void SurvivalHomeManager::OnCreate() {
    BasePopup::OnCreate();
    if (AsynDateTime* clock = AsynDateTime::Instance()) clock->AsynInternetTime(nullptr);
    mJoinPvPSurvivalBehaviour = gameObject()->AddComponent<survival::JoinPvPSurvivalBehaviour>();
    mPvPSurvivalTrafficBehaviour = gameObject()->AddComponent<survival::PvPSurvivalTrafficBehaviour>();
}

// A join that went through leaves clickJoin set, so it is cleared here or the button would do
// nothing when the panel opens again. The price is read anew because matches may have been counted
// since the last opening.
void SurvivalHomeManager::Show() {
    clickJoin = false;
    UpdateJoinCost();
    BasePopup::Show(nullptr, true, nullptr);
}

// A stored count of 3 shows 10000 with the gold icon, a count of 4 shows 1 with the crystal icon.
void SurvivalHomeManager::UpdateJoinCost() {
    const SurvivalJoinCost cost;
    const bool crystal = cost.GetBetType() == BetType::Crystal;
    if (joinButtonText) joinButtonText->SetText(std::to_string(cost.GetBetAmount()));
    if (goldIcon) goldIcon->SetActive(!crystal);
    if (crystalIcon) crystalIcon->SetActive(crystal);
}

void SurvivalHomeManager::ClickJoinRoom() {
    if (!RoomManager::CheckConnection()) return;
    const SurvivalJoinCost cost;
    const int amount = cost.GetBetAmount();
    // A balance equal to the price passes: 10000 gold is enough for a price of 10000, 9999 is not.
    // A free match has the price 0 in gold, so a balance of 0 gets through.
    if (cost.GetBetType() == BetType::Gold && GoldInapp::gold < amount) {
        UIDialogBuyItem::Instance()->CallShowGoldEnough(amount);
        return;
    }
    if (cost.GetBetType() == BetType::Crystal && GoldInapp::crystal < amount) {
        DialogConfirm::Instance()->Show(screenkit::Localize("msg_not_enough_crystal"),
                                        [] { DialogInapp::Instance()->Show(3, true); });
        return;
    }
    SendJoinCmd();
}

void SurvivalHomeManager::SendJoinCmd() {
    // A second press while either request is under way ends here, so one chain runs at a time.
    if (clickJoin || !mPvPSurvivalTrafficBehaviour) return;
    clickJoin = true;
    // The answer can come after the panel is gone, so the callbacks test this reference before
    // they use it.
    engine::Ref<SurvivalHomeManager> self(this);
    mPvPSurvivalTrafficBehaviour->Send(
        SurviveBase::GetSuvivalUserInfo().id, engine::Prefs::GetInt(survival::kPointKey, 0),
        [self](const Clan::PvPSurvivalTrafficResponse& r) { if (self) self->OnSurvivalTrafficSuccess(r); },
        [self](const std::string& e) { if (self) self->OnSurvivalTrafficFaild(e); });
}

void SurvivalHomeManager::OnSurvivalTrafficSuccess(const Clan::PvPSurvivalTrafficResponse& res) {
    engine::Log::Info("OnSurvivalTrafficSuccess rangId = " + std::to_string(res.rangeId));
    rangId = res.rangeId;
    PvPLevelGenerator& generator = PvPLevelGenerator::Instance();
    // The server's range picks the room, while the level is built from the fixed constant. It has
    // to be created before ToJsonString writes it into the join request.
    generator.CreateLevelData(kSurvivalLevelRange);
    const Clan::PvPSurvivalUser me = SurviveBase::GetSuvivalUserInfo();
    engine::Ref<SurvivalHomeManager> self(this);
    mJoinPvPSurvivalBehaviour->Send(
        me.id, me.name, rangId, generator.ToJsonString(), [self](const JoinPvPSurvivalResponse& r) { if (self) self->OnJoinRoomSuccess(r); },
        [self](const std::string& e) { if (self) self->OnJoindRoomFaild(e); });
}

void SurvivalHomeManager::OnSurvivalTrafficFaild(const std::string& error) {
    clickJoin = false;
    engine::Log::Info("OnSurvivalTrafficFaild: " + error);
}

void SurvivalHomeManager::OnJoinRoomSuccess(const JoinPvPSurvivalResponse& res) {
    if (!res.room) {  // an accepted join names its room; without one there is nothing to wait in
        OnJoindRoomFaild("Error");
        return;
    }
    // A room whose level cannot be read cannot be flown alike by everyone: stay here.
    if (!PvPLevelGenerator::Instance().ParseLevelData(res.room->dataLevel)) {
        engine::Log::Warning("survival room level unreadable");
        OnJoindRoomFaild("Error");
        return;
    }
    engine::Log::Info("OnJoinRoomSuccess roomId = " + res.room->roomId);
    // The room id and the whole answer are stored before the scene change, because the room reads
    // its configuration from GameContext when it starts.
    engine::Prefs::SetString(survival::kRoomIdKey, res.room->roomId);
    GameContext::Instance()->survivalGameConfig() = res;
    // Popups outlive scenes: the panel closes first, then the room opens.
    Hide([] { engine::SceneManager::LoadScene(scene_names::kSurvivalRoom); });
}

// Serves a failed send as well as an accepted answer that has no room or no readable level; in
// each case the button works again and the player stays on the panel.
void SurvivalHomeManager::OnJoindRoomFaild(const std::string&) { clickJoin = false; }

void SurvivalHomeManager::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<SurvivalHomeManager>([](engine::GameObject& root, SurvivalHomeManager& p) {
        engine::Ref<SurvivalHomeManager> self(&p);
        AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        p.joinButton = AddButton(root, "joinButton", [self] { if (self) self->ClickJoinRoom(); });
        p.joinButtonText = AddText(*p.joinButton->gameObject(), "joinButtonText", {200, 80});
        // The cost reads as its currency's icon and amount beside the word "Join".
        engine::GameObject& join = *p.joinButton->gameObject();
        p.goldIcon = VASKPlugins::AddImage(join, "goldIcon", {70, 70})->gameObject();
        p.goldIcon->GetComponent<engine::Image>()->SetSprite("IconGold");
        p.crystalIcon = VASKPlugins::AddImage(join, "crystalIcon", {70, 70})->gameObject();
        p.crystalIcon->GetComponent<engine::Image>()->SetSprite("IconCrystal");
        screenkit::Caption(*AddText(join, "txtJoin"), "txt_arena_join");
        screenkit::Caption(*AddText(root, "txtTitle"), "txt_survival_mode");
        screenkit::Caption(*AddText(root, "txtIntro"), "txt_survival_intro");
        p.joinButtonText->SetAlignment(engine::TextAnchor::MiddleCenter);
        // Until the cost is read, one currency shows.
        p.crystalIcon->SetActive(false);
        // The paths repeat the names given above, parent first, so a renamed child must be renamed
        // here too. Both icons share the spot 40, 0 because UpdateJoinCost shows one of them at a
        // time.
        static constexpr screenkit::Spot kLayout[] = {
            {"txtTitle", 0, 560, 640, 110}, {"btnClose", 440, 560, 120, 120}, {"txtIntro", 0, 200, 880, 420},
            {"joinButton", 0, -200, 480, 150}, {"joinButton/txtJoin", -120, 0, 200, 80},
            {"joinButton/goldIcon", 40, 0, 70, 70}, {"joinButton/crystalIcon", 40, 0, 70, 70},
            {"joinButton/joinButtonText", 160, 0, 140, 80},
        };
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Backdrop", {0, 180}, {1000, 900});
    });
}
