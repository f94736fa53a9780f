#include "tools/ToolsRegistration.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "tools/MGDebugHotkey.h"
#include "tools/MGDebugSetup.h"

void RegisterTools(Registrar& registrar) {
    namespace s = scene_names;
    // Screens whose content arrives later.
    registrar.Placeholder(s::kDataTool);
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
