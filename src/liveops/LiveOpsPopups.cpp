/*
 * Builds the popup that suggests a ship, an upgrade card or a ship skin, and registers it together
 * with the spin popup. Show stores the kind of suggestion and Start reads it, draws a card or skin
 * the player can still gain, and leaves the pick in ItemManager. Its buttons either close the
 * popup or leave for the card or upgrade scene. Levels and ownership are read from DecodeData at
 * each draw, so nothing here caches the profile. The template creates the pictures and texts that
 * Start later fills or switches on.
 */
#include "liveops/LiveOpsPopups.h"

#include "engine/GameObject.h"
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"

#include <string>

#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// A row's position in kCardKeys is the card number passed to CardLevel and CardPicture and kept in
// cardRecommend, so reordering the rows changes which card a number means.
struct CardKey {
    const char* key;
    int fallback;
};
// By card number: its stored level and the level a player who never bought it has.
const CardKey kCardKeys[UIRecommnedGun::kCards] = {
    {stored_keys::CARD_SHEILD_TIME, 0}, {stored_keys::CARD_SUPER_TIME, 1}, {stored_keys::CARD_DAMAGE, 0},
    {stored_keys::CARD_POWER, 0},       {stored_keys::CARD_SLOW_BULLET, 0}, {stored_keys::CARD_SLOW_ENEMY, 0},
    {stored_keys::CARD_BOMB_DAME, 0},   {stored_keys::CARD_DRONE_TIME, 0},  {stored_keys::CARD_QUEST_DROP, 0},
    {stored_keys::CARD_LUCKY_SHIP, 0},
};
constexpr int kCompleteLevel = 3;  // above it a card has nothing left to upgrade

// The key joins ship and skin with no separator: ship 2, skin 3 reads SKIN followed by 23. The
// gift screen's Set3Table builds its skin keys the same way and stores 1, so a gifted skin counts
// as owned here.
bool SkinOwned(int ship, int skin) {
    return DecodeData::Get(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 0) != 0;
}
// Skins are tried in ascending order: with skin 1 owned and skin 2 missing, the result is 2
// whatever the state of skin 3. The result is -1 when every offered skin is owned or the ship
// offers none.
int FirstSkinMissing(int ship) {
    for (int j = 1; j <= UIRecommnedGun::SkinsOffered(ship); ++j)
        if (!SkinOwned(ship, j)) return j;
    return -1;
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
using screenkit::Localize;

}  // namespace

int UIRecommnedGun::CardLevel(int card) {
    // An unknown card number reads as level 0 instead of indexing outside the table.
    if (card < 0 || card >= kCards) return 0;
    return DecodeData::Get(kCardKeys[card].key, kCardKeys[card].fallback);
}

// Picks among the cards at level 3 or lower and returns -1 when there are none. The scan before
// the loop is what lets the loop end: without it, a player with every card complete would redraw
// forever.
int UIRecommnedGun::DrawCard() {
    bool any = false;
    for (int c = 0; c < kCards; ++c) any = any || CardLevel(c) <= kCompleteLevel;
    if (!any) return -1;
    // Redraw while the card drawn is complete; the new draw decides.
    for (;;) {
        const int c = engine::Random::Range(0, kCards);
        if (CardLevel(c) <= kCompleteLevel) return c;
    }
}

// Draws a ship at random, then takes its lowest missing skin, so the second number is not random.
// The scan covers ships 1 to kShips - 1, the same ones the loop accepts; if the two ranges
// differed, the loop could spin without a candidate.
std::pair<int, int> UIRecommnedGun::DrawSkin() {
    bool any = false;
    for (int s = 1; s < kShips; ++s) any = any || FirstSkinMissing(s) > 0;
    if (!any) return {-1, -1};
    for (;;) {
        const int s = engine::Random::Range(1, kShips + 1);
        if (s == kShips) continue;  // the last ship offers no skin here
        if (const int j = FirstSkinMissing(s); j > 0) return {s, j};
    }
}

void UIRecommnedGun::Show(TypeRecommend t) {
    // Stored before the popup is shown because Start chooses its panel and its draw from it.
    type = t;
    if (txtContent) txtContent->SetText(Localize(UIGameplay::instance ? "btn_try_now" : "msg_recommend_for_this_level"));
    BasePopup::Show(nullptr, true, nullptr);
}

void UIRecommnedGun::Start() {
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_START);
    for (const auto& ship : objShips) SetActive(ship, false);
    // A first setting only: the card and skin cases below switch their panel off again when the
    // draw finds nothing.
    SetActive(recommendCard, type == TypeRecommend::CARD);
    SetActive(recommendSkin, type == TypeRecommend::SKIN);
    switch (type) {
        case TypeRecommend::SHIP: {
            const int n = ItemManager::shipRecommend;
            // Ships are numbered from 1 and the array from 0. A number outside 1 to kShips leaves
            // every ship hidden and the name empty.
            if (n >= 1 && n <= kShips) SetActive(objShips[static_cast<size_t>(n - 1)], true);
            // Ships 1 to 3 show their picture with an empty name; ship 4 looks up txt_ship4_skin0.
            if (txtName) txtName->SetText(n >= 4 && n <= kShips ? Localize("txt_ship" + std::to_string(n) + "_skin0") : "");
            break;
        }
        case TypeRecommend::CARD: {
            const int card = DrawCard();
            if (card >= 0) {
                // Written only after a successful draw, so an empty draw leaves the earlier
                // recommendation in place.
                ItemManager::cardRecommend = card;
                // A negative stored level is raised to 0 before it selects a border.
                if (engine::Image* border = imgBorderCard.get()) border->SetSprite(CardBorderPicture(std::max(0, CardLevel(card))));
                if (engine::Image* icon = iconCard.get()) icon->SetSprite(CardPicture(card));
            }
            SetActive(recommendCard, card >= 0);
            if (txtName) txtName->SetText(card >= 0 ? Localize("title_unlock") : "");
            break;
        }
        case TypeRecommend::SKIN: {
            const auto [ship, skin] = DrawSkin();
            if (ship > 0) {
                ItemManager::shipTryNow = ship;
                ItemManager::skinTryNow = skin;
                if (engine::Image* icon = iconSkin.get()) icon->SetSprite(SkinPicture(ship, skin));
            }
            // With nothing to offer, DrawSkin returns -1 for both numbers: the panel and name go
            // blank and the try-now pair keeps its earlier values.
            SetActive(recommendSkin, ship > 0);
            if (txtName) txtName->SetText(ship > 0 ? Localize("title_unlock") : "");
            break;
        }
    }
}

void UIRecommnedGun::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIRecommnedGun::ClickUpgrade() {
    PlayClickSound();
    ItemManager::isBackSelectLV = true;
    ItemManager::levelShowRecommend = GameManager::levelScene;
    // Dropped before Hide so that leaving for an upgrade does not also run the handler meant for a
    // plain close. The upgrade handler is moved to a local first, so it runs at most once and
    // after the popup has been told to hide.
    onClosed = nullptr;
    auto leave = std::move(onUpgrade);
    onUpgrade = nullptr;
    BasePopup::Hide();
    if (leave) leave();
    // Ship and skin suggestions both lead to the upgrade scene; cards have their own.
    WaitScene::Instance()->LoadScene(type == TypeRecommend::CARD ? scene_names::kCard : scene_names::kUpgrade);
}

void RegisterLiveOpsPopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommnedGun>([](engine::GameObject& root, UIRecommnedGun& p) {
        // The button handlers hold a Ref and test it on each click, so a click after the popup is
        // gone does nothing.
        engine::Ref<UIRecommnedGun> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        AddButton(root, "BtnUpgrade", [self] { if (self) self->ClickUpgrade(); });
        p.txtName = VASKPlugins::AddText(root, "txtName");
        p.txtContent = VASKPlugins::AddText(root, "txtContent");
        for (size_t k = 0; k < p.objShips.size(); ++k) {
            // Index 0 becomes Ship1, matching the n - 1 lookup in Start.
            p.objShips[k] = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(root, "Ship" + std::to_string(k + 1), {600, 600}));
            // The suggested ship itself.
            screenkit::AddPicture(*p.objShips[k], "Icon", UIRecommnedGun::ShipPicture(static_cast<int>(k) + 1), {500, 500});
            p.objShips[k]->SetActive(false);
        }
        p.recommendCard = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(root, "recommendCard", {600, 600}));
        // The card on the border of its level.
        p.imgBorderCard = screenkit::AddPicture(*p.recommendCard, "Border", UIRecommnedGun::CardBorderPicture(0), {420, 560});
        p.iconCard = screenkit::AddPicture(*p.recommendCard, "Icon", UIRecommnedGun::CardPicture(0), {340, 340});
        p.recommendSkin = engine::Ref<engine::GameObject>(VASKPlugins::AddUiChild(root, "recommendSkin", {600, 600}));
        p.iconSkin = screenkit::AddPicture(*p.recommendSkin, "Icon", UIRecommnedGun::SkinPicture(1, 1), {500, 500});
        static constexpr screenkit::Spot kLayout[] = {{"BtnClose", 450, 760, 130, 130}, {"BtnUpgrade", 0, -520, 500, 160},
                                                        {"txtName", 0, 450, 800, 100},    {"txtContent", 0, -350, 900, 100}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Frame", {0, 100}, {1040, 1480});
        p.txtName->SetAlignment(engine::TextAnchor::MiddleCenter);
        p.txtName->SetFontSize(48);
        p.txtContent->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::AddLabel("title_upgrade", root, "BtnUpgrade");
    });
    RegisterSpinTemplate();
}

