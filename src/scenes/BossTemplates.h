#pragma once
// The authored modular bosses. Each is a wave template holding the boss, registered under its
// boss-level path "DataBossCampaign/LevelBoss<n>-<d>" (boss mode loads it as its level, and
// campaign level 4 fights it as its last wave) and, for campaign levels 2, 3 and 5, under the
// last wave of that level. A boss's module shares and stat multipliers are read from
// "DataBoss/<name>" by the controller's ApplyConfig when the template is built.
#include <string>
#include <vector>

class Registrar;

namespace boss_templates {

struct AuthoredBoss {
    const char* name;     // also its configuration file under DataBoss/
    int bossLevel;        // boss mode's level number (a multiple of 4)
    int campaignLevel;    // the campaign level whose last wave it is; 0: boss mode only
    int phases;
};

const std::vector<AuthoredBoss>& AuthoredBosses();
// The wave template of the boss at difficulty d (1-3) in boss mode.
std::string BossLevelPath(const AuthoredBoss& b, int difficulty);

}  // namespace boss_templates

void RegisterBossTemplates(Registrar&);
