#pragma once
// The download panel of the level and boss packs: the question line with the pack's size, the
// download-all button (its label says "DOWNLOADING..." while the packs come), the progress bar
// of the downloads in flight, and the time-out notice. Cancel, the close button and the back key
// hide it; the downloads go on.
#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class MGProgressBar;

class BundleDownloadPanel : public VASKPlugins::SingletonPopup<BundleDownloadPanel> {
public:
    static constexpr const char* kDownload = "DOWNLOAD";
    static constexpr const char* kDownloading = "DOWNLOADING...";

    engine::Ref<engine::Text> txtQuestion, txtDownload, txtFileName;
    engine::Ref<engine::Button> btnDownload, btnCancel;
    engine::Ref<engine::GameObject> popUpProg, objTimedOut, objNoConnection, objConnected;
    engine::Ref<MGProgressBar> progBar;

    void Show();
    // Puts the download button's label back to "DOWNLOAD" as it goes.
    void Hide() override;
    void ShowProgress(bool on);
    void Update() override;
    static void RegisterTemplate();
};
