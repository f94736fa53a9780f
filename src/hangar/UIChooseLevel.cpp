#include "hangar/UIChooseLevel.h"
#include "competitions/tournament/TournamentEntry.h"

#include <optional>

#include "competitions/boards/FriendsStrip.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "framework/popups/PopupManager.h"
#include "framework/popups/PopupTemplates.h"
#include "social/Avatars.h"

#include <cstdio>

#include "enemies/bundles/MGLoadBundle.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/RewardRunner.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/sound/SoundManager.h"
#include "framework/GameContext.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/CampaignMap.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarUi.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UICustomItem.h"
#include "hangar/WeeklyQuest.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/WeekyQuestManager.h"
#include "framework/StoredKeys.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ProfileHooks.h"
#include "round/actions/ButtonActions.h"
#include "profile/ItemManager.h"
#include "services/cloudsave/SyncGameManager.h"
#include "round/GameManager.h"
#include "services/CrossAdsManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/IronSourceManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
int Level(int fallback) { return DecodeData::Get(GAMESTATE::LEVEL, fallback); }
void Wire(const engine::Ref<engine::Button>& b, UIChooseLevel* self, void (UIChooseLevel::*fn)()) {
    if (!b) return;
    engine::Ref<UIChooseLevel> ref(self);
    b->onClick.AddListener([ref, fn] { if (auto* s = ref.get()) (s->*fn)(); });
}
}  // namespace

bool LevelItem::IsLocked() const { return level > Level(1); }

int LevelItem::Stars() const { return DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(level), 1); }

void LevelItem::Refresh() {
    // The map refreshes every item in one frame; their writes can all be made again, so they
    // share one sync at the frame's end.
    engine::Prefs::BatchRestOfFrame();
    const bool locked = IsLocked();
    const std::string starsKey = GAMESTATE::PASS_CAMPAIGN + std::to_string(level);
    if (locked) DecodeData::Set(starsKey, 0);
    // The level to clear next has no stars yet, whatever an older profile stored for it, so it
    // opens on Medium.
    const UIChooseLevel* screen = UIChooseLevel::instance.get();
    if (!ItemManager::isBackSelectLV && !(screen && screen->highlightRecommended)) {
        if (level == Level(1)) {
            if (level != 160) {
                DecodeData::Set(starsKey, 0);
                engine::Prefs::SetInt(stored_keys::PASS_CAMPAIGN_PLAIN + std::to_string(level), 0);
            }
            Highlight();
        }
    } else if (level == ItemManager::levelShowRecommend) {
        Highlight();
    }
    if (lockObj) lockObj->SetActive(locked);
    if (button) button->SetInteractable(!locked);
    const int s = locked ? 0 : Stars();
    if (StarOfLevel* row = starRow.get()) {
        row->Show(s);
    } else {
        for (int i = 0; i < 3; ++i) {
            if (auto* star = stars[static_cast<size_t>(i)].get()) star->SetActive(i < s);
        }
    }
    // A locked level still reads as its name ("Level 4"), dimmed, so the map shows how far it goes.
    if (txtLevel) {
        txtLevel->SetText(screenkit::Localize("txt_level_x", std::to_string(level)));
        txtLevel->SetAlpha(locked ? 0.45f : 1.0f);
    }
}

void LevelItem::Highlight() {
    UIChooseLevel* screen = UIChooseLevel::instance.get();
    engine::GameObject* fx = screen ? screen->fxSelectLV.get() : nullptr;
    if (!fx) return;
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    fx->transform()->SetLocalPosition(UIChooseLevel::posFxSelect);
    // Behind the level's button, so its number stays readable.
    fx->transform()->SetAsFirstSibling();
    fx->SetActive(true);
}

void LevelItem::Update() {
    if (checkAvata) return;
    // The manager of this scene signs the held login in again when it starts.
    if (!FBManager::Instance()->isLogin || GAMESTATE::friend_.empty() || obMove.empty()) return;
    checkAvata = true;
    std::optional<std::vector<User>> here = GAMESTATE::GetFriendByLevel(level);
    if (!here) return;
    friend_ = std::move(*here);
    avataFriend = engine::Instantiate(obMove, transform());
    if (!avataFriend) return;
    avataFriend->transform()->SetLocalPosition({0.0f, 200.0f, 0.0f});
    Setimagewithid(friend_.front().k);
    engine::Ref<LevelItem> self(this);
    if (engine::Button* b = avataFriend->GetComponent<engine::Button>()) {
        b->onClick.AddListener([self] {
            if (self) self->ClickFriendAvatar();
        });
    }
    if (friend_.size() > 1) {
        // A second avatar just behind the first shows that there are more.
        engine::GameObject* stacked = engine::Instantiate(obMove, transform());
        if (!stacked) return;
        stacked->transform()->SetLocalPosition({8.0f, 208.0f, 0.0f});
        stacked->transform()->SetAsFirstSibling();
        if (engine::Button* b = stacked->GetComponent<engine::Button>()) b->SetInteractable(false);
    }
}

void LevelItem::RegisterFriendAvatarTemplate() {
    if (engine::Resources::HasTemplate(kFriendAvatarTemplate)) return;
    engine::Resources::RegisterTemplate(kFriendAvatarTemplate, [](engine::GameObject& root) {
        screenkit::Place(&root, {0.0f, 0.0f}, {90.0f, 90.0f});
        root.AddComponent<engine::Image>();
        root.AddComponent<engine::Button>();
        engine::Image* picture = VASKPlugins::AddImage(root, "Picture");
        picture->SetSprite(UIFriendLeaderboard::kDefaultAvatar);
    });
}

void LevelItem::Setimagewithid(const std::string& id) {
    engine::GameObject* avatar = avataFriend.get();
    if (!avatar || avatar->transform()->childCount() == 0) return;
    engine::Image* picture = avatar->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>();
    if (picture) FBAvatarDownloader::Instance()->DownloadAvatar(picture, id);
}

void LevelItem::ClickFriendAvatar() {
    // A popup over the map takes the touches.
    if (VASKPlugins::PopupManager::Instance()->StackCount() > 0) return;
    if (friend_.size() > 1) {
        // The strip is made on the map's first stacked-avatar press, beside the map.
        GroupFriendsView* strip = GroupFriendsView::Existing();
        if (!strip) {
            engine::GameObject* screen = UIChooseLevel::instance ? UIChooseLevel::instance->gameObject() : gameObject();
            strip = GroupFriendsView::AddTo(*screen);
            // Set up now, so that its first start does not empty what it is about to show.
            strip->Start();
        }
        strip->Show(friend_);
        return;
    }
    if (friend_.empty()) return;
    engine::SpriteRef picture;
    if (engine::GameObject* avatar = avataFriend.get(); avatar && avatar->transform()->childCount() > 0) {
        if (auto* image = avatar->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()) picture = image->sprite();
    }
    if (UIFriendLeaderboard* card = UIFriendLeaderboard::Instance()) card->Show(friend_.front(), picture, false, "--", "--");
}

void LevelItem::ClickLevel() {
    {
        engine::Ref<LevelItem> self(this);
        const bool handled = MGLoadBundle::instance().DownloadByLevel(level, [self](bool ok) {
            if (ok && self) self->ClickLevel();
        });
        if (handled) return;
    }
    const int s = Stars();
    GameManager::difficultLevelCampaign = s > 2 ? 2 : s;
    PlayClickSound();
    if (IsLocked()) return;
    GameManager::levelScene = level;
    if (auto* loadout = UICustomItem::Instance()) loadout->Show(false);
}

void UIChooseLevel::Awake() {
    instance = this;
    maxLevel = static_cast<int>(listLevel.size());
    if (scrollRect) {
        engine::Ref<UIChooseLevel> self(this);
        scrollRect->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->ListenerMethod(p); });
    }
    if (hand) hand->SetActive(false);
}

void UIChooseLevel::ShowHandTutorial() {
    if (hand) hand->SetActive(true);
    for (auto& b : disableButtonList) {
        if (b) b->onClick.RemoveAllListeners();
    }
}

void UIChooseLevel::Start() {
    // The map's first frame stores what its items and notices work out; all of it can be made again.
    engine::Prefs::BatchRestOfFrame();
    levelAtOpen_ = Level(0);
    IronSourceManager::Instance();
    SoundManager::Instance()->PlayMenuMusicBg();  // made here when no scene placed one
    if (GameContext::Instance()->isTutorial) {
        ShowHandTutorial();
        return;
    }
    if (TournamentState) TournamentState->SetText(screenkit::Localize("title_tournament"));
    PositionMap();
    {
        // The tournament is read only after a fresh sync of the web clock.
        engine::Ref<UIChooseLevel> self(this);
        AsynDateTime::Instance()->AsynInternetTime([self] { if (self) self->ReadTournamentConfig(); });
    }
    ItemManager::levelSpecial = 0;
    ItemManager::isSpecialMode = false;
    ItemManager::isSpecialSkin = false;
    ItemManager::isSpecialDrone = false;
    VASKPlugins::CrossAdsManager::HideFloatAds();
    Wire(btnCampaign, this, &UIChooseLevel::ClickCampaign);
    Wire(btnEndless, this, &UIChooseLevel::ClickEndless);
    Wire(btnBoss, this, &UIChooseLevel::ClickBoss);
    Wire(btnTournament, this, &UIChooseLevel::ClickTournament);
    Wire(btnPlayEndless, this, &UIChooseLevel::ClickPlayEndless);
    Wire(btnHelpEndless, this, &UIChooseLevel::ClickHelpEndless);
    Wire(btnClaimQuest, this, &UIChooseLevel::ClaimWeekyQuest);
    if (Level(1) <= 9) {
        if (btnPlayEndless) btnPlayEndless->SetInteractable(false);
        if (txtRequireLevel10) txtRequireLevel10->SetActive(true);
        if (btnTournament) btnTournament->gameObject()->SetActive(false);
    }
    MarkTab(0);
    if (Level(0) >= 11) {
        UpdateTime();
        CheckQuestAvailable();
    } else if (questObject) {
        questObject->SetActive(false);
    }
    if (DailyQuestManager::isGoEndless) {
        DailyQuestManager::isGoEndless = false;
        ClickEndless();
    } else if (DailyQuestManager::isGoBoss) {
        DailyQuestManager::isGoBoss = false;
        ClickBoss();
    } else if (ItemManager::isBackBoss) {
        ItemManager::isBackBoss = false;
        ClickBoss();
    } else if (ItemManager::isPassCampaign) {
        StartCoroutine(WaitShowNextLv());
    }
    if (Level(0) >= 30 && engine::Prefs::GetInt(GAMESTATE::FIRST_PLAY_TOURNAMENT, 0) == 0) {
        if (auto* p = UIRecommendPlay::Instance()) p->Show(TypeRecommendPlay::Tournament);
    }
    SyncGameManager::Instance()->SyncOnReinstall();
}

void UIChooseLevel::ListenerMethod(engine::Vector2 /*position*/) {
    auto* camera = engine::Camera::main();
    if (!camera) return;
    const float z = camera->transform()->position().z;
    const int n = maxLevel < static_cast<int>(listLevel.size()) ? maxLevel : static_cast<int>(listLevel.size());
    for (int i = 0; i < n; ++i) {
        auto* item = listLevel[static_cast<size_t>(i)].get();
        if (!item) continue;
        engine::Vector3 p = item->transform()->position();
        p.z = z;
        const float y = camera->WorldToViewportPoint(p).y;
        item->gameObject()->SetActive(y > -0.2f && y < 1.2f);
    }
}

// --- map position ---

float UIChooseLevel::ItemHeight(int k) const {
    if (k < 0 || k >= static_cast<int>(listLevel.size()) || !listLevel[static_cast<size_t>(k)]) return 0.0f;
    return listLevel[static_cast<size_t>(k)]->transform()->localPosition().y / -100.0f;
}

void UIChooseLevel::JumpTo(int k) {
    if (!level || k < 0 || k >= static_cast<int>(listLevel.size())) return;
    auto* t = level->transform();
    auto p = t->position();
    p.y = ItemHeight(k);
    t->SetPosition(p);
}

void UIChooseLevel::SlideTo(int k, float seconds) {
    if (!level || k < 0 || k >= static_cast<int>(listLevel.size())) return;
    slideTarget = k;
    engine::tween::DOMoveY(level->transform(), ItemHeight(k), seconds);
}

void UIChooseLevel::PositionMap() {
    if (!level) return;
    const int L = Level(1);
    auto containerY = [this] { return level->transform()->localPosition().y; };
    const int recommended = ItemManager::levelShowRecommend;
    const int played = GAMESTATE::recordlevelPlay;
    if (ItemManager::isBackSelectLV) {
        if (L >= 5 && containerY() <= 0 && recommended >= 9) JumpTo(recommended - 4);
    } else if (GAMESTATE::scrollLevelFirstTime) {
        if (L >= 33) JumpTo(L - 30);
    } else if (L >= 5 && containerY() <= 0 && played >= 9) {
        JumpTo(played - 4);
    }
    if (ItemManager::isBackSelectLV) {
        if (L >= 5 && containerY() <= 0) SlideTo(recommended, 1.0f);
        ItemManager::isBackSelectLV = false;
        highlightRecommended = true;
    } else if (L >= 5) {
        if (GAMESTATE::scrollLevelFirstTime) {
            SlideTo(L == 160 ? L - 2 : L - 1, 2.0f);
        } else {
            SlideTo(played == 160 ? played - 1 : played, 1.0f);
        }
    }
}

// --- tournament ---

void UIChooseLevel::OnEnable() {
    engine::Ref<UIChooseLevel> self(this);
    tournamentTokens_ = {
        TournamentHandler::AddStateListener([self](EventState st, const UITourInfo*) { if (self) self->OnTournamentStateChange(st); }),
        TournamentHandler::AddRewardTimeTick([self](const std::string& t) { if (self) self->onTickOnReward(t); }),
        TournamentHandler::AddEndTimeTick([self](const std::string& t) { if (self) self->onTickEndTour(t); }),
        TournamentHandler::AddStartTimeTick([self](const std::string& t) { if (self) self->onTickStartTour(t); }),
    };
}

void UIChooseLevel::OnDisable() {
    for (int token : tournamentTokens_) TournamentHandler::Remove(token);
    tournamentTokens_.clear();
}

namespace {
void TournamentLine(UIChooseLevel& s, const char* stateKey, const std::string* clock, bool open) {
    if (s.TournamentState) s.TournamentState->SetText(screenkit::Localize(stateKey));
    if (clock && s.TournamentClock) s.TournamentClock->SetText(*clock);
    if (s.btnTournament) s.btnTournament->SetInteractable(open);
}
}  // namespace

void UIChooseLevel::onTickOnReward(const std::string& text) { TournamentLine(*this, "title_ongoing", &text, true); }
void UIChooseLevel::onTickEndTour(const std::string& text) { TournamentLine(*this, "title_onrewarding", &text, true); }
void UIChooseLevel::onTickStartTour(const std::string& text) { TournamentLine(*this, "txt_next_tour", &text, false); }

void UIChooseLevel::OnTournamentStateChange(EventState state) {
    switch (state) {
        case EventState::OnGoing: TournamentLine(*this, "title_ongoing", nullptr, true); break;
        case EventState::OnRewarding: TournamentLine(*this, "title_onrewarding", nullptr, true); break;
        case EventState::Coming: TournamentLine(*this, "txt_next_tour", nullptr, false); break;
        case EventState::Ended: TournamentLine(*this, "txt_no_tour", nullptr, false); break;
    }
}

void UIChooseLevel::ReadTournamentConfig() {
    engine::Ref<UIChooseLevel> self(this);
    TournamentHandler::ReadConfig([self](const TournamentConfig* config) {
        if (!self) return;
        if (config) {
            self->InitTournament();
        } else {
            self->StartCoroutine(self->WaitToTryReloadTournamentConfig());
        }
    });
}

engine::Routine UIChooseLevel::WaitToTryReloadTournamentConfig() {
    engine::Log::Error("WaitToTryReloadTournamentConfig");
    co_await engine::WaitForSeconds{5.0f};
    ReadTournamentConfig();
}

void UIChooseLevel::InitTournament() {
    const std::string id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    const std::string nickname = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    TournamentHandler::Init(id, GAMESTATE::user_id, nickname, ItemManager::tournamentLeague, false);
}

// --- weekly quest ---

void UIChooseLevel::CheckQuestAvailable() {
    ItemManager::Instance()->UpdateTimeWeekyQuest();
    if (engine::Image* icon = imgQuest.get()) {
        icon->SetSprite(UICustomItem::QuestPicture(ItemManager::GetCurrentWeek(), ItemManager::isCurrentEvent));
    }
    const int q = hangar::WeeklyQuest::Current();
    const WeekyQuest* record = hangar::WeeklyQuest::Record(q);
    if (!record) {
        engine::Log::Warning("ChooseLevel: no weekly quest " + std::to_string(q));
        if (questObject) questObject->SetActive(false);
        return;
    }
    const int p = hangar::WeeklyQuest::Progress();
    const int t = record->target;
    const bool done = p >= t;
    // "Collect 3/10": the week's items gathered against the target, beside the item's picture.
    if (txtQuest) txtQuest->SetText(screenkit::Localize("txt_collect_weeky") + " " + std::to_string(done ? t : p) + "/" + std::to_string(t));
    if (rewardQuest) rewardQuest->SetActive(done);
    if (txtTimeQuest) txtTimeQuest->gameObject()->SetActive(!done);
    if (done) {
        if (txtRewardTicket) txtRewardTicket->SetText(std::to_string(record->reward1));
        if (txtRewardCoin) txtRewardCoin->SetText(screenkit::Thousands(record->reward2));
        if (engine::Image* coin = imgCoin.get()) coin->SetSprite(UICustomItem::RewardPicture(q));
    }
    // Quest 1 still waiting: the chain is done and the next week has not begun.
    if (questObject) questObject->SetActive(!(q == 1 && countWaitting > TimeSpan{}));
}

void UIChooseLevel::ClaimWeekyQuest() {
    PlayClickSound();
    if (rewardQuest) rewardQuest->SetActive(false);
    hangar::WeeklyQuest::Claim("X2WeeklyQuest", [](int quest) {
        // The video pays the same reward once more, under the plain weekly sources, a moment
        // later; on the surviving runner, so leaving this screen meanwhile keeps the grant.
        RewardRunner::After(0.1f, [quest] {
            ItemManager::SetDailyVideoWatched(1);
            AnalysticManager::Instance()->VideoWatched("X2WeekyQuest");
            hangar::WeeklyQuest::ShowRewardWeekyQuest(quest, false);
        });
    });
    UpdateTime();
    CheckQuestAvailable();
}

namespace {
std::string WeekClock(TimeSpan left, const std::string& dayWord) {
    if (left < TimeSpan{}) left = TimeSpan{};
    char buf[64];
    if (left.Days() >= 1) {
        std::snprintf(buf, sizeof buf, "%02lld %s %02d:%02d:%02d", static_cast<long long>(left.Days()), dayWord.c_str(),
                      left.Hours(), left.Minutes(), left.Seconds());
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return buf;
}
}  // namespace

void UIChooseLevel::Update() {
    if (levelAtOpen_ < 4 || !questObject || !questObject->activeInHierarchy()) return;
    const DateTime now = ItemManager::Now();
    if (ItemManager::countDownWeekyQuest <= TimeSpan{}) {
        ItemManager::Instance()->UpdateTimeWeekyQuest();
        CheckQuestAvailable();
    } else {
        ItemManager::countDownWeekyQuest = ItemManager::timeRemainQuest - now;
    }
    const bool timeShown = txtTimeQuest && txtTimeQuest->gameObject()->activeSelf();
    // The texts change once a second; rebuilding them every frame would allocate each frame.
    auto newSecond = [this](TimeSpan left, int kind) {
        const int64_t second = static_cast<int64_t>(left.TotalSeconds()) * 2 + kind;
        if (second == shownSecond_) return false;
        shownSecond_ = second;
        return true;
    };
    if (countWaitting <= TimeSpan{}) {
        if (questDisable && questDisable->activeSelf()) questDisable->SetActive(false);
        if (timeShown) {
            countTotalTime = ItemManager::timeRemainQuest - now;
            if (newSecond(countTotalTime, 0)) txtTimeQuest->SetText(WeekClock(countTotalTime, screenkit::Localize("title_day")));
        }
    } else {
        if (questDisable && !questDisable->activeSelf()) questDisable->SetActive(true);
        if (timeShown) {
            countWaitting = timeWaittingQuest - now;
            if (newSecond(countWaitting, 1)) txtTimeQuest->SetText(hangar::WeeklyQuest::Clock(countWaitting));
        }
    }
}

void UIChooseLevel::ShowTab(int tab) {
    PlayClickSound();
    MarkTab(tab);
    if (groupCampaign) groupCampaign->SetActive(tab == 0);
    if (groupEndless) groupEndless->SetActive(tab == 1);
    if (groupBoss) groupBoss->SetActive(tab == 2);
}

void UIChooseLevel::MarkTab(int tab) {
    const engine::Ref<engine::Button>* tabs[3] = {&btnCampaign, &btnEndless, &btnBoss};
    for (int i = 0; i < 3; ++i) {
        engine::Button* b = tabs[i]->get();
        engine::Image* face = b ? b->gameObject()->GetComponent<engine::Image>() : nullptr;
        if (face) face->SetSprite(i == tab ? kSprSelect : kSprUnselect);
    }
}

void UIChooseLevel::ClickCampaign() { ShowTab(0); }
void UIChooseLevel::ClickEndless() {
    ItemManager::shipRecommend = 0;
    ShowTab(1);
    // The links arrive with the first lost campaign round of the run; until then no help shows.
    const auto& links = GAMESTATE::Url;
    const bool has = links.size() > static_cast<size_t>(ButtonActions::kEndlessLinkIndex) && !links[ButtonActions::kEndlessLinkIndex].empty();
    if (engine::Button* help = btnHelpEndless.get()) help->gameObject()->SetActive(has);
}

void UIChooseLevel::ClickHelpEndless() {
    PlayClickSound();
    const auto& links = GAMESTATE::Url;
    if (links.size() <= static_cast<size_t>(ButtonActions::kEndlessLinkIndex)) return;
    const std::string& link = links[ButtonActions::kEndlessLinkIndex];
    if (link.empty()) return;
    if (!ButtonActions::IsAllowedLink(link)) {
        engine::Log::Warning("UIChooseLevel: walkthrough link refused: " + link);
        return;
    }
    ButtonActions::OpenUrl(link);
}
void UIChooseLevel::ClickBoss() {
    ItemManager::shipRecommend = 0;
    ShowTab(2);
}

void UIChooseLevel::ClickPlayEndless() {
    PlayClickSound();
    if (Level(0) <= 9) {
        hangar::ShowMessage(screenkit::Localize("msg_pass_level", "10"));
        return;
    }
    if (EndlessLevelGenerator::GetSaveMileStone() >= 10) {
        engine::Ref<UIChooseLevel> self(this);
        const bool handled = MGLoadBundle::instance().DownloadAll([self](bool ok) {
            if (ok && self) self->ClickPlayEndless();
        });
        if (handled) return;
    }
    if (auto* loadout = UICustomItem::Instance()) loadout->Show(true);
}

void UIChooseLevel::ClickLogin() {
    FBManager::Instance()->OnLoginClick(nullptr);
}

void UIChooseLevel::EnterTournament() {
    tournament_entry::enteredFrom = scene_names::kChoseLevel;
    ItemManager::activeTourCP = static_cast<CPRange>(profile_hooks::pvpCombatRange());
    WaitScene::Instance()->LoadScene(scene_names::kTournament);
}

void UIChooseLevel::ClickTournament() {
    ItemManager::isLoginFBInvite = false;
    if (Level(0) <= 10) {
        hangar::ShowMessage(screenkit::Localize("msg_pass_x_lv_campaign_first", "10"));
        return;
    }
    if (!NetworkReachability::IsReachable()) {
        hangar::ShowMessage(screenkit::Localize("msg_check_internet"));
        return;
    }
    if (FBManager::Instance()->isLogin) {
        EnterTournament();
        return;
    }
    engine::Ref<UIChooseLevel> self(this);
    if (auto* prompt = PopupLoginFB::Instance()) {
        prompt->Show([self] { if (self) self->EnterTournament(); });
    }
}

void UIChooseLevel::UpdateTime() {
    const DateTime now = ItemManager::Now();
    timeWaittingQuest = ItemManager::ReadTimestamp(stored_keys::TIME_WAITTING_QUEST, now);
    countWaitting = timeWaittingQuest - now;
    if (countWaitting > TimeSpan{}) {
        if (rewardQuest) rewardQuest->SetActive(false);
        ItemManager::isQuestAvaiable = false;
    } else {
        ItemManager::isQuestAvaiable = true;
    }
}

engine::Routine UIChooseLevel::WaitShowNextLv() {
    co_await engine::WaitForSeconds{1.2f};
    ItemManager::isPassCampaign = false;
    if (DialogConfirm::Current()) co_return;
    const int index = Level(1) - 1;
    if (index >= 0 && index < static_cast<int>(listLevel.size())) {
        if (auto* item = listLevel[static_cast<size_t>(index)].get()) item->ClickLevel();
    }
}
