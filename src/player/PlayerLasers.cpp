// The beam looks of ships 5, 9 and 10: widths, scales, arcs and sub-beams by weapon level, skin
// and super mode. Called on every shot of those ships, so nothing here allocates.
#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "player/LineBasedLaser.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"

namespace {

// Sizes the beam looks from one number, L: the weapon level, or 13 when super mode is requested by
// the caller or already on. The SetLevelLaze methods turn L into widths and scales, and for ship 5
// also arcs and sub-beams, and write them straight into the renderers, transforms and lasers.
// Parts are chosen by skin or model index, and a missing part is skipped. Without a controller
// these methods change nothing.
void ScaleAll(engine::Component* c, float s) {
    if (c) c->transform()->SetLocalScale({s, s, s});
}

// 1 / s within the laser's bounds; s = 0 gives the largest tiling.
void SetTexScale(LineBasedLaser& l, float s) {
    // For s = 4 this asks for 0.25, which is raised to minLaserTexScale if that is larger.
    l.laserTexScale = s > 0.0f ? std::clamp(1.0f / s, l.minLaserTexScale, l.maxLaserTexScale) : l.maxLaserTexScale;
}

// Walks the model's children in place: no list is built per shot.
void SetTexScaleUnder(engine::Transform& t, float L) {
    if (auto* l = t.gameObject()->GetComponent<LineBasedLaser>()) SetTexScale(*l, L);
    for (engine::Transform* c : t.children()) SetTexScaleUnder(*c, L);
}

// Bounds-checked lookup: an index outside the vector gives null just like an empty slot, so
// callers test a single pointer.
template <class T>
T* At(const std::vector<engine::Ref<T>>& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].get() : nullptr;
}

// An index outside the list matches no entry and switches all the skills off.
void ShowOnlySkill(std::vector<engine::Ref<engine::GameObject>>& skills, int k) {
    for (size_t i = 0; i < skills.size(); ++i) {
        if (skills[i]) skills[i]->SetActive(static_cast<int>(i) == k);
    }
}

LineBasedLaser* FirstLaserOfModel(const Player& p) {
    const int t = p.currentPlayerType;
    if (t < 0 || static_cast<size_t>(t) >= p.playerType.size() || !p.playerType[static_cast<size_t>(t)]) return nullptr;
    return p.playerType[static_cast<size_t>(t)]->GetComponentInChildren<LineBasedLaser>(true);
}

}  // namespace

void Player::SetLevelLaze(bool sp) {
    PlayerController* pc = playerCtrl.get();
    if (!pc) return;
    const int k = ItemManager::indexSkinSpaceship5;
    ShowOnlySkill(laserSkills, k);
    const bool superLook = sp || pc->super;
    const float L = superLook ? 13.0f : static_cast<float>(pc->levelBull);
    const float s = L * laser5sizeMult;
    // typeBull counts from zero, so 4 is ship 5. Other ships take the first laser found under
    // their current model.
    const bool ship5 = pc->typeBull == 4;
    LineBasedLaser* laser = ship5 ? At(lbls5, k) : FirstLaserOfModel(*this);
    const float base = k == 1 ? 0.55f : k == 2 ? 0.6f : 0.5f;
    // With a size multiplier of 1 and skin 0, level 5 gives 0.16 * 5 + 0.5 = 1.3 and super mode
    // 0.16 * 13 + 0.5 = 2.58.
    const float w = 0.16f * s + base;
    if (engine::LineRenderer* main = At(lazeMain, k)) {
        main->startWidth = w * (laser ? laser->laserStartScale : 1.0f);
        main->endWidth = w * (laser ? laser->laserEndScale : 1.0f);
    }
    if (ship5) {
        // The muzzle grows three times as fast as the impact: s = 5 scales them to 4 and 2.
        ScaleAll(At(psLaserMuzzle5, k), s * 0.6f + 1.0f);
        ScaleAll(At(psLaserImpact5, k), s * 0.2f + 1.0f);
        if (laser) SetTexScale(*laser, s);
    }
    if (!laser) return;
    if (superLook) {
        laser->ActiveSubList(11);
        laser->SetArcY(-0.37f, 0.37f);
    } else {
        const float lv = static_cast<float>(pc->levelBull);
        // Level 5 gives an arc of 0.25 to each side. At level 11 the formula reaches 0.37, the arc
        // and sub-beam list that super mode uses.
        laser->SetArcY(-0.15f - 0.02f * lv, 0.15f + 0.02f * lv);
        laser->ActiveSubList(pc->levelBull);
    }
}

void Player::SetLevelLaze9(bool sp) {
    PlayerController* pc = playerCtrl.get();
    if (!pc) return;
    const int k = ItemManager::indexSkinSpaceship9;
    if (k >= 0 && static_cast<size_t>(k) < sprMain.size() && imgMainFire) imgMainFire->sprite = sprMain[static_cast<size_t>(k)];
    if (k >= 0 && static_cast<size_t>(k) < sprHead.size()) {
        if (imgHeadFire1) imgHeadFire1->sprite = sprHead[static_cast<size_t>(k)];
        if (imgHeadFire2) imgHeadFire2->sprite = sprHead[static_cast<size_t>(k)];
    }
    const float L = (sp || pc->super) ? 13.0f : static_cast<float>(pc->levelBull);
    // A caller's request gives a fixed 1.4. Otherwise level 4 gives 0.8, and running super mode
    // 0.075 * 13 + 0.5 = 1.475.
    const float a = sp ? 1.4f : 0.075f * L + 0.5f;
    if (engine::Transform* t = ship9MainFire.get()) {
        // Only the x scale follows the level; y and z are read back and kept.
        const engine::Vector3 s = t->localScale();
        t->SetLocalScale({a, s.y, s.z});
    }
    if (engine::Transform* t = ship9HeadFire.get()) t->SetLocalScale({a + 0.7f, a + 0.7f, a + 0.7f});
}

void Player::SetLevelLaze10(bool sp) {
    PlayerController* pc = playerCtrl.get();
    if (!pc) return;
    ShowOnlySkill(laserSkills, ItemManager::indexSkinSpaceship5);
    const bool superLook = sp || pc->super;
    const float L = superLook ? 13.0f : static_cast<float>(pc->levelBull);
    // Level 5 gives 0.35 + 0.6 = 0.95, super mode 0.91 + 0.6 = 1.51.
    const float w = L * 0.1f * 0.7f + 0.6f;
    for (engine::LineRenderer* lr : {lazeMainLeft10.get(), lazeMainRight10.get()}) {
        if (lr) lr->SetWidth(w, w);
    }
    // Super mode changes only the beam width; tiling, muzzle and impact keep the sizes of the last
    // normal call.
    if (superLook) return;
    const int t = currentPlayerType;
    if (t >= 0 && static_cast<size_t>(t) < playerType.size() && playerType[static_cast<size_t>(t)]) {
        SetTexScaleUnder(*playerType[static_cast<size_t>(t)]->transform(), L);
    }
    for (auto& ps : psLaserMuzzle10) ScaleAll(ps.get(), L * 0.3f + 1.0f);
    for (auto& ps : psLaserImpact10) ScaleAll(ps.get(), L * 0.12f + 1.0f);
}
