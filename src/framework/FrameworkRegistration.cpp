/*
 * Registers the framework's popup templates, then the flag template.
 */
#include "framework/FrameworkRegistration.h"

#include "framework/Registrar.h"
#include "framework/flags/Flags.h"
#include "framework/popups/PopupTemplates.h"

void RegisterFramework(Registrar&) {
    VASKPlugins::RegisterPopupTemplates();
    Flags::RegisterTemplate();
}
