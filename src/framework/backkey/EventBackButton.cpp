/*
 * Turns a released Escape key, or a direct HandlerClick call, into one action looked up by the
 * handler's type. A press must first get past the two context flags and then the takenBeforeScreen
 * hook before it reaches the table that SetAction fills. The static popup, scene and sound helpers
 * act through shared managers.
 */
#include "framework/backkey/EventBackButton.h"

#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "framework/GameContext.h"
#include "framework/WaitScene.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundNames.h"

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

// Built on first use, so SetAction may be called even during another source file's static
// initialisation.
std::map<int, EventBackButton::Action>& Actions() {
    static std::map<int, EventBackButton::Action> actions;
    return actions;
}

void Click() { EventBackButton::PlayClick(); }

}  // namespace

void EventBackButton::SetAction(int type, Action action) { Actions()[type] = std::move(action); }

void EventBackButton::PlayClick() { SoundManager::Instance()->PlaySoundUI(sound_names::SOUND_CLICK); }

void EventBackButton::LoadNext(const std::string& scene) { WaitScene::Instance()->LoadScene(scene); }

bool EventBackButton::ClosePopup() {
    PopupManager* m = PopupManager::Instance();
    return m && m->SequenceHidePopup();
}

BasePopup* EventBackButton::TopPopup() {
    PopupManager* m = PopupManager::Instance();
    return m ? m->TopPopup() : nullptr;
}

bool EventBackButton::ChatShown() { return chatShown(); }

bool EventBackButton::Shows(const engine::Ref<engine::GameObject>& obj) {
    engine::GameObject* g = obj.get();
    return g && g->activeInHierarchy();
}

void EventBackButton::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) HandlerClick();
}

bool EventBackButton::CloseObjInList() {
    // One object per call, in list order: with two active, the second waits for the next call.
    for (const auto& obj : listObj) {
        engine::GameObject* g = obj.get();
        if (g && g->activeSelf()) {
            g->SetActive(false);
            return true;
        }
    }
    return false;
}

void EventBackButton::HandlerClick() {
    // Played before the checks, so a press that is then ignored still clicks.
    Click();
    GameContext* context = GameContext::Instance();
    if (context->isTutorial || context->isRestrickBackSurvival) return;
    if (takenBeforeScreen(*this)) return;

    // Every meaning of back is an action of the subsystem whose screens it needs.
    auto action = Actions().find(type);
    // An unregistered type ends here quietly; calling an empty std::function would throw.
    if (action != Actions().end() && action->second) action->second(*this);
}
