#include "tools/ToolsRegistration.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "tools/MGDebugHotkey.h"
#include "tools/MGDebugSetup.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// The account data tool is not part of this build: its screen says so and leads back home.
void BuildDataToolScene() {
    auto* root = engine::GameObject::Create(scene_names::kDataTool);
    VASKPlugins::AddScreenCanvas(*root, 0);
    VASKPlugins::AddUiChild(*root, "Title");
    VASKPlugins::AddUiChild(*root, "Note");
    VASKPlugins::AddButton(*root, "BtnBack", [] {
        PlayClickSound();
        WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
    static constexpr screenkit::Spot kLayout[] = {
        {"BtnBack", -450, 860, 120, 120},
        {"Title", 0, 860, 600, 100},
        {"Note", 0, 200, 900, 300},
    };
    screenkit::LayOut(*root, kLayout);
    screenkit::AddLabel("title_data_tool", *root, "Title");
    screenkit::AddLabel("msg_data_tool_absent", *root, "Note");
}

}  // namespace

void RegisterTools(Registrar& registrar) {
    namespace s = scene_names;
    registrar.Scene(s::kDataTool, BuildDataToolScene, BackKey::LeaveScreen);
    // The empty start-up scene a boss test begins from: it holds nothing a player could use, so
    // it goes straight on to the normal start-up.
    registrar.Scene(s::kBuffer, [] {
        engine::GameObject::Create(s::kBuffer);
        engine::SceneManager::LoadScene(scene_names::kLoadStart);
    });
    // The developer set-up form exists only in developer builds, and opens only with the
    // developer switch; without it the scene goes straight on to the normal start-up.
    if (dev_tools::BuiltIn()) {
        registrar.Scene(s::kDebugHome, [] {
            if (!dev_tools::Enabled()) {
                engine::Log::Warning("DebugHome: the developer switch is off; going on to the start-up");
                engine::SceneManager::LoadScene(scene_names::kLoadStart);
                return;
            }
            MGDebugSetup::Build();
        });
    }
}
