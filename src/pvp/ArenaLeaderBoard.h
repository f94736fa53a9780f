#pragma once
// The arena board ("ArenaLeaderBoard"): the best arena runs as the server ranks them, with the
// player's position, name, flag, avatar, wins and hearts left; a tap on an avatar opens that
// player's profile. A close button and the back key lead back to the arena home.
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

class ReadTopPvPArenaBehaviour;

namespace engine {
class Image;
class Text;
}  // namespace engine

class ArenaTopPlayerItem : public engine::Component {
public:
    static constexpr std::size_t kNameChars = 10;
    engine::Ref<engine::Text> nickName, rank, totalWin, remainHeart;
    engine::Ref<engine::Image> flag;
    engine::Ref<engine::Image> medal;  // the top three's icon, in place of the number
    engine::Ref<engine::Image> avatar;  // the player's picture; a tap opens the profile
    std::string avatarTex;              // the picture the avatar showed first
    std::string facebookId;
    std::string flagCountry;  // the country whose flag the row shows

    // Nicknames longer than ten characters are cut, in the record too.
    void SetData(VaskClientLib::Data::PvPArenaRecord& data, int rankNumber);
    void ChangeFlagCountry(const std::string& countryCode);
    // Opens the shown player's profile, read from the server; nothing for a row without an id.
    void OnAvatarClick();

    void Start() override;
};

class ArenaLeaderBoard : public engine::Component {
public:
    std::vector<engine::Ref<ArenaTopPlayerItem>> listRankItem;
    engine::Ref<ReadTopPvPArenaBehaviour> mReadTopPvPArenaBehaviour;  // on the board's own object

    void Start() override;
    void OnRecaivedData(std::optional<std::vector<VaskClientLib::Data::PvPArenaRecord>> data);
    // Shares a picture of the board with the player's arena text and the game's page.
    void OnClickShare();
};

void BuildArenaLeaderBoardScene();
