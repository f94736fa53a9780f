#pragma once
// The waiting popup shown around server calls. GAMESTATE::isWaitting is set while it shows (the
// home screen's back key waits for it). Its error form closes it and shows the error in
// DialogConfirm.
#include <functional>
#include <string>

#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

class UIWating : public VASKPlugins::SingletonPopup<UIWating> {
public:
    void Show();
    using BasePopup::Hide;
    // Clears the flag, hides, then runs hideAction (`titile` has no effect).
    void Hide(std::function<void()> hideAction, const std::string& titile);
    // Hides; once hidden clears the flag and shows `error` with `yes` as both Yes and No action.
    void Hide(const std::string& error, std::function<void()> yes, const std::string& titile);

    static void RegisterTemplate();

private:
    // A hide asked of a waiting popup that is not showing still has to reach its caller.
    bool RunAtOnceIfIdle(const std::function<void()>& then);
};
