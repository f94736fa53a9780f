#pragma once
// The world boss's top list: one row per entry of the list last read (up to 20), each with the
// player's name, total damage and avatar. The close button and the back key close it.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class UserLeadboardBossWolrd : public engine::Component {
public:
    int rank = 1;  // 1-based: the row shows entry rank - 1
    engine::Ref<engine::Text> name, totalDamage;
    engine::Ref<engine::Image> avatar;
    void Start() override;
    void Show();
};

class UiLeadeboardEndLess : public VASKPlugins::SingletonPopup<UiLeadeboardEndLess> {
public:
    static constexpr int kRows = 20;
    engine::Ref<engine::Button> btnClose;
    std::vector<engine::Ref<UserLeadboardBossWolrd>> listUser;

    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void Start() override;
    static void RegisterTemplate();

private:
    bool started_ = false;
};
