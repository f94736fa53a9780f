/*
 * Sends each message to the engine log and then, if the overlay flag is set, to a text buffer held
 * by one component that is found or created on demand. The flag belongs to the instance, so a
 * newly created host starts with the overlay off.
 */
#include "framework/debug/BPDebug.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/input/Screen.h"

BPDebug* BPDebug::Instance() {
    if (BPDebug* live = mInstance.get()) return live;
    mInstance = engine::FindObjectOfType<BPDebug>(true);
    if (!mInstance) mInstance = engine::GameObject::Create("ScreenLogger")->AddComponent<BPDebug>();
    return mInstance.get();
}

void BPDebug::LogMessage(std::string_view msg, bool clearScreen, bool error) {
    BPDebug* self = Instance();
    if (error) {
        engine::Log::Error(msg);
    } else {
        engine::Log::Info(msg);
    }
    if (!self->enableLog) return;
    if (clearScreen) {
        self->logMessage = std::string(msg);
        return;
    }
    // The overlay starts over every 50 lines so the text never grows without bound.
    int before = self->lineCount++;
    // The 50th message finds 49 here, clears the text and is then appended as its first line, with
    // the count back at 0.
    if (before == 49) {
        self->lineCount = 0;
        self->logMessage.clear();
    }
    self->logMessage += "\n";
    self->logMessage += msg;
}

void BPDebug::Start() {
    logPosition = engine::Rect(10.0f, 10.0f, static_cast<float>(engine::Screen::width() - 10),
                               static_cast<float>(engine::Screen::height() - 10));
}
