#include "enemies/EnemyRegistration.h"

#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/templates/EnemyTemplates.h"
#include "framework/Registrar.h"

void RegisterEnemies(Registrar&) {
    RegisterEnemyTemplates();
    RegisterLevelTemplates();
}
