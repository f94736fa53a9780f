#pragma once
// The PvP ranking ("PvPRanking", opened from the PvP hub): the player's own standing (name,
// points, badge and stars, rank) above two boards from the server, the global one and the one of
// the player's own badge, one tab each. Each board is read once per run and then shown from the
// run's cache. A row's avatar opens that player's profile; the close button and the back key go
// back to the hub.
#include <array>
#include <string>
#include <vector>

#include "backend/messages/PvPMessages.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UIPlayerElement;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UIPVPRanking : public engine::Component {
public:
    static constexpr int kBadges = 5;
    static constexpr std::array<int, 15> costRewardRank{0, 1000, 2000, 4000, 8000, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static inline int levelRank = 0;  // the league level of the last OwnerRank()

    engine::Ref<engine::Button> btnGlobal, btnRank, btnShare;
    engine::Ref<engine::GameObject> contentGlobal, contentRank, loadingStatus;
    std::vector<engine::Ref<UIPlayerElement>> listPlayerGlobal, listPlayerRank;
    engine::Ref<engine::Text> txtCurrentRank;
    engine::Ref<engine::Image> imgCurrentRank;
    // The owner card.
    engine::Ref<engine::Image> imgAvatarUser, imgBadgeUser, imgBadgeUserNext;
    engine::Ref<engine::Text> txtNameUser, txtPointUser, txtRankUser;
    engine::Ref<engine::Image> progressBarPoint;
    static constexpr int kStars = 3;  // a league's stars
    std::array<engine::Ref<engine::GameObject>, kStars> listStarUser, listStarUserNext;
    // The rank-reward panel: a league reward the player has passed and not yet taken.
    engine::Ref<engine::GameObject> rewardRank;
    int currentRankCheck = 0;
    int countClaim = 0;

    bool isGlobal = true;
    int randomBadge = 1;

    // The badge sprite of index 0 (Bronze) to 4 (Diamond).
    static std::string BadgeSprite(int badgeIndex);
    static VaskClientLib::Data::PvPUserScore OwnerRank();

    void Start() override;
    void ActiveTabPVP(bool isActiveGlobal);
    void ClickGlobal();
    void ClickRank();
    void SetInfoOwnerRank();
    void SetData(int i, const std::string& userId, const std::string& nickname, int pvpPoint);
    void SetData2(int i, const std::string& userId, const std::string& nickname, int pvpPoint, int stars);
    void SetOwnerRank(const std::string& rank);
    // Lays the board of that tab out for the rows it shows.
    void FitBoard(bool global);
    void SetMedalForUser(int left, int right);
    void ClickShare();
    void ClaimRewardRank();
    void CheckRewardRank();
    // Offers the highest league reward below the player's league not yet taken: the panel shows
    // with that stage to claim; with none left it stays hidden.
    void ShowRewardRank();
    void ClickClose();

private:
    // A tab whose backend board answered with rows: the realtime board no longer fills it.
    std::array<bool, 2> backendRows_{false, false};
};

void BuildPvPRankingScene();
