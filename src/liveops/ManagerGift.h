#pragma once
// The gift scene ("Gift") that grants a pending remote award, and the two gift-code popups: the
// intro (from the service popup) and the entry popup that sends a typed code to the server.
#include "backend/ContentRequests.h"
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/popups/SingletonPopup.h"

class ManagerGift : public engine::Component {
public:
    // One entry of the first unlock table: shown with a frame and a picture, stores `index`.
    struct Set2Entry {
        std::string frame, picture, name, nameindex;
        int index = 0;
    };
    // One entry of the second unlock table: stores 1 under its key.
    struct Set3Entry {
        std::string sprite, name, nameindex;
    };
    static const std::vector<Set2Entry>& Set2Table();
    static const std::vector<Set3Entry>& Set3Table();
    static constexpr int kShownItems = 3;

    engine::Ref<engine::Text> txtTitle;
    std::array<engine::Ref<engine::Image>, kShownItems> imgItem;
    std::array<engine::Ref<engine::Text>, kShownItems> txtItem;
    engine::Ref<engine::GameObject> panelSet2, panelSet3;
    engine::Ref<engine::Image> imgSet2Frame, imgSet2Picture, imgSet3;
    engine::Ref<engine::Text> txtSet2, txtSet3;
    engine::Ref<engine::Button> btnClose;
    // Takes the shown gift (granted as the screen opened) and goes home, as the close does.
    engine::Ref<engine::Button> btnClaim;
    // The picture of a gift item of kind 1..20 (gold, boosters, crystals, ships, pieces, chests).
    static std::string ItemPicture(int kind);

    void Start() override;
    void ClickClose();

    static void BuildScene();
};

class UIFirstOpenGiftCode : public VASKPlugins::SingletonPopup<UIFirstOpenGiftCode> {
public:
    engine::Ref<engine::Button> btnClose, btnGiftCode, btnFanpage;
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void ClickClose();
    void ClickGiftCode();
    void ClickFanpage();
};

class UIDialogGiftCode : public VASKPlugins::SingletonPopup<UIDialogGiftCode> {
public:
    // The one code the entry popup treats specially: sent without the waiting popup, and only
    // once per device.
    static constexpr const char* kPromoCode = "PLUVRO";

    engine::Ref<engine::Button> btnClose, btnConfirm;
    engine::Ref<engine::Text> TextEr, FillText;
    engine::Ref<engine::InputField> input;
    bool IsEr = false;
    bool action = true;
    // The error shown says the last claim had no answer: confirm sends the same code again
    // instead of closing.
    bool noAnswer = false;

    void Show();
    void checkcode();

private:
    void Done(GiftCodeAnswer answer, bool waited, bool promo);
};

void RegisterGiftTemplates();
