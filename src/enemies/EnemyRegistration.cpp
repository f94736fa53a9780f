/*
 * Sets up, in one call and a fixed order, the templates for enemies, traps, mini-bosses, campaign
 * levels and the bundle download panel.
 */
#include "enemies/EnemyRegistration.h"

#include "enemies/bundles/BundleDownloadPanel.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/miniboss/MiniBossTemplates.h"
#include "enemies/traps/TrapTemplates.h"
#include "framework/Registrar.h"

void RegisterEnemies(Registrar&) {
    RegisterEnemyTemplates();
    RegisterTrapTemplates();
    RegisterMiniBossTemplates();
    RegisterLevelTemplates();
    BundleDownloadPanel::RegisterTemplate();
}
