/*
 * Shows two saves side by side and reports which one the player chose. SetData stores the answer
 * callback, fills the cloud row and calls Show, which has Start fill the local row. Every way out
 * (restore, keep, close button, back key) goes through HideThen, which hands the answer to the
 * callback once the popup has finished hiding.
 */
#include "profile/cloudsave/SavedGamePopup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "profile/cloudsave/SyncData.h"
#include "framework/screenkit/ScreenKit.h"

// Each text ref is checked on its own, so a row without one of its texts still shows the others.
void GameStateItem::SetInfo(int levelValue, int goldValue, int crystalValue) {
    if (engine::Text* t = level.get()) t->SetText(std::to_string(levelValue));
    if (engine::Text* t = gold.get()) t->SetText(GoldInapp::FormatBalance(goldValue));
    if (engine::Text* t = crystal.get()) t->SetText(GoldInapp::FormatBalance(crystalValue));
}

void SavedGamePopup::Start() {
    // The local figures are read on the first Start only; later openings keep what the row already
    // shows.
    if (filled_) return;
    filled_ = true;
    if (GameStateItem* row = currentGameStateItem.get()) {
        // These are the encoded values, the counterparts of the cloud document's LevelDC, goldDC
        // and CrystalDC. The 1 is the fallback handed to each read.
        row->SetInfo(DecodeData::Get(stored_keys::LEVEL, 1), DecodeData::Get(stored_keys::GOLD, 1),
                     DecodeData::Get(stored_keys::CRYSTAl, 1));
    }
}

void SavedGamePopup::Show() {
    Start();
    BasePopup::Show(nullptr, true, nullptr);
}

// A failed decode comes back empty and becomes 0 through value_or; max then lifts negatives, so a
// decoded -5 also gives 0 and 250 stays 250.
int SavedGamePopup::CoventInt(std::string_view text) { return std::max(0, DecodeData::TryDecode(text).value_or(0)); }

void SavedGamePopup::SetData(const SyncData& cloud, std::function<void(bool)> onChosen) {
    // Stored before Show, so the callback is in place by the time a button can be pressed.
    callback = std::move(onChosen);
    if (GameStateItem* row = oldGameStateItem.get()) {
        // A document written before the encoded values existed carries only the plain ones.
        if (cloud.LevelDC.empty()) row->SetInfo(cloud.level, cloud.gold, cloud.crystals);
        else row->SetInfo(CoventInt(cloud.LevelDC), CoventInt(cloud.goldDC), CoventInt(cloud.CrystalDC));
    }
    Show();
}

// The single exit of the popup: restore is the answer passed on, true for the cloud save and false
// for the local game.
void SavedGamePopup::HideThen(bool restore) {
    if (!isShowed) return;  // already closing: the first choice stands
    // The lambda takes its own copy, so a SetData that replaces the member during the hide can't
    // redirect an answer already given.
    auto chosen = callback;
    // Set before BasePopup::Hide is called, since a hide that completes at once would otherwise
    // find no answer to deliver.
    hideCompletedCallback = [chosen, restore] {
        if (chosen) chosen(restore);
    };
    // Names the base class on purpose: this class's own Hide calls HideThen and would come
    // straight back here.
    BasePopup::Hide();
}

void SavedGamePopup::OnClickRestore() {
    PlayClickSound();
    HideThen(true);
}

void SavedGamePopup::OnClickKeep() {
    PlayClickSound();
    HideThen(false);
}

// A plain Hide counts as keep, so a caller that just closes the popup still gets an answer, and
// that answer never overwrites the local game.
void SavedGamePopup::Hide() { HideThen(false); }

namespace {

// The saved game over the one on this phone, each with its level, gold and crystals in a row
// (each figure after the word or the picture that says what it is); restore and keep under them.
constexpr screenkit::Spot kSavedGameLayout[] = {
    {"btnClose", 420, 560, 110, 110},
    {"oldGameStateItem", 0, 300, 900, 200},
    {"currentGameStateItem", 0, 50, 900, 200},
    {"btnRestore", -200, -250, 340, 130},
    {"btnKeep", 200, -250, 340, 130},
};
// Places the children of one row; the names must match those given by the row builder in
// RegisterTemplate.
constexpr screenkit::Spot kRowLayout[] = {
    {"LevelCaption", -370, 0, 160, 70}, {"level", -200, 0, 200, 70},
    {"GoldIcon", -60, 0, 60, 60},       {"gold", 80, 0, 200, 70},
    {"CrystalIcon", 230, 0, 60, 60},    {"crystal", 360, 0, 170, 70},
};

}  // namespace

void SavedGamePopup::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    VASKPlugins::RegisterPopupTemplate<SavedGamePopup>([](engine::GameObject& root, SavedGamePopup& p) {
        engine::Ref<SavedGamePopup> self(&p);
        // Builds one row and returns its component. Both rows come from here, so they can share
        // kRowLayout, and SetInfo finds the three texts it fills already attached.
        auto row = [](engine::GameObject& parent, const char* name) {
            engine::GameObject* obj = VASKPlugins::AddUiChild(parent, name, {900, 200});
            auto* item = obj->AddComponent<GameStateItem>();
            item->level = AddText(*obj, "level");
            item->gold = AddText(*obj, "gold");
            item->crystal = AddText(*obj, "crystal");
            screenkit::AddCaption(*obj, "LevelCaption", "title_level", {160, 70}, 32);
            screenkit::AddPicture(*obj, "GoldIcon", "IconGold", {60, 60});
            screenkit::AddPicture(*obj, "CrystalIcon", "IconCrystal", {60, 60});
            screenkit::LayOut(*obj, kRowLayout);
            return item;
        };
        p.oldGameStateItem = row(root, "oldGameStateItem");
        p.currentGameStateItem = row(root, "currentGameStateItem");
        AddButton(root, "btnRestore", [self] { if (self) self->OnClickRestore(); });
        AddButton(root, "btnKeep", [self] { if (self) self->OnClickKeep(); });
        // Goes through OnClickKeep rather than Hide so that closing also plays the click sound.
        AddButton(root, "btnClose", [self] { if (self) self->OnClickKeep(); });
        screenkit::AddBackdrop(root, "Frame", {0, 150}, {1000, 1000});
        screenkit::AddCaption(root, "Title", "txt_saved_title", {700, 90}, 44);
        // Each row says which game it is.
        screenkit::AddCaption(*p.oldGameStateItem->gameObject(), "Which", "txt_saved_cloud", {800, 50}, 30);
        screenkit::AddCaption(*p.currentGameStateItem->gameObject(), "Which", "txt_saved_device", {800, 50}, 30);
        screenkit::LayOut(root, kSavedGameLayout);
        // Both rows have a child called Which, so the path through the row's name tells the two
        // apart.
        static constexpr screenkit::Spot kMore[] = {{"Title", -40, 560, 700, 90},
                                                      {"oldGameStateItem/Which", 0, 60, 800, 50},
                                                      {"currentGameStateItem/Which", 0, 60, 800, 50}};
        screenkit::LayOut(root, kMore);
        // Left alignment keeps each figure starting right beside its caption or icon, however many
        // digits it has.
        for (GameStateItem* item : {p.oldGameStateItem.get(), p.currentGameStateItem.get()})
            for (engine::Text* t : {item->level.get(), item->gold.get(), item->crystal.get()}) t->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenkit::AddLabel("txt_saved_restore", root, "btnRestore");
        screenkit::AddLabel("txt_saved_keep", root, "btnKeep");
    });
}
