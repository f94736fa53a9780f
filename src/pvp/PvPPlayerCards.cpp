/*
 * Turns player records into card texts, picture numbers and in-round signals. A waiting-room card
 * cycles pictures from ClearData until SetData gives it a record. A game-scene card takes records
 * again and again, and remembers the last ship and super-wing state so that a repeated record does
 * not fire its event twice. The super-wing sender raises a flag in the shared local record,
 * announces it, then lowers and announces it again, which is the edge the receiving cards look
 * for.
 */
#include "pvp/PvPPlayerCards.h"

#include <cstdio>

#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Text.h"
#include "framework/flags/FlagManager.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarUi.h"
#include "profile/ItemManager.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "round/GameManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
constexpr engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

// Accepts a null text, so callers can hand over nickname.get() without a test of their own.
void Show(engine::Text* text, const std::string& value, engine::Color color) {
    if (!text) return;
    text->SetText(value);
    text->SetColor(color);
}

// "0{0}" below 10.
std::string TwoDigits(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

std::string N0(int value) { return screenkit::Thousands(value); }
}  // namespace

// --- In the game scene ---

void PVPPlayerInGame::Awake() {
    if (watingText && nickname) nickname->SetText(watingText->text());
}

// The name line is written more than once on purpose: name or defeat first, replay last, so a
// replay request covers both.
void PVPPlayerInGame::SetData(const PvPPlayerData* record, bool isGameStarted, int seat) {
    localPlayerPositionIndex = seat;
    if (!record) {
        // A missing record counts as a disconnect once the game has started. Before that the card
        // keeps what it shows, and in both cases wave, lives and latches stay as they were.
        if (isGameStarted && nickname) Show(nickname.get(), screenkit::Localize("txt_disconnected"), engine::Color::red());
        return;
    }
    if (wave) wave->SetText("W: " + TwoDigits(record->wave));
    if (waveTime) waveTime->SetText("T: " + TwoDigits(record->waveTime));
    if (record->isDefeat) {
        Show(nickname.get(), screenkit::Localize("txt_defeated"), engine::Color::yellow());
    } else {
        Show(nickname.get(), PvPPlayerProfile::SubStringName(record->name), kCyan);
    }
    // Ship 2 with skill 3 gives 3 + 8 - 4 = 7; the same ship with skill 0 gives 4.
    const int shipIndex = GetShipIndex(record->ownedShip, record->shipSkill);
    if (isGameStarted) {
        CheckSkillPVPEvent(*record, shipIndex);
        // Several records can arrive while the sender holds its flag up, so the latch lets the
        // first one fire and swallows the rest.
        if (record->isSuperWingPVP && !isSuperWingPVPEventFire) {
            isSuperWingPVPEventFire = true;
            if (OpponentPVPSuperWingStartEvent) OpponentPVPSuperWingStartEvent(seat);
        }
    }
    // Re-arms the latch when a record comes without the flag, even before the game starts; without
    // this a second super wing would go unnoticed.
    if (!record->isSuperWingPVP) isSuperWingPVPEventFire = false;
    shipIcon = shipIndex;
    // Icon 0 is left alone and icon i is lit while i < life: with five icons and life 3, icons 1
    // and 2 are on, 3 and 4 off.
    for (std::size_t i = 1; i < lifes.size(); ++i)
        if (engine::GameObject* icon = lifes[i].get()) icon->SetActive(static_cast<int>(i) < record->life);
    if (record->isReplay) Show(nickname.get(), screenkit::Localize("pvp_button_replay"), engine::Color::green());
}

// Works on changes of the ship index. Going from ship 2 skill 3 (index 7) to skill 1 (index 5)
// ends the skin; a change between two plain skins fires nothing and leaves lastShipIndex
// untouched.
void PVPPlayerInGame::CheckSkillPVPEvent(const PvPPlayerData& record, int shipIndex) {
    if (shipIndex == lastShipIndex) return;
    const bool qualifies = record.ownedShip >= 2 && record.shipSkill == 3;
    if (qualifies) {
        lastShipIndex = shipIndex;
        // The end comes before the start so that a direct switch from one skill skin to another
        // closes the running one first.
        if (OpponentPVPSkinEndEvent) OpponentPVPSkinEndEvent(record.ownedShip);
        isUsingSkillPVP = true;
        if (OpponentPVPSkinStartEvent) OpponentPVPSkinStartEvent(localPlayerPositionIndex, record.ownedShip);
    } else if (isUsingSkillPVP) {
        lastShipIndex = shipIndex;
        isUsingSkillPVP = false;
        if (OpponentPVPSkinEndEvent) OpponentPVPSkinEndEvent(record.ownedShip);
    }
}

// The root stays inactive until the texts are attached, so that an Awake run on activation finds
// them. Callbacks are left empty for the caller to connect.
PVPPlayerInGame* PVPPlayerInGame::Build(engine::GameObject& parent, const std::string& name, int lifeIcons) {
    engine::GameObject* root = VASKPlugins::AddUiChild(parent, name);
    root->SetActive(false);
    auto* card = root->AddComponent<PVPPlayerInGame>();
    card->wave = VASKPlugins::AddText(*root, "Wave");
    card->waveTime = VASKPlugins::AddText(*root, "WaveTime");
    card->nickname = VASKPlugins::AddText(*root, "Nickname");
    engine::GameObject* noti = VASKPlugins::AddUiChild(*root, "NotiSkill");
    noti->SetActive(false);
    card->notiSkill = noti;
    for (int i = 0; i < lifeIcons; ++i) card->lifes.emplace_back(VASKPlugins::AddUiChild(*root, "Life" + std::to_string(i)));
    root->SetActive(true);
    return card;
}

// --- In the waiting room ---

std::string PvPPlayerProfile::SubStringName(const std::string& name) { return boards::Cut(name, 10); }

void PvPPlayerProfile::ClearData() {
    for (engine::Text* t : {nickname.get(), cp.get(), win.get(), pvpPoint.get(), vip.get(), arenaWin.get(), arenaRemainHeart.get()})
        if (t) t->SetText("...");
    avatar = 0;
    rankLayout = 0;
    stars = {1, 1, 1};
    medal = 0;
    // An Arena seat cycles flags, other modes cycle avatars. SetData stops both, so it need not
    // know which one ran.
    if (ItemManager::pvpMode == PvPMode::PVPArena) {
        StartAnimateFlag();
    } else {
        StartAnimateAvatar();
    }
    flagCountry = "unknown";
}

// The order of calls matters: ChangeAvatar zeroes rankLayout, so the rank is set after the last
// avatar change.
void PvPPlayerProfile::SetData(const PvPPlayerData& d) {
    if (nickname) nickname->SetText(d.name);
    if (cp) cp->SetText(N0(d.cp));
    if (pvpPoint) pvpPoint->SetText(N0(d.pvpPoint));
    if (win) win->SetText(std::to_string(d.winPercent) + "%");
    flagCountry = d.countryCode;
    if (ItemManager::pvpMode != PvPMode::PVPArena && vip) {
        vip->gameObject()->SetActive(d.vip != 0);
        if (d.vip != 0) vip->SetText("VIP " + std::to_string(d.vip));
    }
    ChangeAvatar(d.ownedShip);
    // In random-ship mode the ship just set is replaced by picture 0, unless this is a replay or
    // showing the ship is enabled.
    if (ItemManager::IsPVPRandomShip() && !ItemManager::isReplayPvP && !ItemManager::enableShowRandomShip) {
        StopAnimateAvatar();
        ChangeAvatar(0);
    }
    ChangeRankLayout(d.pvpPoint);
    SetActiveStar(d.pvpPoint);
    UpdateMedal(d.pvpPoint);
    // Animate tests its flag after each wait and before writing, so a coroutine still asleep here
    // does not overwrite the avatar set above.
    StopAnimateAvatar();
    StopAnimateFlag();
    CheckShowArenaInfo(d);
    if (txtClanName) txtClanName->SetText(d.clanName);
    clanAvatar = d.clanAvatar;
}

void PvPPlayerProfile::ChangeAvatar(int shipIndex) {
    avatar = shipIndex;
    rankLayout = 0;
}

// Three levels share one rank: levels 1 to 3 give 0, levels 4 to 6 give 1. Points of -1 skip the
// calculator and give 0.
int PvPPlayerProfile::RankIndex(int point) {
    if (point == -1) return 0;
    return (PVPPointCalculator::GetLevelPvP(point) - 1) / 3;
}

void PvPPlayerProfile::ChangeRankLayout(int point) { rankLayout = RankIndex(point); }
void PvPPlayerProfile::UpdateMedal(int point) { medal = RankIndex(point); }

// Stars show the place inside the rank: level 5 gives lit = 4 % 3 = 1, so stars 0 and 1 are lit
// and star 2 is not.
void PvPPlayerProfile::SetActiveStar(int point) {
    const int level = PVPPointCalculator::GetLevelPvP(point);
    // The remainder keeps the dividend's sign: level 0 lights none.
    const int lit = (level - 1) % 3;
    for (int i = 0; i < 3; ++i) stars[static_cast<std::size_t>(i)] = i <= lit ? 0 : 1;
}

void PvPPlayerProfile::CheckShowArenaInfo(const PvPPlayerData& d) {
    if (ItemManager::pvpMode != PvPMode::PVPArena) return;
    // Both -1 and 0 hearts count as having no run to show and lead to the invented counts below.
    if (d.arenaRemainHeart != -1 && d.arenaRemainHeart != 0) {
        if (arenaWin) arenaWin->SetText(std::to_string(d.arenaWin));
        if (arenaRemainHeart) arenaRemainHeart->SetText(std::to_string(d.arenaRemainHeart));
        return;
    }
    // An opponent without a run of its own shows plausible counts near the player's.
    const int hearts = PvPGameManager::playerData.arenaRemainHeart;
    // With 5 hearts the range arguments are 3 and 7; with 0 or 1 heart they are 0 and 4. The
    // result b is the upper argument for the wins, and b == 0 is handled apart to avoid an empty
    // range.
    const int a = std::max(0, hearts - 2);
    const int b = engine::Random::Range(a, std::min(a + 4, 12));
    const int wins = b == 0 ? 0 : engine::Random::Range(0, b);
    const int heart = engine::Random::Range(1, 4);
    if (arenaWin) arenaWin->SetText(std::to_string(wins));
    if (arenaRemainHeart) arenaRemainHeart->SetText(std::to_string(heart));
}

// The old flag value is the guard: a call while the animation is marked as running does not start
// a second coroutine.
void PvPPlayerProfile::StartAnimateAvatar() {
    const bool running = mAvatarAnimateEnable;
    mAvatarAnimateEnable = true;
    if (!running && gameObject()->activeInHierarchy()) StartCoroutine(Animate(true));
}

void PvPPlayerProfile::StartAnimateFlag() {
    const bool running = mFlagAnimateEnable;
    mFlagAnimateEnable = true;
    if (!running && gameObject()->activeInHierarchy()) StartCoroutine(Animate(false));
}

// One loop serves both animations, picked by the argument. It advances every 0.1 seconds, so ten
// pictures take about a second, and it ends itself at the first wake after its flag is cleared.
engine::Routine PvPPlayerProfile::Animate(bool avatarRoutine) {
    int picture = 0;
    for (;;) {
        if (avatarRoutine ? !mAvatarAnimateEnable : !mFlagAnimateEnable) co_return;
        (avatarRoutine ? avatar : flag) = picture;
        picture = (picture + 1) % (avatarRoutine ? kAvatarPictures : kFlagPictures);
        co_await engine::WaitForSeconds{0.1f};
    }
}

// The Arena texts are not created here, which is why the methods that write them test for null.
PvPPlayerProfile* PvPPlayerProfile::Build(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* root = VASKPlugins::AddUiChild(parent, name);
    root->SetActive(false);
    auto* card = root->AddComponent<PvPPlayerProfile>();
    card->nickname = VASKPlugins::AddText(*root, "Nickname");
    card->cp = VASKPlugins::AddText(*root, "CP");
    card->win = VASKPlugins::AddText(*root, "Win");
    card->pvpPoint = VASKPlugins::AddText(*root, "Point");
    card->vip = VASKPlugins::AddText(*root, "Vip");
    card->txtClanName = VASKPlugins::AddText(*root, "Clan");
    root->SetActive(true);
    return card;
}

// --- The super wing ---

void SuperWingPVPHandler::SendPVPSuperWingEvent() {
    GameManager* round = GameManager::Instance.get();
    if (ItemManager::GetSuperWingUsing() != 6 || !round || !(round->fourPvP || round->multiPlayer)) return;
    // The flag goes up before the event is fired, because the call passes only a code and the flag
    // lives in the shared record.
    PvPGameManager::playerData.isSuperWingPVP = true;
    if (auto* flow = PvPGameFlowHandler::Existing()) flow->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange));
    // The delayed call holds a reference it can test, so it does nothing if the handler is gone
    // when the half second ends.
    engine::Ref<SuperWingPVPHandler> self(SuperWingPVPHandler::Instance());
    self->Invoke("resetSuperWing", 0.5f, [self] { if (self) self->ResetPVPSuperWingEvent(); });
}

// The second announcement matters as much as the first: a record without the flag is what re-arms
// the opponents' latch.
void SuperWingPVPHandler::ResetPVPSuperWingEvent() {
    PvPGameManager::playerData.isSuperWingPVP = false;
    if (auto* flow = PvPGameFlowHandler::Existing()) flow->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange));
}
