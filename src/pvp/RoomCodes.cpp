/*
 * Packs a room's stake into its numeric code and runs the dialog where a player types such a code.
 * A code is the stake type times kCodeBase plus a random remainder, so dividing by kCodeBase gives
 * the type back. While the player types, codeRoomJoin is non-zero only for a valid code the player
 * can pay for, and both the join button and ClickJoin go by that field. The match itself is set up
 * in the callback handed to Hide.
 */
#include "pvp/RoomCodes.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomManager.h"
#include "round/GameManager.h"
#include "framework/screenkit/ScreenKit.h"

// Takes gold and crystal amounts alike, which works because the two sets do not overlap. Crystal5
// stands for a stake of 4, not 5. BetTypeToCoin must stay the inverse, so that an amount survives
// the round trip: 4 to Crystal5 and back to 4.
BetTypeAmount RoomCodeFactory::CoinToBetTypeAmount(int gold) {
    switch (gold) {
        case 1000: return BetTypeAmount::Gold1000;
        case 3000: return BetTypeAmount::Gold3000;
        case 5000: return BetTypeAmount::Gold5000;
        case 10000: return BetTypeAmount::Gold10000;
        case 4: return BetTypeAmount::Crystal5;
        case 7: return BetTypeAmount::Crystal7;
        case 20000: return BetTypeAmount::Gold20K;
        default: return BetTypeAmount::Nothing;
    }
}

int RoomCodeFactory::CoinToRoomCode(int coin) {
    // The random part has to stay below kCodeBase; a larger one would spill into the quotient and
    // turn the code into one for another stake.
    const int random = engine::Random::Range(0, kCodeBase);
    return random + kCodeBase * static_cast<int>(CoinToBetTypeAmount(coin));
}

int RoomCodeFactory::BetTypeToCoin(BetTypeAmount betType) {
    switch (betType) {
        case BetTypeAmount::Gold1000: return 1000;
        case BetTypeAmount::Gold3000: return 3000;
        case BetTypeAmount::Gold5000: return 5000;
        case BetTypeAmount::Gold10000: return 10000;
        case BetTypeAmount::Crystal5: return 4;
        case BetTypeAmount::Crystal7: return 7;
        case BetTypeAmount::Gold20K: return 20000;
        default: return 0;
    }
}

// Every type other than these two counts as gold, so a new crystal stake has to be added here and
// in ClickJoin as well.
bool RoomCodeFactory::IsCrystalCode(int roomCode) {
    const BetTypeAmount bet = ConvertRoomCodeToBetType(roomCode);
    return bet == BetTypeAmount::Crystal5 || bet == BetTypeAmount::Crystal7;
}

void UIDialogJoin::Show() { BasePopup::Show(nullptr, true, nullptr); }

void UIDialogJoin::Start() {
    // Each handler tests this reference before using it, so a call that comes after the dialog is
    // gone does nothing.
    engine::Ref<UIDialogJoin> self(this);
    if (engine::Button* b = btnClose.get()) b->onClick.AddListener([self] { if (self) self->ClickClose(); });
    if (engine::Button* b = btnJoin.get()) {
        b->onClick.AddListener([self] { if (self) self->ClickJoin(); });
        // Nothing typed yet: nothing to join.
        b->SetInteractable(codeRoomJoin != 0);
    }
    if (engine::InputField* input = inputCode.get()) input->onValueChanged.AddListener([self](const std::string&) {
            if (self) self->OnValueChange();
        });
}

void UIDialogJoin::OnValueChange() {
    // Cleared before any check, so a text that fails one leaves no earlier code behind to join
    // with.
    codeRoomJoin = 0;
    // Join takes a press only while the code typed is valid and affordable.
    struct JoinUsable {
        UIDialogJoin& d;
        // Done in a destructor so that the early return for an invalid text and the normal end
        // both update the button, after codeRoomJoin has its final value.
        ~JoinUsable() {
            if (engine::Button* b = d.btnJoin.get()) b->SetInteractable(d.codeRoomJoin != 0);
        }
    } usable{*this};
    engine::Text* note = txtNoteCode.get();
    // Red is the colour for both refusals; only the affordable case below changes it to yellow.
    if (note) note->SetColor(engine::Color::red());
    const std::string text = inputCode ? inputCode->text() : std::string();
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // The whole text must be one number: "12a" stops before the end and a number too big for int
    // sets the error. Codes below kCodeBase, negative ones included, have a quotient of zero or
    // less and carry no stake type.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || code / RoomCodeFactory::kCodeBase <= 0) {
        if (note) note->SetText(screenkit::Localize("msg_code_room_not_valid"));
        return;
    }
    const int stake = RoomCodeFactory::RoomCodeToCoin(code);
    const bool crystal = RoomCodeFactory::IsCrystalCode(code);
    // The stake is checked against the balance of its own currency, so 4 crystals are never
    // compared with gold.
    const bool affordable = crystal ? GoldInapp::CheckCrystal(stake) : GoldInapp::CheckGold(stake);
    if (affordable) {
        if (note) {
            note->SetColor(engine::Color::yellow());
            note->SetText(screenkit::Localize(crystal ? "msg_bet_amount_crystal" : "msg_bet_amount_gold", std::to_string(stake)));
        }
        codeRoomJoin = code;
    } else if (note) {
        note->SetText(screenkit::Localize(crystal ? "msg_not_enough_x_crystal" : "msg_not_enough_x_gold", std::to_string(stake)));
    }
}

void UIDialogJoin::ClickJoin() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    if (codeRoomJoin == 0) return;
    // A stored level of 4 still gets the message and 5 is the first to pass; with no stored level
    // the default 0 is refused too. The dialog stays open, since Hide is not reached.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) <= 4) {
        hangar::ShowMessage(screenkit::Localize("msg_pass_x_lv_campaign_first", "4"));
        return;
    }
    // Copied so that the callback below depends neither on the dialog nor on what the field holds
    // by then.
    const int code = codeRoomJoin;
    GameManager::difficultLevelCampaign = 0;
    // Counted on the press, before the join has any outcome.
    DailyQuestManager::UpdateData(1, TypeDailyQuest::SOCIAL, 35);
    Hide([code] {
        const BetTypeAmount bet = RoomCodeFactory::ConvertRoomCodeToBetType(code);
        BetType betType = BetType::Gold;
        PVPType type = PVPType::PvP1vs1;
        // The stake type alone picks the match: Crystal5 is a plain 1vs1 for crystals, Crystal7
        // the super variant with its extra global settings, and the rest stay a 1vs1 for gold.
        if (bet == BetTypeAmount::Crystal5) {
            betType = BetType::Crystal;
        } else if (bet == BetTypeAmount::Crystal7) {
            betType = BetType::Crystal;
            type = PVPType::PvP1vs1Super;
            ItemManager::isPvpFullSkill = true;
            ItemManager::DisableSkinSuperLeague();
        }
        PvPGameConfig config =
            PvPGameConfig::CreateGameConfig(2, RoomCodeFactory::RoomCodeToCoin(code), betType, std::to_string(code), type, 3);
        // The coded room's filter chain: the codes of the player's own range.
        config.roomFilters = RoomManager::CalcDevideCPRange(true, RoomManager::CalcCPRange());
        PvPGameFlowHandler::Instance()->JoinRoomWithCode(config);
    });
}

void UIDialogJoin::ClickClose() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    Hide();
}

namespace {

// Joining by code: close at the corner, the code field with its note under it, join at the bottom.
constexpr screenkit::Spot kJoinLayout[] = {
    {"Frame", 0, 0, 800, 500},
    {"Frame/BtnClose", 340, 190, 110, 110},
    {"Frame/InputCode", 0, 90, 600, 90},
    {"Frame/NoteCode", 0, -10, 740, 60},
    {"Frame/BtnJoin", 0, -150, 360, 130},
};

}  // namespace

void UIDialogJoin::RegisterTemplate() {
    // Fills in the dialog's references only; the handlers are attached in Start.
    VASKPlugins::RegisterPopupTemplate<UIDialogJoin>([](engine::GameObject& root, UIDialogJoin& d) {
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 500});
        screenkit::AddPanelLook(*frame);
        engine::GameObject* field = VASKPlugins::AddUiChild(*frame, "InputCode", {600, 80});
        auto* input = field->AddComponent<engine::InputField>();
        // Codes have to fit in seven characters, which limits how large kCodeBase times the
        // highest stake type may grow.
        input->SetCharacterLimit(7);
        screenkit::AddInputLook(*field, "msg_enter_room_code");
        d.inputCode = input;
        d.txtNoteCode = VASKPlugins::AddText(*frame, "NoteCode");
        screenkit::CentreText(d.txtNoteCode.get());
        d.btnJoin = VASKPlugins::AddButton(*frame, "BtnJoin", nullptr);
        d.btnClose = VASKPlugins::AddButton(*frame, "BtnClose", nullptr);
        // Comes after the children are added because kJoinLayout names them by path; renaming a
        // child means changing its path there too.
        screenkit::LayOut(root, kJoinLayout);
        screenkit::AddLabel("btn_join", root, "Frame/BtnJoin");
    });
}
