/*
 * Builds the result card of a PvP match, once for a win and once for a loss, and settles the
 * after-match bookkeeping when it opens. That work sits in Start: streaks, quests, achievements,
 * clan points, the tournament report and the figures, so activating a card has lasting effects.
 * Start reads the match's points and the stored total but does not work them out, which means they
 * have to be in place before the card is shown. Afterwards ShowRejoindCount and ReplayTimeOut only
 * adjust the rematch part, and ClickClose leaves the room.
 */
#include "pvp/MultiDialogWinLose.h"

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "competitions/boards/BoardText.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/HangarUi.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "pvp/InGameChatManager.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "pvp/RoomManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* text = t.get()) text->SetText(value);
}
void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* g = o.get()) g->SetActive(shown);
}
bool OneAgainstOne(PVPType type) {
    return type == PVPType::PvP1vs1 || type == PVPType::PvP1vs1Super || type == PVPType::PvP1vs1Chat || type == PVPType::PvP1vs1Clan;
}
bool InArena() { return ItemManager::pvpMode == PvPMode::PVPArena; }

// One card over the match: the outcome on top, the wave reached and the match time, the payout
// with its currency (and the double-reward mark beside it), the points won or lost and the new
// total, the rematch's count-down and message, then the rematch and share buttons; the close
// button in the card's corner leads back to the PvP home. The card stands right of the middle,
// clear of the match chat's column at the screen's left edge, which stays in use after a match.
constexpr float kCardX = 120;
// Paths with a slash are placed from their parent's centre, so they leave out kCardX: the rematch
// button's -180 inside NormalGroup ends up at 120 - 180 = -60 on the card's root.
constexpr screenkit::Spot kDialogLayout[] = {
    {"Panel", kCardX, 0, 780, 1300},
    {"Title", kCardX, 500, 560, 110},
    {"BtnClose", kCardX + 330, 590, 110, 110},
    {"Wave", kCardX - 190, 300, 320, 80},
    {"Time", kCardX + 190, 300, 320, 80},
    {"LayoutAward", kCardX, 130, 420, 90},
    {"X2Reward", kCardX + 290, 130, 110, 70},
    {"X2Reward/Mark", 0, 0, 110, 70},
    {"BonusPoint", kCardX - 190, -60, 320, 80},
    {"TotalPoint", kCardX + 190, -60, 320, 80},
    {"Replay", kCardX, -210, 720, 60},
    {"ReplayMsg", kCardX, -280, 720, 60},
    {"NormalGroup", kCardX, -450, 720, 140},
    {"NormalGroup/BtnReplay", -180, 0, 320, 120},
    {"NormalGroup/BtnShare", 180, 0, 320, 120},
    {"TestBug", kCardX - 330, 590, 60, 60},
};

// Takes the trailing blanks off its own copy: "Wave {0}" filled with nothing gives "Wave ", which
// would sit off centre.
std::string Trimmed(std::string words) {
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}
}  // namespace

// Null when no round runs, when the round is no PvP round, or while neither card is visible; a
// clan duel's scene has removed both cards.
MultiDialogWinLose* MultiDialogWinLose::Showing() {
    auto* round = dynamic_cast<PvPGameManager*>(GameManager::Instance.get());
    if (!round) return nullptr;
    for (const auto& d : {round->dialogWin, round->dialogLose})
        if (MultiDialogWinLose* dialog = d.get(); dialog && dialog->gameObject()->activeInHierarchy()) return dialog;
    return nullptr;
}

void MultiDialogWinLose::Start() {
    PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
    const auto& config = flow->Config();
    // Without a config nothing is counted, reported or filled in.
    if (!config) return;
    if (config->pvpType == PVPType::PVP1vs1ClanTour) isClanTour = true;
    if (isClanTour) ReportClanTour(isWin);
    if (isWin) {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
        ++DailyQuestManager::countPVPWin;
        if (config->maxPlayer == 2) {
            PVPPointCalculator points;
            // A win extends this streak only while the count of matches against the same opponent
            // is at most one, so repeated wins over one player do not build it up.
            if (points.GetPlayCountThisOpponent(RoomManager::opponentId) <= 1) ++AchivermentManager::timeWinPVPConsecutive;
            // Wins while a double-reward match is pending do not count here. The check has to come
            // before the award step, which calls SetPVPMatchX2.
            if (ItemManager::GetPVPMatchX2() < 1) ++ItemManager::pvpWinConsecutive;
        } else {
            ++AchivermentManager::timeWinPVPConsecutive;
        }
        AchivermentManager::UpdateData();
        // Equality, not at least: the second win since the last loss reports the quest and the
        // third does not report it again.
        if (DailyQuestManager::countPVPWin == 2) DailyQuestManager::UpdateData(2, TypeDailyQuest::PVP, 23);
    } else {
        // A loss clears all three streaks, and UpdateData follows so that the achievements see the
        // zero.
        ItemManager::pvpWinConsecutive = 0;
        DailyQuestManager::countPVPWin = 0;
        AchivermentManager::timeWinPVPConsecutive = 0;
        AchivermentManager::UpdateData();
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
    }
    const PvPPlayerData* local = flow->LocalPlayer();
    const LevelManager* level = LevelManager::Existing();
    // A team match shows the wave in the local player's record, other matches the level's wave; 0
    // stands in when the source is missing.
    SetText(wave, std::to_string(isPvPTeam ? (local ? local->wave : 0) : (level ? level->GetWave() : 0)));
    // The field gold shows the match time, without fractions.
    SetText(gold, screenkit::Thousands(static_cast<long long>(PvPGameFlowHandler::Instance()->TotalMatchTime())));
    if (award) {
        const int amount = GameManager::CalculateWinAmount(*config, isPvPTeam);
        // The colour and mark are only signs; the number printed is the amount worked out above,
        // before SetPVPMatchX2 is called.
        if (ItemManager::GetPVPMatchX2() >= 1 && config->maxPlayer == 2) {
            award->SetColor(engine::Color::yellow());
            SetShown(x2Reward, true);
            ItemManager::SetPVPMatchX2(-1);
        }
        SetText(award, screenkit::Thousands(amount));
    }
    if (ImageChange* icon = awardIcon.get()) icon->ChangeImageUI(config->betType == BetType::Crystal ? 0 : 1, false);
    SetShown(layoutAward, true);
    // The back key may leave once the result has shown for a second.
    Invoke("endShown", 1.0f, [] {
        if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
    });
    if (isWin) {
        SetText(bonusPoint, "+" + screenkit::Thousands(RoomManager::winPointEnd));
        // Only a positive gain goes to the clan; a win worth 0 sends nothing.
        if (RoomManager::winPointEnd > 0) PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::PvP, RoomManager::winPointEnd);
    } else {
        // The minus is written here, so losePointEnd has to be a plain amount: 15 prints as -15.
        SetText(bonusPoint, "-" + screenkit::Thousands(RoomManager::losePointEnd));
    }
    SetText(totalPoint, screenkit::Thousands(DecodeData::Get(GAMESTATE::PVP_POINT, 0)));
    ++AchivermentManager::timesPlayPVP;
    // The settled points may have moved the league level, another goal.
    AchivermentManager::CheckLevelPVPRank();
    AchivermentManager::UpdateData();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::PVP, 22);
    const InGameChatManager* chat = InGameChatManager::Instance.get();
    const bool agreed = chat && (chat->IsReplayAfterMatch() || chat->IsGoChatAfterMatch());
    // With two players the rematch and share buttons go away in an arena match or once both have
    // agreed on a rematch or chat; a request from one side alone leaves them. Larger matches keep
    // them.
    SetShown(normalGroup, !(config->maxPlayer == 2 && (InArena() || agreed)));
    SetShown(testBug, ItemManager::forceWinTest);
}

// A loss is pushed to the server as well; only the local win counts are skipped for it. Start
// calls this, so the result goes out when the card opens, not when it is closed.
void MultiDialogWinLose::ReportClanTour(bool win) {
    PeyroRequestBehaviour* requests = PeyroRequestBehaviour::Ready();
    if (requests->mReadClanTourConfig) requests->mReadClanTourConfig->Request();
    // The server counts the result only with the match key it gave this player.
    if (requests->mPushClanTourResult) requests->mPushClanTourResult->Request(win);
    if (!win) return;
    // The tournament screen shows the held boards without a new read: the win counts now.
    ++GAMESTATE::clanTourInfo.mine.winCount;
    ++GAMESTATE::clanTourInfo.myClan.winCount;
}

// Locks the rematch button and hides its two lines; share and close stay usable.
void MultiDialogWinLose::ReplayTimeOut() {
    if (engine::Button* b = replayBtn.get()) b->SetInteractable(false);
    if (replay) replay->gameObject()->SetActive(false);
    if (replayMsg) replayMsg->gameObject()->SetActive(false);
}

// Takes the number of players who have come back for a rematch. Zero hides the line; with one
// opponent the number is not shown, otherwise 1 picks the singular text and 3 fills the other text
// with "3".
void MultiDialogWinLose::ShowRejoindCount(int count) {
    if (!replayMsg || InArena()) return;
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    engine::GameObject* line = replayMsg->gameObject();
    if (count == 0) {
        line->SetActive(false);
        return;
    }
    line->SetActive(true);
    if (config && OneAgainstOne(config->pvpType)) {
        replayMsg->SetText(screenkit::Localize("txt_opt_rejoined"));
    } else {
        replayMsg->SetText(screenkit::Localize(count == 1 ? "txt_replay_rejoind_1" : "txt_replay_rejoind", std::to_string(count)));
    }
}

void MultiDialogWinLose::ClickClose() {
    if (auto* round = dynamic_cast<PvPGameManager*>(GameManager::Instance.get())) round->LeaveRoomAndGoPvPHome();
}

void MultiDialogWinLose::ShareWin() {
    PlayClickSound();
    Share::Instance()->ShareScreenshotWithText(boards::kGamePageUrl);
}

MultiDialogWinLose* MultiDialogWinLose::Build(engine::GameObject& parent, bool win) {
    engine::GameObject* root = VASKPlugins::AddUiChild(parent, win ? "DialogWinMulti" : "DialogLoseMulti", {1080, 1920});
    // Inactive from the start, so that Start, with its counting and reporting, waits until the
    // card is really shown.
    root->SetActive(false);
    auto* d = root->AddComponent<MultiDialogWinLose>();
    d->isWin = win;
    d->wave = VASKPlugins::AddText(*root, "Wave");
    d->gold = VASKPlugins::AddText(*root, "Time");
    engine::GameObject* layout = VASKPlugins::AddUiChild(*root, "LayoutAward");
    layout->SetActive(false);
    d->layoutAward = layout;
    d->award = VASKPlugins::AddText(*layout, "Award");
    d->award->SetAlignment(engine::TextAnchor::MiddleLeft);
    screenkit::Place(d->award->gameObject(), {50, 0}, {260, 70});
    engine::Image* currency = VASKPlugins::AddImage(*layout, "AwardIcon", {70, 70});
    currency->SetRaycastTarget(false);
    screenkit::Place(currency->gameObject(), {-130, 0}, {70, 70});
    d->awardIcon = currency->gameObject()->AddComponent<ImageChange>();
    d->awardIcon->tmp = currency;
    // The order is fixed by Start, which asks for 0 for crystal and 1 for gold.
    for (const char* picture : {"IconCrystal", "IconGold"})
        d->awardIcon->listSprite.push_back(std::make_shared<const engine::Sprite>(engine::Sprite{picture}));
    engine::GameObject* x2 = VASKPlugins::AddUiChild(*root, "X2Reward");
    x2->SetActive(false);
    d->x2Reward = x2;
    d->bonusPoint = VASKPlugins::AddText(*root, "BonusPoint");
    d->totalPoint = VASKPlugins::AddText(*root, "TotalPoint");
    engine::GameObject* normal = VASKPlugins::AddUiChild(*root, "NormalGroup");
    d->normalGroup = normal;
    // The close and share handlers keep this checked reference, so a tap after the card is
    // destroyed does nothing.
    engine::Ref<MultiDialogWinLose> self(d);
    d->closeBtn = VASKPlugins::AddButton(*root, "BtnClose", [self] { if (self) self->ClickClose(); });
    d->replay = VASKPlugins::AddText(*root, "Replay");
    d->replayMsg = VASKPlugins::AddText(*root, "ReplayMsg");
    d->replayMsg->gameObject()->SetActive(false);
    d->replayBtn = VASKPlugins::AddButton(*normal, "BtnReplay", [] { PvPGameFlowHandler::Instance()->Replay(); });
    VASKPlugins::AddButton(*normal, "BtnShare", [self] { if (self) self->ShareWin(); });
    engine::GameObject* bug = VASKPlugins::AddUiChild(*root, "TestBug");
    bug->SetActive(false);
    d->testBug = bug;

    screenkit::AddBackPanel(*root);
    engine::Text* title = VASKPlugins::AddText(*root, "Title");
    title->SetText(screenkit::Localize(win ? "txt_win" : "txt_lose"));
    title->SetFontSize(64);
    VASKPlugins::AddText(*x2, "Mark")->SetText("x2");
    // Needs the objects in the table to exist, so it comes after Title and Mark are added.
    screenkit::LayOut(*root, kDialogLayout);
    for (engine::Text* figure : {d->wave.get(), d->gold.get(), d->bonusPoint.get(), d->totalPoint.get(), title, d->replay.get(), d->replayMsg.get()}) {
        screenkit::CentreText(figure);
    }
    // What each number counts, over it ("Wave" over the wave reached).
    {
        // The language table has the wave only as "Wave {0}": its word alone over the number, in
        // the figures' caption style.
        engine::Text* word = VASKPlugins::AddText(*d->wave->gameObject(), "Caption");
        word->SetText(Trimmed(screenkit::Localize("msg_wave", "")));
        word->SetFontSize(26);
        word->SetColor({0.72f, 0.8f, 0.95f, 1.0f});
        screenkit::CentreText(word);
        // Placed from the wave number's own centre: 60 above its 300 puts the word at 360 on the
        // card.
        screenkit::Place(word->gameObject(), {0, 60}, {320, 40});
    }
    screenkit::AddFigureCaption(*d->gold->gameObject(), "txt_result_time");
    screenkit::AddFigureCaption(*layout, "title_reward");
    screenkit::AddFigureCaption(*d->bonusPoint->gameObject(), "pvp_title_point");
    screenkit::AddFigureCaption(*d->totalPoint->gameObject(), "pvp_title_point_2");
    screenkit::AddLabel("txt_replay_registerd", *root, "NormalGroup/BtnReplay");
    screenkit::AddLabel("txt_daily_quest_40", *root, "NormalGroup/BtnShare");
    return d;
}
