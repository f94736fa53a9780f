#pragma once
// Name entry for a new player: at least 4 characters; OK makes the player's id and stores both.
// While it is open the shop buttons ignore clicks.
#include <functional>
#include <random>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class UIInputName : public VASKPlugins::SingletonPopup<UIInputName> {
public:
    std::function<void()> OkAction;
    engine::Ref<engine::Button> btnOk;
    engine::Ref<engine::Button> btnFacebook;
    engine::Ref<engine::InputField> inputName;
    engine::Ref<engine::Text> txtError;

    static constexpr int kIdLength = 10;
    static constexpr std::string_view kIdAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTabcdefghijklmnopqrst";

    void Show(std::function<void()> OkAction);
    void OnClickOk();
    void OnClickFacebook();
    // A fresh 10-character id from the alphabet above.
    static std::string MakeUserId();

    void Start() override;
    void OnDestroy() override;

    static void RegisterTemplate();

private:
    static std::mt19937& Generator();
};
