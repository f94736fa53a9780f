#pragma once
// Sharing progress, rankings and room codes with other apps: a capture of the screen written as
// a PNG into the app's data folder, handed with a text to the platform's share sheet. The sheet
// and the Android send intent have no wire here: they are in-process stand-ins that keep what
// was handed to them. The capture is the engine's off-screen drawing of the frame, installed by
// the run loop (SetCapture); a build without one shares the text alone and says so.
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/StaticState.h"

class Share : public Singleton<Share> {
public:
    std::string ScreenshotName = "screenshot.png";
    float width() const;
    float height() const;

    // What the share sheet was handed.
    struct Sheet {
        std::string body, file, url, subject, mimeType, chooserTitle;
    };
    // An Android send intent.
    struct Intent {
        std::string action, type, subject, text;
    };
    // Writes the current frame as a PNG at `path`; false (with a reason) when it cannot.
    using Capture = std::function<bool(const std::string& path, std::string* error)>;
    static void SetCapture(Capture capture) { capture_ = std::move(capture); }
    static bool HasCapture() { return static_cast<bool>(capture_); }
    // Captures the current frame into PNG bytes (empty when there is no capture).
    static std::vector<uint8_t> CapturePng();

    // The app's writable data folder (created on first use); tests point it elsewhere.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path) { dataPath_ = std::move(path); }

    void ShareScreenshotWithText(const std::string& text);
    void Screenshot();
    void Clear_SavedScreenShots();
    // The native sheet and the send intent.
    static void ShowShareSheet(Sheet sheet) { sheets_.push_back(std::move(sheet)); }
    static void SendIntent(Intent intent) { intents_.push_back(std::move(intent)); }
    static const std::vector<Sheet>& sheets() { return sheets_; }
    static const std::vector<Intent>& intents() { return intents_; }

#define SHARE_STATICS(X)                    \
    X(std::string, dataPath_, )             \
    X(std::vector<Sheet>, sheets_, )        \
    X(std::vector<Intent>, intents_, )
    static void ResetStatics() { SHARE_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    // Installed once by the run loop; it outlives resets of the game's state.
    inline static Capture capture_;
    engine::Routine CaptureAndShare(std::string path, Sheet sheet);
    SHARE_STATICS(VOIDRUSH_STATIC_MEMBER)
};

// The PvP room invitation's text (code and bet), as the send intent carries it.
std::string RoomInvitationText(int code, int bet, const std::string& invitationLink);
