/*
 * Puts up the texts of a round and takes them down again by delayed calls. On start the wave
 * display picks a title by game mode and passes it to ShowLevelMode, while ShowWave is called for
 * each new wave; both end in ShowFor, which activates an object and schedules its hiding. The boss
 * banner runs its own cycle of sliding in, resting and jumping back to a saved position. Text and
 * sprite handles may be empty, in which case the state fields are still updated and only the
 * drawing is skipped.
 */
#include "enemies/banners/WaveDisplay.h"

#include <algorithm>

#include "engine/Time.h"

#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/GameContext.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;
void Set(engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
void ShowFor(engine::Component* owner, engine::Ref<engine::GameObject>& obj, const std::string& key) {
    if (!obj) return;
    obj->SetActive(true);
    // The callback keeps its own handle and tests it again, because the object may be gone when
    // the two seconds are up.
    engine::Ref<engine::GameObject> o = obj;
    // Every show gets its own hide (delayed calls of one name do not replace each other), and
    // showing a banner draws nothing from the gameplay random stream.
    owner->Invoke(key, 2.0f, [o] {
        if (o) o->SetActive(false);
    });
}
// `known` tells an unlisted mode apart from a label that happens to be empty, so callers can leave
// the old text standing instead of blanking it.
std::string DifficultyText(int mode, bool& known) {
    known = true;
    switch (mode) {
        case 0: return Localize(LocalizationKey::btn_medium);
        case 1: return Localize(LocalizationKey::btn_hard);
        case 2: return Localize(LocalizationKey::title_crazy_mode);
        default: known = false; return {};
    }
}

// Boss numbers run from 1; a number outside a list of names takes the nearest end of it (the
// first name for 0 or less, the last past the end), so a title never reads as a bare grade.
template <class List>
std::string NearestName(const List& names, int number) {
    // Must come before `last` is computed: with no names, size() - 1 would wrap round to a huge
    // index.
    if (names.empty()) return {};
    const size_t last = names.size() - 1;
    // Numbers of 1 or less are caught before the cast, which would turn a negative into a huge
    // unsigned value. With 40 names, number 8 gives index 7, and 41 gives min(40, 39) = 39, the
    // last name.
    const size_t i = number <= 1 ? 0 : std::min(static_cast<size_t>(number - 1), last);
    return std::string(names[i]);
}

}  // namespace

// The position in the table is the boss number less one, so "Twins Culi" at index 7 is boss 8.
// Inserting a name in the middle renames each boss after it.
const std::array<const char*, 40> WaveDisplay::nameBoss = {
    "Culicidae",     "Diptera",        "Dermestidae",  "Coccinellidae", "Odonata",      "Deroplatyinae",
    "Mantodea",      "Twins Culi",     "Dragonfly",    "Meloidae",      "Termite",      "Scarabaeinae",
    "Dytiscidae",    "Noctuoidea",     "Frenatae",     "Eriocrania",    "Blaberidae",   "Death Pong",
    "Kolipel",       "Heterkap",       "OP Machine 69", "Kratacean",    "Muriskull",    "Insectera",
    "Chiropka",      "Celarosh",       "Dragin",       "Electro",       "Flyros King",  "Dynastinae",
    "Metal Assassin", "Spider Lord",   "Angry Red",    "Apache",        "Devastator",   "Megazort",
    "Bello",         "Metrorust",      "No Dangerous", "Zambario",
};

std::string WaveDisplay::BossName(int number) { return NearestName(nameBoss, number); }

void WaveDisplay::Awake() {
    // The newest display wins and the older one's whole game object is destroyed. The `old !=
    // this` test keeps a display from destroying itself if it is already the registered one.
    if (WaveDisplay* old = mInstance.get(); old && old != this) engine::Destroy(old->gameObject());
    mInstance = this;
}

void WaveDisplay::Start() {
    Set(roundText, Localize(LocalizationKey::msg_wave));
    GameManager* gm = GameManager::Instance.get();
    // Without a game manager the wave label is still written, but no title is shown.
    if (!gm) return;
    switch (gm->GetGameMode()) {
        case GamePlayMode::Endless:
            ShowLevelMode(GamePlayMode::Endless, EndlessLevelGenerator::GetSaveMileStone(), 0);
            break;
        case GamePlayMode::Event:
            ShowLevelMode(GamePlayMode::Event, GameManager::levelScene, 0);
            break;
        case GamePlayMode::Campaign:
            // The tutorial gets no campaign title. Otherwise it takes either a nonzero level in a
            // campaign round or special mode, which needs neither.
            if (!GameContext::Instance()->isTutorial &&
                ((GameManager::levelScene != 0 && gm->isCampaign) || ItemManager::isSpecialMode)) {
                ShowLevelMode(GamePlayMode::Campaign, GameManager::levelScene, GameManager::difficultLevelCampaign);
            }
            break;
        case GamePlayMode::BossCampaign:
            // Integer division maps four scenes to one boss: scenes 120 to 123 all give boss 30,
            // "Dynastinae". Scenes below 4 give 0, which BossName turns into the first name.
            ShowLevelMode(GamePlayMode::BossCampaign, GameManager::levelScene / 4, GameManager::difficultLevelBoss);
            break;
        default:
            break;
    }
}

// waveIndex counts from 0 and the text from 1: index 0 of 10 reads "1/10", or just "1" in endless
// mode, where waveLength is ignored.
std::string WaveDisplay::WaveText(bool endless, int waveIndex, int waveLength) {
    const std::string k = std::to_string(waveIndex + 1);
    return endless ? k : k + "/" + std::to_string(waveLength);
}

void WaveDisplay::ShowWave(bool endless, int waveIndex, int waveLength) {
    waveText = WaveText(endless, waveIndex, waveLength);
    Set(waveTextMesh, waveText);
    titleShown = true;
    // Restarting the clock gives a wave that begins while titleShown is still set its full time.
    shownFor_ = 0.0f;
    ++shownCount;
    ShowFor(this, titleWave, "HideWave");
}

void WaveDisplay::Update() {
    if (!titleShown) return;
    shownFor_ += engine::Time::deltaTime();
    // This clears only the flag; the object itself is hidden by the delayed call in ShowFor. That
    // call has its own 2.0f, so change it together with kShowSeconds to keep flag and banner in
    // step.
    if (shownFor_ >= kShowSeconds) titleShown = false;
}

// Cases that break out of the switch go on to show titleLevel, even when they wrote no text; only
// the default case returns without showing it. `mode` matters just for the plain campaign and the
// boss campaign.
void WaveDisplay::ShowLevelMode(GamePlayMode gameMode, int level, int mode) {
    bool known = false;
    switch (gameMode) {
        case GamePlayMode::Endless:
            Set(txtLevel, Localize(LocalizationKey::msg_stage));
            Set(txtMode, std::to_string(level));
            break;
        case GamePlayMode::Event:
            Set(txtLevel, Localize("txt_event"));
            Set(txtMode, Localize(LocalizationKey::title_level_with_value, std::to_string(level)));
            break;
        case GamePlayMode::Campaign:
            // Tested before special mode, so a drone mission keeps its "D" code when both flags
            // are set. Its difficulty comes from ItemManager, not from the `mode` argument.
            if (ItemManager::isSpecialDrone) {
                Set(txtLevel, Localize(LocalizationKey::txt_mission, "D" + std::to_string(ItemManager::levelDroneSpecial)));
                const std::string m = DifficultyText(ItemManager::GetPassDroneSpecial(ItemManager::levelDroneSpecial), known);
                if (known) Set(txtMode, m);
            } else if (ItemManager::isSpecialMode) {
                // Level 3 becomes "SS3" for a skin mission and "S3" for the others.
                const std::string code = (ItemManager::isSpecialSkin ? "SS" : "S") + std::to_string(ItemManager::levelSpecial);
                Set(txtLevel, Localize(LocalizationKey::txt_mission, code));
                Set(txtMode, Localize("txt_ready"));
            } else {
                Set(txtLevel, Localize(LocalizationKey::title_level_with_value, std::to_string(level)));
                const std::string m = DifficultyText(mode, known);
                if (known) Set(txtMode, m);
            }
            break;
        case GamePlayMode::BossCampaign:
            // Boss 8 with mode 2 reads "Twins Culi - II". The grade is already in that line, so
            // the second text is cleared; a mode outside 1 to 3 leaves both texts as they were.
            if (mode >= 1 && mode <= 3) {
                Set(txtLevel, BossName(level) + " - " + NameBossView::GradeText(mode));
                Set(txtMode, "");
            }
            break;
        case GamePlayMode::PVP:
        case GamePlayMode::Tournament:
            break;
        default:
            return;  // later modes show no title
    }
    ShowFor(this, titleLevel, "HideLevel");
}

void WaveDisplay::ShowLoading() {
    loadingShown = true;
    if (loadStatusText) {
        loadStatusText->SetText(Localize("title_loading"));
        loadStatusText->gameObject()->SetActive(true);
    }
    // Takes the wave title off the screen while loading; HideLoading does not bring it back.
    if (titleWave) titleWave->SetActive(false);
}

void WaveDisplay::HideLoading() {
    loadingShown = false;
    if (loadStatusText) loadStatusText->gameObject()->SetActive(false);
}

void NameBossView::Start() {
    // Saved before a slide can move the text, since EndShow returns it to this spot.
    if (nameBoss) savePos = nameBoss->transform()->localPosition();
    if (mSpriteRenderer) mSpriteRenderer->SetEnabled(false);
}

std::string NameBossView::GradeText(int type) {
    if (type == 1) return "I";
    if (type == 2) return "II";
    return "III";
}

std::string NameBossView::Title(int index, int type) const {
    // Comes before the name lookup, so neither index nor type has an effect in the tutorial.
    if (GameContext::Instance()->isTutorial) return "Soklo Guardian";
    const std::string name = listName.empty() ? WaveDisplay::BossName(index) : NearestName(listName, index);
    return name + " - " + GradeText(type);
}

void NameBossView::Show(int index, int type) {
    // Leaves before the static fields are written, so in special mode they keep the values of an
    // earlier announcement.
    if (ItemManager::isSpecialMode) return;
    typeBossNow = type;
    levelBossNow = index;
    shownText = Title(index, type);
    ++showCount;
    if (mSpriteRenderer) mSpriteRenderer->SetEnabled(true);
    if (nameBoss) {
        nameBoss->SetText(shownText);
        // The slide takes 2 of the 4 seconds before EndShow, so the name rests at local x 0 for
        // about 2 more.
        engine::tween::DOLocalMoveX(nameBoss->transform(), 0.0f, 2.0f);
    }
    Invoke("EndShow", 4.0f, [this] { EndShow(); });
}

// The text object stays active and is only moved back, which also sets up the starting point of
// the next slide.
void NameBossView::EndShow() {
    if (mSpriteRenderer) mSpriteRenderer->SetEnabled(false);
    if (nameBoss) nameBoss->transform()->SetLocalPosition(savePos);
}

void WorldCupFlag::Start() {
    if (!spriteFlag || flag.empty()) return;
    // The range is fixed and not tied to the list's length, hence the check below: with 20 flags,
    // a draw of 25 changes nothing.
    const int k = engine::Random::Range(0, 31);
    if (static_cast<size_t>(k) < flag.size()) spriteFlag->sprite = flag[static_cast<size_t>(k)];
}
