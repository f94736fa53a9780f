// The overlay's visible panel: its layout, opening and closing, the halves that follow the scene,
// and the game half's displays that follow the live ship.
#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/SceneNames.h"
#include "framework/popups/PopupTemplates.h"
#include "bosses/autopilot/MGPlayerAI.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "tools/DevPanelUi.h"
#include "tools/MGDebugHotkey.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

namespace k = stored_keys;

// Above every screen and popup of the game.
constexpr int kSortingOrder = 900;
constexpr float kRow = 78.0f;
constexpr float kLabelX = -300.0f, kControlX = 190.0f;
constexpr engine::Vector2 kLabelSize{380, 64}, kControlSize{560, 56};

// One decimal is enough for the multipliers: 1.26 gives "1.3". snprintf never writes past the
// buffer and cuts longer text.
std::string Format1(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

// Row 0 sits at 560 and each further row 78 lower, so row 3 is at 326. Both halves use the same
// grid, which is fine because they are separate containers.
float RowY(int row) { return 560.0f - kRow * static_cast<float>(row); }

}  // namespace

// Builds everything under the overlay's own object: first the canvas, then the open button, the
// panel and its two halves. The part fields are filled here, and the other methods test them for
// empty because an overlay may run without a panel.
void MGDebugHotkey::BuildPanel() {
    using namespace dev_ui;
    engine::GameObject* root = gameObject();
    VASKPlugins::AddScreenCanvas(*root, kSortingOrder);
    engine::Transform* rt = transform();

    // Always on screen, small, in the top left corner: opens and closes the panel.
    btnOpen = Button("BtnDebug", rt, {-screenkit::kReferenceWidth * 0.5f + 70, screenkit::kReferenceHeight * 0.5f - 60},
                     {120, 80}, "DEV");
    // The button hangs on the root rather than inside the panel, so ShowDebug(false), which fades
    // the panel and blocks its input, leaves it usable. The same button closes the panel again.
    btnOpen->onClick.AddListener([this] { ShowDebug(!shown_); });

    engine::GameObject* panel = Element("Panel", rt, {0, 0}, {1040, 1560});
    // The image itself is fully opaque; the see-through look comes from the opacity that ShowDebug
    // sets on the group.
    panel->AddComponent<engine::Image>()->SetColor({0, 0, 0, 1});
    cg = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* sub = Element("Sub", panel->transform(), {0, 0}, {1040, 1560});
    // ShowDebug switches input on both groups but sets the opacity only on the outer one.
    cgSub = sub->AddComponent<engine::CanvasGroup>();
    engine::Transform* st = sub->transform();
    btnClose = Button("BtnClose", st, {440, 720}, {120, 80}, "X");
    btnClose->onClick.AddListener([this] { ShowDebug(false); });
    txtTimeScale = Label("TxtTimeScale", st, {kLabelX, 720}, kLabelSize, "100%");
    // Placed beside the two halves and not inside either, so it stays available whichever half is
    // active. Its 0 to 100 is a slider position, not a percentage: OnSetTimeScale converts it.
    sliderTimeScale = Slider("SliderTimeScale", st, {kControlX - 60, 720}, {440, 56}, 0, kTimeScaleSliderMax, false);
    sliderTimeScale->onValueChanged.AddListener([this](float v) { OnSetTimeScale(v, kTimeScaleSliderMax); });
    txtErrorShown = Label("TxtError", st, {0, 640}, {1000, 64}, "");
    txtErrorShown->SetColor(engine::Color::red());

    // The menu half: a boss fight straight from the home screen.
    auto* menu = Element("Menu", st, {0, 0}, {1040, 1560});
    menuContainer = menu;
    engine::Transform* mt = menu->transform();
    Label("TxtBoss", mt, {kLabelX, RowY(0)}, kLabelSize, "Boss");
    // The entries are bossIds in the same order, which lets OnEditDD and LoadBossLevel use the
    // chosen index directly on that vector.
    ddBoss = Dropdown("DdBoss", mt, {kControlX, RowY(0)}, kControlSize, bossIds);
    ddBoss->onValueChanged.AddListener([this](int i) { OnEditDD(i); });
    Label("TxtBossDif", mt, {kLabelX, RowY(1)}, kLabelSize, "Difficulty");
    // LoadBossLevel takes the index plus one as the difficulty, so the entries must stay in rising
    // order from 1.
    ddBossDif = Dropdown("DdBossDif", mt, {kControlX, RowY(1)}, kControlSize, {"1", "2", "3"});
    Label("TxtBossOverride", mt, {kLabelX, RowY(2)}, kLabelSize, "Boss template");
    ifBossIdOverride = Input("IfBossIdOverride", mt, {kControlX, RowY(2)}, kControlSize);
    ifBossIdOverride->onEndEdit.AddListener([this](const std::string& v) { OnEndEditCustomBossId(v); });
    toggleUseOldBoss = Toggle("TglUseOldBoss", mt, {kControlX, RowY(3)}, kControlSize, "Old boss");
    // Unlike the boss choice and the template name, this handler does not store the setting; it
    // only changes the field.
    toggleUseOldBoss->onValueChanged.AddListener([this](bool on) { tglUseOldBoss = on; });
    btnLoadBoss = Button("BtnLoadBoss", mt, {0, RowY(5)}, {500, 90}, "LOAD BOSS");
    btnLoadBoss->onClick.AddListener([this] { LoadBossLevel(); });
    // Both halves start hidden; OnSceneLoaded switches on the one that fits the scene.
    menu->SetActive(false);

    // The game half: the live round and ship.
    auto* game = Element("Game", st, {0, 0}, {1040, 1560});
    gameContainer = game;
    engine::Transform* gt = game->transform();
    // One line of the table below. It points at the overlay's own label and slider fields, so the
    // loop can fill them.
    struct SliderRow {
        const char* text;
        const char* slider;
        engine::Ref<engine::Text>* label;
        engine::Ref<engine::Slider>* control;
        float min, max;
        bool whole;
    };
    // The first column pair names the objects, and the ranges match what the handlers expect: ship
    // and bullet sliders count from 1, while skin, evolve and shield type start at 0. The labels
    // start blank and get their text from FollowGame.
    const SliderRow rows[] = {
        {"TxtGunType", "SliderGunType", &txtGunType, &sliderGunType, 1, 12, true},
        {"TxtBulletLevel", "SliderBulletLevel", &txtBulletLevel, &sliderBulletLevel, 1, 15, true},
        {"TxtSkinIndex", "SliderSkinIndex", &txtSkinIndex, &sliderSkinIndex, 0, 3, true},
        {"TxtEvolveLevel", "SliEvolveLevel", &txtEvolveLevel, &sliEvolveLevel, 0, 3, true},
        {"TxtShieldType", "SliderShieldType", &txtShieldType, &sliderShieldType, 0, 2, true},
        {"TxtEvolveDurationMult", "SliderEvolveDurationMult", &txtEvolveDurationMult, &sliderEvolveDurationMult, 0.1f, 2, false},
        {"TxtEvolveIntervalMult", "SliderEvolveIntervalMult", &txtEvolveIntervalMult, &sliderEvolveIntervalMult, 0.1f, 2, false},
    };
    // Goes on counting after the loop. The seven sliders take rows 0 to 6, so the toggles begin at
    // row 7, at height 14.
    int row = 0;
    for (const SliderRow& r : rows) {
        *r.label = Label(r.text, gt, {kLabelX, RowY(row)}, kLabelSize, "");
        *r.control = Slider(r.slider, gt, {kControlX, RowY(row)}, kControlSize, r.min, r.max, r.whole);
        ++row;
    }
    // The handlers are attached after the loop, since the slider fields are empty until it has
    // run.
    sliderGunType->onValueChanged.AddListener([this](float v) { OnSetGunType(v); });
    sliderBulletLevel->onValueChanged.AddListener([this](float v) { OnSetBulletLevel(v); });
    sliderSkinIndex->onValueChanged.AddListener([this](float v) { OnSetShipSkin(v); });
    sliEvolveLevel->onValueChanged.AddListener([this](float v) { OnEvolveLevelChanged(v); });
    sliderShieldType->onValueChanged.AddListener([this](float v) { OnSetShieldType(v); });
    sliderEvolveDurationMult->onValueChanged.AddListener([this](float v) { OnEvolveDurationMultChanged(v); });
    sliderEvolveIntervalMult->onValueChanged.AddListener([this](float v) { OnEvolveIntervalChanged(v); });

    const float half = 255.0f;
    const engine::Vector2 cell{490, 64};
    toggleHitBox = Toggle("ToggleHitBox", gt, {-half, RowY(row)}, cell, "Hit box");
    // Only the last control of a row advances the counter, so both toggles of a pair share one
    // height. The button rows below work the same way; a control added to a row must go before the
    // one with the increment.
    toggleEnablePlayerCol = Toggle("TogglePlayerCol", gt, {half, RowY(row++)}, cell, "Collider");
    togglePlayerAI = Toggle("TogglePlayerAI", gt, {-half, RowY(row)}, cell, "AI pilot");
    toggleEBomb = Toggle("ToggleEBomb", gt, {half, RowY(row++)}, cell, "Electric bomb");
    toggleHitBox->onValueChanged.AddListener([this](bool on) { SetHitbox(on); });
    toggleEnablePlayerCol->onValueChanged.AddListener([this](bool on) { OnPlayerColSet(on); });
    togglePlayerAI->onValueChanged.AddListener([this](bool on) { OnClickToggleAI(on); });
    toggleEBomb->onValueChanged.AddListener([this](bool on) { OnClickToggleEBomb(on); });

    const engine::Vector2 button{310, 80};
    btnBomb = Button("BtnBomb", gt, {-340, RowY(row)}, button, "BOMB");
    btnShield = Button("BtnShield", gt, {0, RowY(row)}, button, "SHIELD");
    btnSuper = Button("BtnSuper", gt, {340, RowY(row++)}, button, "SUPER");
    btnKillBoss = Button("BtnKillBoss", gt, {-170, RowY(row)}, button, "KILL PHASE");
    btnEditBoss = Button("BtnEditBoss", gt, {170, RowY(row++)}, button, "EDIT BOSS");
    btnBomb->onClick.AddListener([this] { DropBomb(); });
    btnShield->onClick.AddListener([this] { Shield(); });
    btnSuper->onClick.AddListener([this] { OnActivateSuper(); });
    btnKillBoss->onClick.AddListener([this] { KillBoss(); });
    btnEditBoss->onClick.AddListener([this] { EditBoss(); });
    // By now the counter is 11: two toggle rows and two button rows follow the sliders, which puts
    // this text at -298.
    txtDeathsShown = Label("TxtDeaths", gt, {0, RowY(row)}, {1000, 64}, "");
    game->SetActive(false);
    // Comes last because it needs both groups to exist. It starts the panel invisible and keeps it
    // from catching touches.
    ShowDebug(false);
}

void MGDebugHotkey::Start() {
    // Another overlay that is not the registered instance stops here, so it neither listens for
    // scenes nor loads stored choices.
    if (instance.get() != this) return;
    if (!listening_) {
        listening_ = true;
        // The listener keeps a Ref instead of a bare pointer and tests it on each call, so a scene
        // loaded after the overlay is gone does not reach a dead object.
        engine::Ref<MGDebugHotkey> self(this);
        engine::SceneManager::AddSceneLoadedListener([self](const engine::Scene& scene) {
            if (self) self->OnSceneLoaded(scene.name);
        });
    }
    if (ddBoss && engine::Prefs::HasKey(k::DEV_BOSS_TO_LOAD)) {
        ddBoss->SetValueWithoutNotify(engine::Prefs::GetInt(k::DEV_BOSS_TO_LOAD));
        ddBoss->RefreshShownValue();
        // Setting the value silently does not run the list's handler, so it is called by hand;
        // otherwise lvBossToLoad would stay at its default until the choice changed.
        OnEditDD(ddBoss->value());
    }
    if (engine::Prefs::HasKey(k::DEV_CUSTOM_BOSS)) {
        txtBossIdOverride = engine::Prefs::GetString(k::DEV_CUSTOM_BOSS);
        if (ifBossIdOverride) ifBossIdOverride->SetTextWithoutNotify(txtBossIdOverride);
    }
    // Stays empty when nothing was ever stored, which is different from a stored "off": FollowGame
    // and SetGameSetting then leave the ship's collider alone.
    if (engine::Prefs::HasKey(k::DEV_PLAYER_COL_ENABLED)) playerColStored_ = engine::Prefs::GetInt(k::DEV_PLAYER_COL_ENABLED) != 0;
    // A scene already loaded before the overlay listened.
    const std::string current = engine::SceneManager::GetActiveScene().name;
    if (!current.empty()) OnSceneLoaded(current);
}

// Hides the panel through its groups and leaves the objects active, so the choice of half made by
// OnSceneLoaded is not disturbed. The state is recorded even when there is no panel.
void MGDebugHotkey::ShowDebug(bool isOn) {
    shown_ = isOn;
    if (cg) cg->SetAlpha(isOn ? 0.7f : 0.0f);
    for (engine::CanvasGroup* g : {cg.get(), cgSub.get()}) {
        if (!g) continue;
        g->SetInteractable(isOn);
        g->SetBlocksRaycasts(isOn);
    }
}

bool MGDebugHotkey::IsGameScene(const std::string& name) {
    namespace s = scene_names;
    for (const char* g : {s::kLevel, s::kEndLess, s::kMultiPlayerGame, s::kGameTournament, s::kBossWorldPlay,
                          s::k4PlayerGame, s::kLevelEvent, s::kBossCampaign, s::kClanBossPlay, s::k4PlayerTeamGame,
                          s::kMultiClanTour}) {
        // The names are compared by their text. LoadBossLevel may go through a loading scene
        // first; that one is not in the list, so the game half appears only with the fight itself.
        if (name == g) return true;
    }
    return false;
}

void MGDebugHotkey::OnSceneLoaded(const std::string& name) {
    if (IsGameScene(name)) {
        if (menuContainer) menuContainer->SetActive(false);
        if (gameContainer) gameContainer->SetActive(true);
        // Marks the stored settings as not yet applied to this scene's ship; SetGameSetting sets
        // it again once it has run.
        isGameSettingSet = false;
        isGameScene = true;
        txtDeaths.clear();
        return;
    }
    // Only the home scenes bring the menu half back. Other scenes outside the game leave it as it
    // was, so after a round it stays hidden until home is reached.
    if (name == scene_names::kHome || name == scene_names::kDebugHome) {
        if (menuContainer) menuContainer->SetActive(true);
    }
    if (gameContainer) gameContainer->SetActive(false);
    isGameScene = false;
}

void MGDebugHotkey::SetGameSetting(PlayerController& pc) {
    // Set before anything else, so the early return below also counts as done.
    isGameSettingSet = true;
    // With nothing stored the result is false, so a ship starts out unable to die until the hit
    // box toggle is switched on.
    const bool canDie = engine::Prefs::GetInt(k::DEV_ENABLE_HIT_BOX, 0) > 0;
    if (toggleHitBox) toggleHitBox->SetIsOnWithoutNotify(canDie);
    Player* p = pc.player.get();
    if (p) p->canDie = canDie;
    ShowTimeScale();
    // The hit box and time scale above are handled regardless; the multipliers and collider need
    // both the switch and a player object.
    if (!enableLevelBull || !p) return;
    // The keys are checked first so that a ship keeps its own multipliers when the developer has
    // never changed them.
    if (engine::Prefs::HasKey(k::DEV_EVOLVE_DURATION_MULT)) {
        p->evolveActiveDurMult = engine::Prefs::GetFloat(k::DEV_EVOLVE_DURATION_MULT);
    }
    if (engine::Prefs::HasKey(k::DEV_EVOLVE_INTERVAL_MULT)) {
        p->evolveIntervalMult = engine::Prefs::GetFloat(k::DEV_EVOLVE_INTERVAL_MULT);
    }
    if (playerColStored_ && p->col2D) p->col2D->SetEnabled(*playerColStored_);
}

void MGDebugHotkey::ShowTimeScale() {
    const float t = engine::Time::timeScale();
    // Set silently: the slider's handler would otherwise write a converted value back to the
    // clock.
    if (sliderTimeScale) sliderTimeScale->SetValueWithoutNotify(TimeScaleToSlider(t, kTimeScaleSliderMax));
    // Rounds up, but first takes off a small amount so that float error cannot add a whole
    // percent: 25.0001 still shows 25, while 25.1 shows 26. A stopped clock gives 0.
    const int percent = static_cast<int>(std::ceil(t * 100.0f - 1e-3f));
    if (percent != shownPercent_ && txtTimeScale) {
        shownPercent_ = percent;
        txtTimeScale->SetText(std::to_string(percent) + "%");
    }
}

// Copies the live ship's state into the controls, silently throughout. Letting the handlers run
// would change the game: the ship slider would call SetPlayerBonus with the ship already flown,
// which counts as a bullet level up. Texts are rebuilt only when their number differs from the
// last one shown.
void MGDebugHotkey::FollowGame(PlayerController& pc) {
    Player* p = pc.player.get();
    const int bullet = pc.levelBull + 1;
    if (sliderBulletLevel) sliderBulletLevel->SetValueWithoutNotify(static_cast<float>(bullet));
    // The shown number is updated only when the text exists, so it always describes what is really
    // on screen.
    if (bullet != shownBullet_ && txtBulletLevel) {
        shownBullet_ = bullet;
        txtBulletLevel->SetText("Bullet level " + std::to_string(bullet));
    }
    const int gun = pc.typeBull + 1;
    if (sliderGunType) sliderGunType->SetValueWithoutNotify(static_cast<float>(gun));
    if (gun != shownGun_ && txtGunType) {
        shownGun_ = gun;
        txtGunType->SetText("Ship " + std::to_string(gun));
    }
    const int skin = GetShipSkin();
    if (skin != shownSkin_ && txtSkinIndex) {
        shownSkin_ = skin;
        txtSkinIndex->SetText("Skin " + std::to_string(skin));
    }
    if (sliderSkinIndex && sliderSkinIndex->value() != static_cast<float>(skin)) {
        sliderSkinIndex->SetValueWithoutNotify(static_cast<float>(skin));
    }
    UpdateSkinLimit();
    ShowTimeScale();
    if (togglePlayerAI) {
        MGPlayerAI* ai = MGPlayerAI::Existing();
        togglePlayerAI->SetIsOnWithoutNotify(ai && ai->enabled());
    }
    if (toggleEBomb) toggleEBomb->SetIsOnWithoutNotify(pc.bombType() == BombType::Electro);
    const int shield = static_cast<int>(pc.shieldType);
    if (sliderShieldType) sliderShieldType->SetValueWithoutNotify(static_cast<float>(shield));
    if (shield != shownShield_ && txtShieldType) {
        shownShield_ = shield;
        txtShieldType->SetText("Shield type " + std::to_string(shield));
    }
    // Guards the array index. For a type outside 0 to 9 the evolve slider and text keep their last
    // values.
    if (pc.typeBull >= 0 && pc.typeBull < 10) {
        const int evolve = ItemManager::evolveLevel[static_cast<size_t>(pc.typeBull)];
        if (sliEvolveLevel) sliEvolveLevel->SetValueWithoutNotify(static_cast<float>(evolve));
        if (evolve != shownEvolve_ && txtEvolveLevel) {
            shownEvolve_ = evolve;
            txtEvolveLevel->SetText("Evolve " + std::to_string(evolve));
        }
    }
    // Everything above needs only the controller; the rest reads the player object, which may be
    // absent.
    if (!p) return;
    if (sliderEvolveDurationMult) sliderEvolveDurationMult->SetValueWithoutNotify(p->evolveActiveDurMult);
    if (sliderEvolveIntervalMult) sliderEvolveIntervalMult->SetValueWithoutNotify(p->evolveIntervalMult);
    // An exact comparison is enough, as this only detects a change. The starting value of -1 lies
    // outside the slider's range, so the first pass writes the text.
    if (p->evolveActiveDurMult != shownDurMult_ && txtEvolveDurationMult) {
        shownDurMult_ = p->evolveActiveDurMult;
        txtEvolveDurationMult->SetText("Evolve time x" + Format1(shownDurMult_));
    }
    if (p->evolveIntervalMult != shownIntMult_ && txtEvolveIntervalMult) {
        shownIntMult_ = p->evolveIntervalMult;
        txtEvolveIntervalMult->SetText("Evolve interval x" + Format1(shownIntMult_));
    }
    if (p->col2D) {
        // Applied again on each pass, so a stored choice also holds for a ship whose collider was
        // switched by something else. It comes before the toggle is updated, so the toggle shows
        // the resulting state.
        if (playerColStored_) p->col2D->SetEnabled(*playerColStored_);
        if (toggleEnablePlayerCol) toggleEnablePlayerCol->SetIsOnWithoutNotify(p->col2D->enabled());
    }
}
