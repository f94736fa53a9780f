#pragma once
// A logger that writes to the debug log and, with its overlay on, keeps the last lines for an
// on-screen text. Nothing in the game switches the overlay on; SetOverlay is for developer tools.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BPDebug : public engine::Component {
public:
    std::string logMessage;
    engine::Rect logPosition;
    int lineCount = 0;
    bool enableLog = false;

    // The live instance, or a new "ScreenLogger" host (not kept across scenes).
    static BPDebug* Instance();
    static void LogMessage(std::string_view msg, bool error) { LogMessage(msg, false, error); }
    static void LogMessage(std::string_view msg, bool clearScreen, bool error);
    static void SetOverlay(bool on) { Instance()->enableLog = on; }

    void Start() override;

private:
    static inline engine::Ref<BPDebug> mInstance;
};
