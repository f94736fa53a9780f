#pragma once
// One row of a PvP board: position, name, points, avatar, badge icon and up to three lit stars.
// Tapping the avatar of a row that names a player opens that player's profile.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIPlayerElement : public engine::Component {
public:
    static constexpr const char* kStarLight = "starLight";
    static constexpr const char* kDefaultAvatar = "avatar_default";
    int id = 0;  // the position, 1 for the first row
    engine::Ref<engine::Text> txtNumber, txtName, txtPointPVP;
    engine::Ref<engine::Image> imgAvatar, imgRank;
    std::array<engine::Ref<engine::Image>, 3> imgStar;
    std::string facebookId;

    void Start() override;
    void ResetAvatar();
    void OnAvatarClick();
    // Lights the first `n` stars (at most three) and dims the rest.
    void LightStars(int n);
    int LitStars() const;
};
