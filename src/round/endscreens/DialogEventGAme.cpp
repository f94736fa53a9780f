/*
 * Settles an event round when its result panel is switched on. OnEnable marks the event as joined,
 * fills the four texts, adds the round's coins to the stored event total and hands that total to
 * sendScore. The stored keys end in, or are built around, GAMESTATE::nameEvent, so each event name
 * has its own progress. Enabling the panel again would add the coins again.
 */
#include "round/endscreens/DialogEventGAme.h"

#include <string>

#include "engine/Prefs.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/sound/SoundManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/hooks/RoundProgress.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"

namespace {

using engine::Prefs;

std::string PassAll() { return stored_keys::PASS_ALL + GAMESTATE::nameEvent; }
bool IsSet(const std::string& key) { return Prefs::GetInt(key, 0) != 0; }

void SetDark(bool on) {
    if (UIGameplay* screen = UIGameplay::instance.get()) {
        if (engine::GameObject* dark = screen->bgDark.get()) dark->SetActive(on);
    }
}

void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->SetText(value);
}

}  // namespace

int DialogEventGAme::Award(int level) {
    // Levels count from 1 and the table from 0: level 1 reads index 0 and gives 100, level 20
    // gives 3000, and 0 or 21 gives 0.
    if (level < 1 || level > static_cast<int>(eventCoinAward.size())) return 0;
    return eventCoinAward[static_cast<size_t>(level - 1)];
}

void DialogEventGAme::Start() {
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
    if (isWin) {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_VICTORY2, false);
        round_progress::showRevealOnly(round_progress::kind::GOLD);
    } else {
        SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_DEFEAT, false);
    }
    AnalysticManager::Instance()->LogEvent(isWin ? "WinLevelEvent" : "LoseLevelEvent",
                                           {{"Level", std::to_string(GameManager::levelScene)}});
}

void DialogEventGAme::OnEnable() {
    const std::string joined = stored_keys::JOIN_EVENT + GAMESTATE::nameEvent;
    // The flag limits the join feat to the first result screen of this event, won or lost.
    if (!IsSet(joined)) {
        round_progress::feat(round_progress::Feat::EventJoin);
        Prefs::SetInt(joined, 1);
    }
    SetDark(true);
    ShowTime();
    ShowGold();
    ShowGoldBossKill();
    const int coins = ShowGoldTotal();
    const std::string coinKey = stored_keys::EVENT_COIN + GAMESTATE::nameEvent;
    // The score sent is the running total, not this round's share: 500 stored and 240 earned store
    // and send 740. A loss still adds the coins picked up.
    const int collected = DecodeData::Get(coinKey, 0) + coins;
    DecodeData::Set(coinKey, collected);
    if (sendScore) sendScore(collected, DecodeData::Get(stored_keys::EVENT_LEVEL + GAMESTATE::nameEvent, 0));
    StartCoroutine(ShowUI());
    if (isWin && DecodeData::Get(GAMESTATE::LEVEL, 0) > 3) {
        VASKPlugins::CrossAdsManager::Instance()->ShowFloatAds();
    }
}

void DialogEventGAme::ShowTime() { Write(time, std::to_string(timeC ? timeC->timebonus : 0)); }

void DialogEventGAme::ShowGold() { Write(eventCoin, GoldInapp::FormatBalance(GameManager::goldMake)); }

// Display only; the coins are added through ShowGoldTotal. Once the event is passed, the award is
// shown one more time and then the text is left untouched.
void DialogEventGAme::ShowGoldBossKill() {
    if (!isWin) return Write(bonus, "0");
    const int award = Award(GameManager::levelScene);
    if (!IsSet(PassAll())) return Write(bonus, GoldInapp::FormatBalance(award));
    // This flag is separate from the one in ShowGoldTotal. With a shared flag, the method that
    // runs first would use it up and the bonus line and the total would disagree.
    const std::string once = PassAll() + stored_keys::PASS_ALL_BONUS_SUFFIX;
    if (IsSet(once)) return;
    Write(bonus, GoldInapp::FormatBalance(award));
    Prefs::SetInt(once, 1);
}

// With 40 coins collected on level 3, a win gives 40 + 200 = 240. After the event is passed, the
// first such win still gives 240 and sets the flag, and later ones give 40. A loss gives 40 and
// leaves the flag alone.
int DialogEventGAme::ShowGoldTotal() {
    int sum = GameManager::goldMake;
    if (isWin) {
        const std::string once = PassAll() + stored_keys::PASS_ALL_TOTAL_SUFFIX;
        if (!IsSet(PassAll())) {
            sum += Award(GameManager::levelScene);
        } else if (!IsSet(once)) {
            sum += Award(GameManager::levelScene);
            Prefs::SetInt(once, 1);
        }
    }
    Write(total, GoldInapp::FormatBalance(sum));
    return sum;
}

engine::Routine DialogEventGAme::ShowUI() {
    co_await engine::WaitForSeconds{1.0f};
    if (EventBackButton* back = EventBackButton::Existing()) back->endGameSuccess = true;
}

void DialogEventGAme::OnDisable() { DeactiveAll(); }

void DialogEventGAme::DeactiveAll() {
    SetDark(false);
    // Pointers let the loop reach the four members themselves without copying the references.
    for (auto* text : {&time, &eventCoin, &bonus, &total}) Write(*text, "");
    if (UIGameplay* screen = UIGameplay::instance.get()) {
        if (engine::GameObject* bottom = screen->BotContent.get()) bottom->SetActive(false);
    }
    VASKPlugins::CrossAdsManager::HideFloatAds();
}
