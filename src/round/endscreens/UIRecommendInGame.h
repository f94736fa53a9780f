#pragma once
// The end-of-round upgrade hint: after a run of lost rounds on a level the ship recommender names
// a stronger ship, and the result screen shows that ship's icon with a button into the upgrades.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class UIRecommendInGame : public engine::Component {
public:
    engine::Ref<engine::GameObject> panelRecommend;
    engine::Ref<engine::Button> btnRecommend;
    engine::Ref<engine::Image> iconRecommend;
    // The ship icons, ship 1 first.
    std::array<std::string, 10> listIcon{};

    // Builds the hint on `host`: its panel (hidden), the icon and the button.
    static UIRecommendInGame* Build(engine::GameObject& host);

    // Shows the panel with ship `indexShip`'s icon (1..10) at its own size; another number shows
    // nothing.
    void ShowRecommend(int indexShip);
    void Hide();
    // The button: into the upgrades.
    void ClickRecommend();
};
