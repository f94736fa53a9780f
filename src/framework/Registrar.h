#pragma once
// What one subsystem adds to the game: its scenes, each with what the back key means there, and
// the back-key actions that need the subsystem's own screens. Templates and popups register
// straight with the engine (Resources, RegisterPopupTemplate) inside the same function.
#include <functional>
#include <string>

#include "engine/RegistrationSite.h"
#include "framework/backkey/BackKey.h"

class EventBackButton;

class Registrar {
public:
    // The scene `name`, built by `build`; the back key gets `back` once the scene is loaded.
    void Scene(const std::string& name, std::function<void()> build, BackKey back = BackKey::None,
               engine::CallSite where = engine::CallSite::current());
    // A scene whose content arrives later: one object named after the scene.
    void Placeholder(const std::string& name, BackKey back = BackKey::None,
                     engine::CallSite where = engine::CallSite::current());
    // What a press does for screens of back-key type `type`.
    void BackAction(BackKey type, std::function<void(EventBackButton&)> action);

    // What the back key means in the scene `name` (None for scenes without a handler).
    static BackKey BackKeyOf(const std::string& name);
};
