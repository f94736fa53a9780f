#pragma once
// The shared buy popup: the confirmation of an item bought for gold, and the "not enough" offer,
// which for gold sells the missing gold for crystals.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

enum class TypeEnough : int { GOLD = 0, CRYSTAL = 1, TICKET = 2, PIECE = 3 };

class UIDialogBuyItem : public VASKPlugins::SingletonPopup<UIDialogBuyItem> {
public:
    // The item codes of a start use of ship 2 to 10.
    static constexpr int kFirstShipItem = 5, kLastShipItem = 13;
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtValueItem;
    engine::Ref<engine::Image> imgItem;
    engine::Ref<engine::GameObject> txtBuyNow;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Image> iconBuy;
    std::string sprCrystal;
    // Sprite names by item code, bomb type, shield type and TypeEnough.
    std::vector<std::string> listSprItem;
    std::vector<std::string> listSprBomb;
    std::vector<std::string> listSprShield;
    std::vector<std::string> listSprEnough;
    std::function<void()> YesAction;
    std::function<void()> NoAction;

    void Show(int item, int gold, std::function<void()> OnYesAction, std::function<void()> OnNoAction,
              int typeBomb = 0, int typeShield = 0);
    void ShowEnough(TypeEnough typeEnough, int valueItem, int crystal, std::function<void()> OnYesAction);
    // Offers the gold that `goldCost` lacks for its crystal price; the buy button works only
    // when the crystals cover it.
    void CallShowGoldEnough(int goldCost);

    void OnClickYes();
    void OnClickNo();
    // A dialog brought up without an offer (nothing to sell, no price) closes again at once.
    void Start() override;

    static void RegisterTemplate();

private:
    // An index outside its list keeps the current picture (logged).
    void SetItemSprite(const std::vector<std::string>& list, int index, const char* listName);
    bool offered_ = false;
};
