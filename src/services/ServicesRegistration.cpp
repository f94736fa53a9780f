/*
 * Registers the house-ad templates straight with the ads code, without using the registrar.
 */
#include "services/ServicesRegistration.h"

#include "services/HouseAds.h"

void RegisterServices(Registrar& /*registrar*/) { VASKPlugins::RegisterHouseAdTemplates(); }
