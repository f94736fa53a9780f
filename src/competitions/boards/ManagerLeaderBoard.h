#pragma once
// The board scene "NewLeaderBoard": two tabs, the global board and the country board, each a
// scrolled list of up to 100 rows filled from the lists the board reads left in the run state,
// the player's rank on the open board, and a share button. The close button and the back key
// lead home.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class NewLeaerBoard;
class Registrar;
namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class ManagerLeaderBoard : public engine::Component {
public:
    static constexpr int kRows = 100;
    static constexpr const char* kShareText = " Hey, This is my ranking in Voidrush ";

    engine::Ref<engine::GridLayoutGroup> groupTab;
    engine::Ref<engine::Image> global, Fre;
    std::string sprSelect = "UI/Board/TabOn", sprUnselect = "UI/Board/TabOff";
    engine::Ref<engine::GameObject> GLOBLA, FRE;
    engine::Ref<engine::ScrollRect> srcall, srcfr;
    engine::Vector2 start_ponit_all, start_ponit_fr;
    engine::Ref<engine::Text> txtRank;
    engine::Ref<engine::Button> btnShare;
    std::vector<engine::Ref<NewLeaerBoard>> ListGloabal, ListFre;

    void Start() override;
    // Friends sorted in place, larger level * 1000 + endless first.
    void arrrange();
    void Loadall();
    void LoadFRE();
    void ButtonGloabal();
    void ButtonFre();
    void ClickShare();
};

void RegisterBoardScenes(Registrar& registrar);
