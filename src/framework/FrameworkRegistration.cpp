#include "framework/FrameworkRegistration.h"

#include "framework/Registrar.h"
#include "framework/flags/Flags.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/settings/AboutUs.h"
#include "framework/settings/UISetting.h"

void RegisterFramework(Registrar&) {
    VASKPlugins::RegisterPopupTemplates();
    Flags::RegisterTemplate();
    UISetting::RegisterTemplate();
    AboutUs::RegisterTemplate();
}
