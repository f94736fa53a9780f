/*
 * Fills the parts of one board row and reads its lit stars back from the sprites they show.
 */
#include "pvp/UIPlayerElement.h"

#include <algorithm>

#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UIPlayerElement::Start() {
    // The number is written once here, so id has to be set before Start runs.
    if (txtNumber) txtNumber->SetText(std::to_string(id));
}

void UIPlayerElement::ResetAvatar() {
    if (imgAvatar) imgAvatar->SetSprite(kDefaultAvatar);
}

void UIPlayerElement::OnAvatarClick() {
    if (facebookId.empty()) return;
    UIFriendLeaderboard::ShowById(facebookId, imgAvatar ? imgAvatar->sprite() : nullptr);
}

void UIPlayerElement::LightStars(int n) {
    // A count of 5 lights all three stars and -1 lights none.
    const int lit = std::clamp(n, 0, static_cast<int>(imgStar.size()));
    for (int i = 0; i < static_cast<int>(imgStar.size()); ++i)
        if (imgStar[static_cast<size_t>(i)]) imgStar[static_cast<size_t>(i)]->SetSprite(i < lit ? kStarLight : "starDark");
}

int UIPlayerElement::LitStars() const {
    // Unset star slots are skipped.
    return static_cast<int>(std::count_if(imgStar.begin(), imgStar.end(), [](const auto& s) {
        return s && s->spriteName() == kStarLight;
    }));
}
