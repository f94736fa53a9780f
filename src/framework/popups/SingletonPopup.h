#pragma once
// The singleton base of popups: a popup is found among the live ones or made from its template.
#include <string>

#include "engine/Engine.h"
#include "engine/TypeName.h"
#include "framework/Singleton.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupManager.h"

namespace VASKPlugins {

// Popups: the cached popup, else the first live one, else a fresh copy of its template from the
// popup manager (nullptr when the manager holds no template of T).
template <class T>
class SingletonPopup : public BasePopup {
public:
    static T* Instance() {
        if (T* cached = _instance.get()) return cached;
        _instance = engine::FindObjectOfType<T>();
        if (!_instance) _instance = PopupManager::CreateNewInstance<T>();
        return _instance.get();
    }
    // The live popup without creating one.
    static T* Current() {
        if (T* cached = _instance.get()) return cached;
        _instance = engine::FindObjectOfType<T>();
        return _instance.get();
    }
    const std::string& PopupTypeName() const override { return engine::ShortTypeName<T>(); }

protected:
    void OnCreate() override { BasePopup::OnCreate(); }
    static inline engine::Ref<T> _instance;
};

}  // namespace VASKPlugins
