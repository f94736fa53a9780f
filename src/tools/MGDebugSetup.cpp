/*
 * Lets a developer view and overwrite stored progress through a form before the game starts. Build
 * creates the form and switches it on, Fill copies stored values into the fields, and OnSave reads
 * the fields back, checks them all and then writes. Some values go through DecodeData and others
 * straight to Prefs, and loading and saving must use the same route for a key. A saved or unsaved
 * status links the steps: edits clear it, filling and saving set it, and LoadNextScene asks for
 * confirmation while it is cleared.
 */
#include "tools/MGDebugSetup.h"

#include <algorithm>
#include <charconv>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/SceneNames.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "profile/SyncDataUtil.h"
#include "tools/DevPanelUi.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

namespace k = stored_keys;

constexpr int kShips = 10;
constexpr int kDrones = 10;

std::string Key(const char* base, int n) { return base + std::to_string(n); }

// Lists the numbers from 1 to count whose stored value is above 0, in the form ParseList reads.
// With 1, 3 and 5 owned the result is "1,3,5"; with none it is empty.
std::string Joined(const char* base, int count) {
    std::string out;
    for (int n = 1; n <= count; ++n) {
        if (DecodeData::Get(Key(base, n), 0) <= 0) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(n);
    }
    return out;
}

// Drops spaces and tabs anywhere in the text, not just at the ends, so "1 000" is read as 1000.
std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t') out += c;
    }
    return out;
}

const std::string& TextOf(const engine::Ref<engine::InputField>& f) {
    // Static because the function returns a reference, which must still be valid after the return.
    // A missing field therefore reads as blank.
    static const std::string empty;
    return f ? f->text() : empty;
}

void Show(const engine::Ref<engine::InputField>& f, const std::string& text) {
    // Silent, so that filling the form does not run OnEdit and mark it as unsaved.
    if (f) f->SetTextWithoutNotify(text);
}

}  // namespace

std::optional<int> MGDebugSetup::ParseNumber(const std::string& text) {
    const std::string t = WithoutSpaces(text);
    int value = 0;
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, value);
    // The number must use up the whole text: "12a" stops at the letter and fails. Blank text, a
    // leading plus sign and a value too large for int fail too, while "-5" is accepted.
    if (t.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Blank text is a valid empty list, and only a bad entry gives nullopt. One bad entry rejects the
// whole text: "1,,3" and "1," both fail on their blank entry. Order and duplicates are kept.
std::optional<std::vector<int>> MGDebugSetup::ParseList(const std::string& text, int lo, int hi) {
    const std::string t = WithoutSpaces(text);
    std::vector<int> out;
    if (t.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = t.find(',', start);
        const std::string entry = t.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<int> n = ParseNumber(entry);
        if (!n || *n < lo || *n > hi) return std::nullopt;
        out.push_back(*n);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

void MGDebugSetup::OnEnable() {
    // Needs the status text to be in place, so nothing is filled on a form that has not been built
    // yet. Each time the form is enabled, the fields are loaded again.
    if (txtOutput) Fill();
}

void MGDebugSetup::Fill() {
    struct Encoded {
        const char* key;
        engine::Ref<engine::InputField>* field;
    };
    for (const Encoded& e : {Encoded{k::GOLD, &ifGold}, Encoded{k::CRYSTAl, &ifCrystal}, Encoded{k::LEVEL, &ifLevelUnlock},
                             Encoded{k::LEVEL_BOSS, &ifBossUnlock}}) {
        // A key that was never stored leaves its field untouched. OnSave skips blank fields, so
        // such a key is not created by saving.
        if (engine::Prefs::HasKey(e.key)) Show(*e.field, std::to_string(DecodeData::Get(e.key, 0)));
    }
    Show(ifGunUnlocks, Joined(k::SPACE_SHIP, kShips));
    struct Plain {
        const char* key;
        engine::Ref<engine::InputField>* field;
    };
    for (const Plain& p : {Plain{k::MILE_STONE_WAVE, &ifEndlessWaveStage}, Plain{k::PHOTON_VERSION, &ifPhotonVersion},
                           Plain{k::CHEAT_CP, &ifCombatPower}, Plain{k::CHEAT_PIECE, &ifPiece}}) {
        if (engine::Prefs::HasKey(p.key)) Show(*p.field, std::to_string(engine::Prefs::GetInt(p.key)));
    }
    Show(ifDrones, Joined(k::MINI_SHIP, kDrones));
    // The level is kept separately for each event, under a key ending in the current event's name.
    // OnSave builds the same key.
    const std::string eventKey = k::EVENT_LEVEL + GAMESTATE::nameEvent;
    if (engine::Prefs::HasKey(eventKey)) Show(ifEventLevel, std::to_string(DecodeData::Get(eventKey, 0)));
    if (tServerTest && engine::Prefs::HasKey(k::SERVER_TEST)) {
        tServerTest->SetIsOnWithoutNotify(engine::Prefs::GetInt(k::SERVER_TEST) == 1);
    }
    if (txtError) txtError->SetText("");
    // Right after loading there is nothing to lose, so the form counts as saved.
    SetStatus(true);
}

void MGDebugSetup::OnEdit(const std::string& str) {
    // Clearing a field does not count as an edit, because OnSave writes nothing for a blank one.
    if (!str.empty()) SetStatus(false);
}

bool MGDebugSetup::OnSave() {
    // Read every field first: a form that cannot be read as a whole writes nothing.
    struct Number {
        const char* name;
        const engine::Ref<engine::InputField>* field;
        std::optional<int> value;
    };
    // The order matters: the structured binding further down names these entries by position.
    Number numbers[] = {{"gold", &ifGold, {}},           {"crystals", &ifCrystal, {}},
                        {"level", &ifLevelUnlock, {}},   {"boss level", &ifBossUnlock, {}},
                        {"endless milestone", &ifEndlessWaveStage, {}}, {"multiplayer version", &ifPhotonVersion, {}},
                        {"combat power", &ifCombatPower, {}}, {"event level", &ifEventLevel, {}},
                        {"pieces", &ifPiece, {}}};
    std::string bad;
    for (Number& n : numbers) {
        const std::string& text = TextOf(*n.field);
        // A blank field keeps an empty value, which means "leave the stored one alone" and is not
        // an error.
        if (WithoutSpaces(text).empty()) continue;
        n.value = ParseNumber(text);
        // Only the first problem is kept, so the message names the earliest bad field.
        if (!n.value && bad.empty()) bad = std::string(n.name) + " is not a whole number";
    }
    const auto ships = ParseList(TextOf(ifGunUnlocks), 1, kShips);
    if (!ships && bad.empty()) bad = "ships: numbers 1 to 10 separated by commas";
    const auto drones = ParseList(TextOf(ifDrones), 1, kDrones);
    if (!drones && bad.empty()) bad = "drones: numbers 1 to 10 separated by commas";
    if (!bad.empty()) {
        if (txtError) txtError->SetText(bad);
        // Returns before the first write, leaving storage and the unsaved status as they were.
        return false;
    }
    // Bound by position, so an entry moved or added in the array must be moved or added here too;
    // otherwise values end up under the wrong keys.
    const auto& [gold, crystal, level, boss, milestone, photon, cp, eventLevel, piece] = numbers;

    if (gold.value) DecodeData::Set(k::GOLD, *gold.value);
    if (crystal.value) DecodeData::Set(k::CRYSTAl, *crystal.value);
    if (level.value) {
        const int L = *level.value;
        DecodeData::Set(k::LEVEL, L);
        // Integer division, one boss level for every four campaign levels: level 10 gives 2.
        DecodeData::Set(k::LEVEL_BOSS, L / 4);
        // Three stars on every campaign level up to it (there are no stars past the last one).
        for (int lv = 1; lv <= std::min(L, SyncDataUtil::MAX_LEVEL); ++lv) DecodeData::Set(Key(k::PASS_CAMPAIGN, lv), 3);
    }
    // Comes after the campaign level so that an explicit boss level wins: with level 40 and boss
    // 3, the 10 derived above is replaced by 3.
    if (boss.value) DecodeData::Set(k::LEVEL_BOSS, *boss.value);
    if (!ships->empty()) {
        // The list replaces ownership as a whole: "1,3" first clears all ten ships, then grants
        // two. A blank field skips this block and so cannot take away every ship.
        for (int n = 1; n <= kShips; ++n) DecodeData::Set(Key(k::SPACE_SHIP, n), 0);
        for (int n : *ships) DecodeData::Set(Key(k::SPACE_SHIP, n), 1);
    }
    if (milestone.value) engine::Prefs::SetInt(k::MILE_STONE_WAVE, *milestone.value);
    if (photon.value) engine::Prefs::SetInt(k::PHOTON_VERSION, *photon.value);
    if (cp.value) engine::Prefs::SetInt(k::CHEAT_CP, *cp.value);
    // Drones are only granted. A number left out of the list keeps its stored value, unlike with
    // ships.
    for (int n : *drones) DecodeData::Set(Key(k::MINI_SHIP, n), 1);
    if (eventLevel.value) DecodeData::Set(k::EVENT_LEVEL + GAMESTATE::nameEvent, *eventLevel.value);
    engine::Prefs::SetInt(k::SERVER_TEST, tServerTest && tServerTest->isOn() ? 1 : 0);
    if (piece.value) {
        engine::Prefs::SetInt(k::CHEAT_PIECE, *piece.value);
        // Adds to the pieces owned instead of setting them, so saving twice with 50 in the field
        // adds 50 each time.
        ItemManager::AddPiece(*piece.value);
    }
    engine::Prefs::Save();
    if (txtError) txtError->SetText("");
    SetStatus(true);
    return true;
}

// With unsaved edits the first call only shows the warning and stays. The warning's own continue
// button calls again with skipWarning set, which goes on without saving.
void MGDebugSetup::LoadNextScene(bool skipWarning) {
    if (!skipWarning && status_ != kSaved) {
        if (warning) warning->SetActive(true);
        return;
    }
    if (warning) warning->SetActive(false);
    // Shown before the load is requested, so that it covers the form meanwhile.
    if (objLoading) objLoading->SetActive(true);
    engine::SceneManager::LoadScene(scene_names::kLoadStart);
}

void MGDebugSetup::CloseWarning() {
    if (warning) warning->SetActive(false);
}

void MGDebugSetup::SetStatus(bool saved) {
    // Recorded before the check for the text, so LoadNextScene works from the right status even
    // without a visible one.
    status_ = saved ? kSaved : kNotSaved;
    if (!txtOutput) return;
    txtOutput->SetText(status_);
    txtOutput->SetColor(saved ? engine::Color{0.2f, 0.9f, 0.3f, 1.0f} : engine::Color::red());
}

MGDebugSetup* MGDebugSetup::Build() {
    using namespace dev_ui;
    auto* root = engine::GameObject::Create("DebugSetup");
    // Kept inactive while it is being built and switched on at the very end, so that OnEnable
    // finds the fields and the status text in place and can fill them.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 10);
    engine::Transform* rt = root->transform();
    auto* bg = Element("Background", rt, {0, 0}, {screenkit::kReferenceWidth, screenkit::kReferenceHeight});
    bg->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.1f, 1.0f});
    auto* form = root->AddComponent<MGDebugSetup>();

    struct Row {
        const char* name;
        const char* label;
        engine::Ref<engine::InputField>* field;
    };
    // Each entry points at a field of the form, which the loop below fills. OnSave and Fill use
    // those same fields, so a new row also needs its handling there.
    const Row rows[] = {
        {"IfGold", "Gold", &form->ifGold},
        {"IfCrystal", "Crystals", &form->ifCrystal},
        {"IfLevelUnlock", "Campaign level", &form->ifLevelUnlock},
        {"IfBossUnlock", "Boss level", &form->ifBossUnlock},
        {"IfGunUnlocks", "Ships (1,3,5)", &form->ifGunUnlocks},
        {"IfEndlessWaveStage", "Endless milestone", &form->ifEndlessWaveStage},
        {"IfPhotonVersion", "Multiplayer version", &form->ifPhotonVersion},
        {"IfCombatPower", "Combat power", &form->ifCombatPower},
        {"IfDrones", "Drones (2,4)", &form->ifDrones},
        {"IfEventLevel", "Event level", &form->ifEventLevel},
        {"IfPiece", "Pieces to add", &form->ifPiece},
    };
    // Eleven rows, 110 apart, run down from 780, so the test server toggle lands at -430, the
    // status text at -540 and the buttons at -710. One more row shifts everything below it.
    float y = 780.0f;
    for (const Row& r : rows) {
        Label((std::string("Txt") + r.name).c_str(), rt, {-260, y}, {460, 80}, r.label);
        *r.field = Input(r.name, rt, {240, y}, {520, 80});
        (*r.field)->onValueChanged.AddListener([form](const std::string& s) { form->OnEdit(s); });
        y -= 110.0f;
    }
    form->tServerTest = Toggle("TServerTest", rt, {0, y}, {600, 80}, "Test server");
    y -= 110.0f;
    form->txtOutput = Label("TxtOutput", rt, {0, y}, {900, 70}, "");
    form->txtError = Label("TxtError", rt, {0, y - 70}, {900, 70}, "");
    y -= 170.0f;
    form->btnSave = Button("BtnSave", rt, {-240, y}, {400, 110}, "SAVE");
    form->btnSave->onClick.AddListener([form] { form->OnSave(); });
    form->btnContinue = Button("BtnContinue", rt, {240, y}, {400, 110}, "CONTINUE");
    form->btnContinue->onClick.AddListener([form] { form->LoadNextScene(false); });

    // Asked when leaving with unsaved edits: go back to the form or continue without saving.
    auto* warning = Element("Warning", rt, {0, 0}, {screenkit::kReferenceWidth, screenkit::kReferenceHeight});
    warning->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Label("TxtWarning", warning->transform(), {0, 160}, {900, 100}, "Unsaved changes. Continue without saving?");
    form->btnWarningBack = Button("BtnBack", warning->transform(), {-240, -40}, {400, 110}, "BACK");
    form->btnWarningBack->onClick.AddListener([form] { form->CloseWarning(); });
    form->btnWarningContinue = Button("BtnContinueAnyway", warning->transform(), {240, -40}, {400, 110}, "CONTINUE");
    form->btnWarningContinue->onClick.AddListener([form] { form->LoadNextScene(true); });
    // Starts hidden; LoadNextScene shows it and CloseWarning hides it again.
    warning->SetActive(false);
    form->warning = warning;
    auto* loading = Element("Loading", rt, {0, 0}, {screenkit::kReferenceWidth, screenkit::kReferenceHeight});
    loading->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.85f});
    Label("TxtLoading", loading->transform(), {0, 0}, {600, 100}, "Loading...");
    loading->SetActive(false);
    form->objLoading = loading;
    // Done last: enabling the form runs Fill, which needs all the parts made above.
    root->SetActive(true);
    return form;
}
