#pragma once
// The chat panel: only whether it shows. Messages, channels and the chat connection are not
// built yet.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "profile/StoredKeys.h"

class ChatPanelManager : public engine::Component {
public:
    static inline engine::Ref<ChatPanelManager> Instance;
    bool isShowed = false;
    bool chatButtonVisible = false;

    void Awake() override { Instance = this; }
    void OnHideClick() { isShowed = false; }
    void CheckShowButtonChat() { chatButtonVisible = engine::Prefs::GetInt(stored_keys::SHOW_CHAT, 0) != 0; }
};
