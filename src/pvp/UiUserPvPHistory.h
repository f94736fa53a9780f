#pragma once
// A player's recent PvP matches, opened from the profile popup: a list popup with one row per
// match, and from each row a detail popup with every player of that match and who won.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

class User;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace pvp_history {
using Record = VaskClientLib::Data::PvPUserHistory;
// "1vs1", "1vs3", "2vs2", "Arena", or empty for a kind the history does not name.
std::string PvPModeToString(PVPType type);
// "yyyy/MM/dd HH:mm:ss" of a record's time (milliseconds since 1970, UTC).
std::string TimeText(int64_t timestampMs);
// What one player row of the detail popup shows.
struct PlayerRow {
    bool isWin = false;
    std::string id, name, country;
    int cp = 0;
    int bestSpaceShip = 0;
};
// The four rows of the detail popup for a record (row 0 the history's own player); rows the
// record's kind does not fill are empty.
std::array<std::optional<PlayerRow>, 4> DetailRows(const Record& record);
}  // namespace pvp_history

// One row of a player's row in the detail popup.
class DetailUserPvPHistory : public engine::Component {
public:
    engine::Ref<engine::Image> bgResult, bestSpaceShip, country;
    engine::Ref<engine::Button> avatar;
    // The player's picture on the avatar button.
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Text> txtName, cp;
    engine::Ref<engine::GameObject> obWin, obLose;
    std::string sprWin = "UI/PvP/HistoryWin", sprLose = "UI/PvP/HistoryLose";
    std::vector<std::string> listBestSpaceShip;
    std::string id;

    void Show(bool isWin, const std::string& playerId, const std::string& name, int cpValue, const std::string& countryCode,
              int best);
    // Opens that player's profile card.
    void ClickAvatar();
};

class UiDetailPvPHistory : public VASKPlugins::SingletonPopup<UiDetailPvPHistory> {
public:
    engine::Ref<engine::GameObject> gold, crytal;
    engine::Ref<engine::Text> typePvP, bet, timePlay;
    engine::Ref<engine::Button> btnClose;
    std::array<engine::Ref<DetailUserPvPHistory>, 4> listUser;

    void Show(const pvp_history::Record& record);
    void Close() { Hide(); }
    static void RegisterTemplate();
};

// One match in the list popup.
class ShowUserPvPHistory : public engine::Component {
public:
    engine::Ref<engine::Image> imgFrame;
    std::string sprFrameWin = "UI/PvP/FrameWin", sprFrameLose = "UI/PvP/FrameLose";
    engine::Ref<engine::Image> typeBet;
    // The first opponent's picture.
    engine::Ref<engine::Image> opAvatar;
    std::string goldSprite = "UI/PvP/Gold", crystalSprite = "UI/PvP/Crystal";
    engine::Ref<engine::Text> txtTimes, txtName, txtPrice, txtMode;
    engine::Ref<engine::GameObject> win, lose;
    pvp_history::Record data;

    void Show(const pvp_history::Record& record);
    void ShowDetailPvP();
};

class UiUserPvPHistory : public VASKPlugins::SingletonPopup<UiUserPvPHistory> {
public:
    static constexpr int kRows = 50;
    static constexpr float kRowPitch = 150.0f;
    // A picture slot before its player's picture has loaded (or when it has none).
    static constexpr const char* kDefaultAvatar = "UI/Board/DefaultAvatar";
    engine::Ref<engine::Image> userAvatar, clanAvatar;
    engine::Ref<engine::Text> nameUser, nameClan;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<ShowUserPvPHistory>> listShow;

    void Show(const std::vector<pvp_history::Record>& records, const User& user);
    void Close() { Hide(); }
    static void RegisterTemplate();
};
