/*
 * Builds one label per boss module, sends slider and toggle changes to the boss and its modules,
 * and redraws the controls from them every frame. The boss and modules hold the real values:
 * handlers write to them, and Update copies them back without notifying, so a refresh never looks
 * like a user's edit. A share slider goes through its label's limits to SetModuleHP, which
 * rebalances the other modules. A lock toggle is mirrored to paired labels and then goes to
 * OnModuleLock, which recomputes those limits. SetUp must run first, as it links boss, modules and
 * labels.
 */
#include "tools/MGBossEdit.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/utility/MGTransformHelpers.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

// 48 characters are enough for the largest float, which has 39 digits before the point, with the
// few decimals asked for here.
std::string Fixed(float v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// Up to seven significant digits without trailing zeros: 1500 stays "1500", while 12345678 becomes
// "1.234568e+07".
std::string Plain(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// Gives a module a new maximum and keeps the fraction of it that the module still holds.
void Rescale(MGBaseModule* m, float newMax) {
    // Taken before maxHp is overwritten. A module at 50 of 200 that gets a maximum of 400 ends at
    // 100. A maximum of zero counts as full, which avoids dividing zero by zero.
    const float fraction = m->maxHp > 0.0f ? m->hp / m->maxHp : 1.0f;
    m->maxHp = newMax;
    m->hp = fraction * newMax;
}

engine::GameObject* UiChild(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* g = engine::GameObject::Create(name, parent);
    engine::RectTransform::Of(g)->SetSizeDelta(size);
    return g;
}

// One label: the lock toggle, the share slider and the name-and-hit-points text.
MGBossEdit_ModuleInfo* MakeLabel(engine::Transform* panel, const std::string& name) {
    auto* root = UiChild(("Module " + name).c_str(), panel, {220, 60});
    auto* info = root->AddComponent<MGBossEdit_ModuleInfo>();
    auto* lock = UiChild("Lock", root->transform(), {30, 30});
    lock->AddComponent<engine::Image>();
    info->toggleLock = lock->AddComponent<engine::Toggle>();
    auto* share = UiChild("Share", root->transform(), {160, 20});
    share->AddComponent<engine::Image>();
    info->sliderHP = share->AddComponent<engine::Slider>();
    info->txtInfo = UiChild("Info", root->transform(), {220, 40})->AddComponent<engine::Text>();
    // Both listeners keep a plain pointer to the label component, which sits on the root object
    // holding the two controls.
    info->toggleLock->onValueChanged.AddListener([info](bool v) { info->OnToggleLock(v); });
    info->sliderHP->onValueChanged.AddListener([info](float v) { info->OnSliderHPChange(v); });
    return info;
}

}  // namespace

// ---- the panel ----

void MGBossEdit_BossInfo::Start() { SetUp(); }

void MGBossEdit_BossInfo::OnEnable() {
    if (engine::GameObject* c = controls.get()) c->SetActive(true);
}

void MGBossEdit_BossInfo::OnDisable() {
    if (engine::GameObject* c = controls.get()) c->SetActive(false);
}

void MGBossEdit_BossInfo::OnDestroy() {
    if (engine::GameObject* c = controls.get()) engine::Destroy(c);
}

// Works once, whether the overlay or Start gets here first; a second run would attach the
// listeners twice and duplicate the labels. The flag is set before the boss is looked up, so the
// boss must be assigned, or be below this object, by the first call.
void MGBossEdit_BossInfo::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (!boss) boss = gameObject()->GetComponentInChildren<MGBossController>(true);
    if (!boss) return;
    // Lets each multiplier reach at least 300% and leaves a wider range alone. Done before the
    // listeners are attached, so adjusting the range can't write to the boss.
    for (auto* s : {sliderHP.get(), sliderAnim.get(), sliderBullet.get()}) {
        if (s) s->SetMaxValue(std::max(s->maxValue(), 3.0f));
    }
    if (sliderHP) sliderHP->onValueChanged.AddListener([this](float v) { OnSliderHPChange(v); });
    if (sliderAnim) sliderAnim->onValueChanged.AddListener([this](float v) { OnSliderAnimChange(v); });
    if (sliderBullet) sliderBullet->onValueChanged.AddListener([this](float v) { OnSliderBulletChange(v); });
    const auto& modules = boss->childModules;
    const int n = static_cast<int>(modules.size());
    // The largest share one module can take while each other one keeps the minimum: five modules
    // at 0.01 give 1 - 0.04 = 0.96. The inner max keeps a boss without modules from going above 1.
    maxDistH = 1.0f - minDistH * static_cast<float>(std::max(n - 1, 0));
    moduleInfos.clear();
    for (const auto& ref : modules) {
        MGBaseModule* m = ref.get();
        if (!m) continue;
        MGBossEdit_ModuleInfo* info = MakeLabel(transform(), m->gameObject()->name());
        info->bossInfo = this;
        info->module = m;
        info->minHP = minDistH;
        const size_t k = std::max<size_t>(m->pairedModules.size(), 1);
        info->maxHP = maxDistH / static_cast<float>(k);
        // SetUpLabel returns early without a module, so the module has to be assigned before this
        // call.
        info->SetUpLabel();
        // Set without notifying, since a notification would run SetModuleHP and rebalance the boss
        // just because the panel opened.
        if (info->sliderHP) info->sliderHP->SetValueWithoutNotify(m->parentHealthShare);
        moduleInfos.emplace_back(info);
    }
}

void MGBossEdit_BossInfo::Update() {
    if (!boss) return;
    if (sliderHP) sliderHP->SetValueWithoutNotify(boss->healthMult);
    if (sliderAnim) sliderAnim->SetValueWithoutNotify(boss->animSpeedMult);
    if (sliderBullet) sliderBullet->SetValueWithoutNotify(boss->bulletSpeedMult);
    // The total is compared as well as the multiplier because the text shows both: 3000 hit points
    // at 1.5 read "TOTAL HP: 3000 (150.0%)".
    if (boss->maxHp != shownTotal_ || boss->healthMult != shownHP_) {
        shownTotal_ = boss->maxHp;
        shownHP_ = boss->healthMult;
        if (txtSliderHP) {
            txtSliderHP->SetText("TOTAL HP: " + Plain(boss->maxHp) + " (" + Fixed(boss->healthMult * 100.0f, 1) + "%)");
        }
    }
    if (boss->animSpeedMult != shownAnim_) {
        shownAnim_ = boss->animSpeedMult;
        if (txtSliderAnim) txtSliderAnim->SetText("ANIM SPD: " + Fixed(boss->animSpeedMult * 100.0f, 1) + "%");
    }
    if (boss->bulletSpeedMult != shownBullet_) {
        shownBullet_ = boss->bulletSpeedMult;
        if (txtSliderBullet) txtSliderBullet->SetText("BULLET SPD: " + Fixed(boss->bulletSpeedMult * 100.0f, 1) + "%");
    }
}

void MGBossEdit_BossInfo::OnSliderHPChange(float val) {
    if (boss) boss->SetHPMult(val);
}
void MGBossEdit_BossInfo::OnSliderAnimChange(float val) {
    if (boss) boss->SetAnimSpeedMult(val);
}
void MGBossEdit_BossInfo::OnSliderBulletChange(float val) {
    if (boss) boss->SetBulletSpeedMult(val);
}

std::string MGBossEdit_BossInfo::GetConfig() const { return boss ? boss->ExportConfig() : std::string(); }

std::string MGBossEdit_BossInfo::OnExport() {
    std::string config = GetConfig();
    if (ifExport) ifExport->SetTextWithoutNotify(config);
    engine::Log::Info(config);
    return config;
}

// std::clamp needs the lower bound not to exceed the upper one. With a minimum of 0.01, more than
// 100 modules would push maxDistH below it.
float MGBossEdit_BossInfo::ClampShare(float share) const { return std::clamp(share, minDistH, maxDistH); }

MGBossEdit_ModuleInfo* MGBossEdit_BossInfo::GetInfoFromMod(const MGBaseModule* mod) const {
    for (const auto& info : moduleInfos) {
        if (info && info->module.get() == mod) return info.get();
    }
    return nullptr;
}

void MGBossEdit_BossInfo::SetModuleHP(MGBossEdit_ModuleInfo* info, float p) {
    MGBaseModule* m = info ? info->module.get() : nullptr;
    if (!boss || !m) return;
    const float total = boss->maxHp;
    std::vector<MGBossEdit_ModuleInfo*> work;
    for (const auto& other : moduleInfos) {
        if (other && other.get() != info && other->module) work.push_back(other.get());
    }
    // Must come before the paired modules are handled, because they copy this module's new
    // maximum.
    Rescale(m, total * p);
    // The old share is needed for `held` and is overwritten two lines down.
    const float previous = m->parentHealthShare;
    const float k = static_cast<float>(m->pairedModules.size());
    m->parentHealthShare = p;
    float free = 1.0f - p;                        // what the others may share
    float held = 1.0f - previous * (k + 1.0f);  // what the others held before
    // Locked modules leave both sums as well as the list. In the example above, with the 0.2
    // module locked, 0.2 is free and 0.3 was held, so the remaining module gets 0.2. The predicate
    // changes the sums, which works because erase_if calls it exactly once per element.
    std::erase_if(work, [&](MGBossEdit_ModuleInfo* l) {
        if (!l->locked()) return false;
        free -= l->module->parentHealthShare;
        held -= l->module->parentHealthShare;
        return true;
    });
    // Paired modules take the new share directly, so they must not also be rescaled with the rest.
    std::erase_if(work, [&](MGBossEdit_ModuleInfo* l) {
        return std::find_if(m->pairedModules.begin(), m->pairedModules.end(),
                            [&](const auto& q) { return q.get() == l->module.get(); }) != m->pairedModules.end();
    });
    // `held` already left out the whole pair, so only `free` is reduced here. Two paired modules
    // at 0.2 beside one at 0.6, moved to 0.3, leave 1 - 0.3 - 0.3 = 0.4 for the third.
    for (const auto& ref : m->pairedModules) {
        MGBaseModule* q = ref.get();
        if (!q) continue;
        Rescale(q, m->maxHp);
        q->parentHealthShare = ClampShare(p);
        free -= p;
    }
    // The rest keep their proportions among themselves. When what they held before is nothing
    // (a boss whose free modules were all at zero), they split what is left evenly instead of
    // dividing by zero.
    const float count = static_cast<float>(work.size());
    // With no modules left to adjust the loop doesn't run, so the division by `count` never meets
    // zero.
    for (MGBossEdit_ModuleInfo* l : work) {
        MGBaseModule* r = l->module.get();
        const float share = held > 1e-6f ? free * r->parentHealthShare / held : free / count;
        const float next = ClampShare(share);
        Rescale(r, next * total);
        r->parentHealthShare = next;
    }
}

// Recomputes, after a lock change, which share sliders may move and how far. Paired modules move
// as one, so a group counts once however many members it has.
void MGBossEdit_BossInfo::OnModuleLock() {
    float lockedAbove = 0.0f;
    int singles = 0, groups = 0;
    std::vector<const MGBossEdit_ModuleInfo*> grouped;
    auto isGrouped = [&](const MGBossEdit_ModuleInfo* l) {
        return std::find(grouped.begin(), grouped.end(), l) != grouped.end();
    };
    for (const auto& ref : moduleInfos) {
        const MGBossEdit_ModuleInfo* l = ref.get();
        if (!l || !l->module) continue;
        if (l->locked()) {
            // Only the part above the minimum counts, since maxDistH already reserves the minimum
            // for every other module. With three modules maxDistH is 0.98; one locked at 0.30
            // takes 0.29, so another may reach 0.69, leaving 0.01 for the third.
            lockedAbove += l->module->parentHealthShare - minDistH;
        } else if (l->module->pairedModules.empty()) {
            ++singles;
        } else if (!isGrouped(l)) {
            ++groups;
            // Remembers the whole group, so its other members are not counted again when the loop
            // reaches them.
            grouped.push_back(l);
            for (const auto& q : l->module->pairedModules) {
                if (const MGBossEdit_ModuleInfo* ql = GetInfoFromMod(q.get())) grouped.push_back(ql);
            }
        }
    }
    // A change needs a second unlocked module or group to absorb it. With fewer than two, all
    // share sliders are disabled and their limits stay as they were.
    const bool canMove = singles + groups >= 2;
    for (const auto& ref : moduleInfos) {
        MGBossEdit_ModuleInfo* l = ref.get();
        if (!l || !l->module) continue;
        if (l->sliderHP) l->sliderHP->SetInteractable(canMove && !l->locked());
        if (!canMove) continue;
        l->minHP = minDistH;
        const float k = static_cast<float>(l->module->pairedModules.size());
        // A group's k + 1 members share the room, including the minimum reserved for each partner.
        // Four modules with one partner and no locks give (0.97 + 0.01) / 2 = 0.49 each, which
        // leaves 0.01 for each of the other two.
        l->maxHP = k >= 1.0f ? (maxDistH - lockedAbove + minDistH * k) / (k + 1.0f) : maxDistH - lockedAbove;
    }
}

// ---- one module's label ----

void MGBossEdit_ModuleInfo::Start() { SetUpLabel(); }

// A name already built ends the call, so the later call from Start changes nothing. An existing
// sticker is reused and only given its target.
void MGBossEdit_ModuleInfo::SetUpLabel() {
    if (!module || !mName.empty()) return;
    std::string name = module->gameObject()->name();
    // Runs before the upper-casing because it looks for lower-case text: "arm_flash" ends as
    // "ARM_". Searching from the start each time also removes a "flash" formed by joining the
    // pieces around an erased one.
    for (size_t at = name.find("flash"); at != std::string::npos; at = name.find("flash")) name.erase(at, 5);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    mName = name;
    if (!sticker) sticker = gameObject()->AddComponent<MGStickGUItoWorld>();
    sticker->targetWorldObject = module->transform();
}

// Also picks up shares changed through other labels. The text is rebuilt only when the module's
// maximum or the boss's total changes: 250 of 1000 reads "HP: 250 (25.0%)". Without a boss the
// total is zero and the percentage shows as 0.
void MGBossEdit_ModuleInfo::Update() {
    if (!module) return;
    if (sliderHP) sliderHP->SetValueWithoutNotify(module->parentHealthShare);
    const MGBossController* boss = bossInfo ? bossInfo->boss.get() : nullptr;
    const float total = boss ? boss->maxHp : 0.0f;
    if (!txtInfo || (module->maxHp == shownMax_ && total == shownTotal_)) return;
    shownMax_ = module->maxHp;
    shownTotal_ = total;
    const float percent = total > 0.0f ? module->maxHp * 100.0f / total : 0.0f;
    txtInfo->SetText("<color=#00ffff>" + mName + "</color>\nHP: " + Fixed(module->maxHp, 0) + " (" + Fixed(percent, 1) +
                     "%)");
}

bool MGBossEdit_ModuleInfo::locked() const { return toggleLock && toggleLock->isOn(); }

// Partners are switched without notifying, because their own handlers would switch this label in
// turn and go round in circles. OnModuleLock comes last: it reads every toggle, and its decision
// on which sliders can move replaces the one made here.
void MGBossEdit_ModuleInfo::OnToggleLock(bool val) {
    if (sliderHP) sliderHP->SetInteractable(!val);
    if (module && bossInfo) {
        for (const auto& q : module->pairedModules) {
            MGBossEdit_ModuleInfo* other = bossInfo->GetInfoFromMod(q.get());
            if (!other) continue;
            if (other->toggleLock) other->toggleLock->SetIsOnWithoutNotify(val);
            if (other->sliderHP) other->sliderHP->SetInteractable(!val);
        }
    }
    if (bossInfo) bossInfo->OnModuleLock();
}

void MGBossEdit_ModuleInfo::OnSliderHPChange(float val) {
    const float clamped = std::clamp(val, minHP, maxHP);
    // Puts the handle back at the limit without notifying, so this handler isn't entered a second
    // time for the same drag.
    if (clamped != val && sliderHP) sliderHP->SetValueWithoutNotify(clamped);
    SetHP(clamped);
}

void MGBossEdit_ModuleInfo::SetHP(float percentage) {
    if (bossInfo) bossInfo->SetModuleHP(this, percentage);
}

// Builds the path from the boss object down to the module, such as "Boss/Body/Gun", by walking up
// until the boss's parent. Without a boss, or with one at the top level, the walk ends at the
// root. The result is kept, so later renaming or moving of objects doesn't show in it.
const std::string& MGBossEdit_ModuleInfo::GetPath() {
    if (path.empty() && module) {
        const MGBossController* boss = bossInfo ? bossInfo->boss.get() : module->bossController();
        engine::Transform* stop = boss ? boss->transform()->parent() : nullptr;
        path = module->gameObject()->name();
        for (engine::Transform* t = module->transform()->parent(); t && t != stop; t = t->parent()) {
            path = t->gameObject()->name() + "/" + path;
        }
    }
    return path;
}
