#pragma once
// The players' cards of a match: in the waiting room one card per seat shows who joined (and
// cycles its pictures while the seat is empty); in the game scene one card per seat shows each
// player's progress and watches the opponents for the two things that reach into the local
// round, a ship flying its skill skin and a super wing that acts in PvP. The super-wing signal's
// sending side is here too.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "pvp/PvPPlayerData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One seat in the game scene.
class PVPPlayerInGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> notiSkill;
    engine::Ref<engine::Text> wave, waveTime, nickname, watingText;
    std::vector<engine::Ref<engine::GameObject>> lifes;
    int shipIcon = 0;  // the picture shown: four skins per ship
    int lastShipIndex = 0;
    int localPlayerPositionIndex = 0;
    bool isSuperWingPVPEventFire = false;
    bool isUsingSkillPVP = false;

    // Connected by the round for opponents' seats only.
    std::function<void(int seat, int ship)> OpponentPVPSkinStartEvent;
    std::function<void(int ship)> OpponentPVPSkinEndEvent;
    std::function<void(int seat)> OpponentPVPSuperWingStartEvent;

    void Awake() override;
    // No record: the player left.
    void SetData(const PvPPlayerData* playerData, bool isGameStarted, int localPlayerPositionIndex);
    void CheckSkillPVPEvent(const PvPPlayerData& playerData, int shipIndex);
    static int GetShipIndex(int ownedShip, int shipSkill) { return shipSkill + 4 * ownedShip - 4; }

    static PVPPlayerInGame* Build(engine::GameObject& parent, const std::string& name, int lifeIcons);
};

// One seat in the waiting room.
class PvPPlayerProfile : public engine::Component {
public:
    engine::Ref<engine::Text> nickname, cp, win, pvpPoint, vip, arenaWin, arenaRemainHeart, txtClanName;
    // The pictures shown by the card's image switchers.
    int avatar = 0, rankLayout = 0, medal = 0, flag = 0;
    std::array<int, 3> stars = {1, 1, 1};  // 0 lit, 1 unlit
    std::string flagCountry;
    int clanAvatar = 0;
    bool mAvatarAnimateEnable = false;
    bool mFlagAnimateEnable = false;

    void Awake() override { ClearData(); }
    virtual void SetData(const PvPPlayerData& playerData);
    void ClearData();
    void ChangeAvatar(int shipIndex);
    void ChangeRankLayout(int point);
    void SetActiveStar(int point);
    void UpdateMedal(int point);
    void CheckShowArenaInfo(const PvPPlayerData& playerData);
    void StartAnimateAvatar();
    void StopAnimateAvatar() { mAvatarAnimateEnable = false; }
    void StartAnimateFlag();
    void StopAnimateFlag() { mFlagAnimateEnable = false; }
    // The first 10 characters of a longer name.
    static std::string SubStringName(const std::string& name);

    static constexpr int kAvatarPictures = 10;
    static constexpr int kFlagPictures = 10;
    static PvPPlayerProfile* Build(engine::GameObject& parent, const std::string& name);

private:
    engine::Routine Animate(bool avatarRoutine);
    static int RankIndex(int point);
};

// The sending side of the super wing that acts in PvP.
class SuperWingPVPHandler : public Singleton<SuperWingPVPHandler> {
public:
    // Called each time super mode starts: with super wing 6 in a PvP round the local record
    // carries the flag for half a second, long enough for the opponents to see it once.
    static void SendPVPSuperWingEvent();
    void ResetPVPSuperWingEvent();
    static void ResetStatics() {}
};
