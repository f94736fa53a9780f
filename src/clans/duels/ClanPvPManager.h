#pragma once
// The lobby's match panel: both clans, the time left in the match (the clan home follows once it
// ends), the turns left with the next duel's price, and the match's stored duel results. Also
// the duel's end panel, which stores the result as this member saw it.
#include <array>
#include <string>
#include <vector>

#include "backend/messages/ClanPvPMessages.h"
#include "engine/Component.h"
#include "framework/time/DateTime.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UiHistoryClanPvP : public engine::Component {
public:
    void Show(const Clan::ClanPvPHistory& history, int index);
    void ClickAvatar(const std::string& id);

    engine::Image* avatar = nullptr;
    engine::Image* opAvatar = nullptr;
    engine::Text* resuft = nullptr;
    engine::Text* opResult = nullptr;
    engine::Text* txtIndex = nullptr;
    Clan::ClanPvPHistory history;
};

class ClanPvPManager : public engine::Component {
public:
    static constexpr int kRows = 10;
    void Awake() override;
    void Start() override;
    void Update() override;
    void ReadHistory();
    void resultHistory(const std::vector<Clan::ClanPvPHistory>& list);
    void HandleTurn();
    void Help();

    std::vector<UiHistoryClanPvP*> uiHistoryClanPvPs;
    int countUi = 0;
    engine::Image* avatar = nullptr;
    engine::Text* name = nullptr;
    engine::Image* avatarClan = nullptr;
    engine::Text* nameClan = nullptr;
    engine::Image* opAvatarClan = nullptr;
    engine::Text* opNameClan = nullptr;
    engine::Text* timeRemaing = nullptr;
    engine::Text* turn = nullptr;
    engine::Text* price = nullptr;
    engine::GameObject* gold = nullptr;
    engine::GameObject* crystal = nullptr;
    DateTime endTime;
    bool OutOfTime = true;
};

// The end panel of a duel (one per outcome): stores the result once when it starts. Its Home
// button leads home and its Replay button back into the lobby, each leaving the room.
class UiEndGameClanPvP : public engine::Component {
public:
    void Start() override;
    void ClickHome();
    void ClickReplay();
    // A panel, hidden, under `parent`, reporting a win or a loss.
    static UiEndGameClanPvP* Build(engine::GameObject& parent, bool isWin);

    engine::Text* wave = nullptr;
    engine::Text* gold = nullptr;
    bool isWin = false;
};

namespace clan_duel {
// Sends the duel's result record with its outcome (nothing is retried).
void StoreResult(bool win);
}  // namespace clan_duel
