/*
 * Passes player registration straight to RegisterPlayerTemplates; the Registrar argument is not
 * read.
 */
#include "player/PlayerRegistration.h"

#include "framework/Registrar.h"
#include "player/templates/PlayerTemplates.h"

void RegisterPlayer(Registrar&) { RegisterPlayerTemplates(); }
