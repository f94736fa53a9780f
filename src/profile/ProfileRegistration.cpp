#include "profile/ProfileRegistration.h"

#include "framework/Registrar.h"
#include "profile/cloudsave/DialogNewGame.h"
#include "profile/cloudsave/SavedGamePopup.h"

void RegisterProfile(Registrar&) {
    SavedGamePopup::RegisterTemplate();
    DialogNewGame::RegisterTemplate();
}
