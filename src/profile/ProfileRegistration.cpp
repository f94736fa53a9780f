/*
 * Delegates to three popup classes, each of which registers its own template through a static
 * call.
 */
#include "profile/ProfileRegistration.h"

#include "framework/Registrar.h"
#include "profile/UIDialogBuyItem.h"
#include "profile/cloudsave/DialogNewGame.h"
#include "profile/cloudsave/SavedGamePopup.h"

void RegisterProfile(Registrar&) {
    UIDialogBuyItem::RegisterTemplate();
    SavedGamePopup::RegisterTemplate();
    DialogNewGame::RegisterTemplate();
}
