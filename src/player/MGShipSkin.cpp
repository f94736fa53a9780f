#include "player/MGShipSkin.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Shortcuts.h"
#include "framework/sound/SoundManager.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Ship10Controller.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "round/hooks/HangarViews.h"

namespace {

int FlightPhase() { return GameManager::Instance ? GameManager::Instance->countMove : 2; }

void CollectAnimators(engine::Transform& t, std::vector<engine::Ref<engine::Animator>>& out) {
    if (auto* a = t.gameObject()->GetComponent<engine::Animator>(); a && a->enabled()) out.emplace_back(a);
    for (engine::Transform* c : t.children()) CollectAnimators(*c, out);
}

// A value of magnitude lo..hi with an even chance of either sign.
float SignedRange(float lo, float hi) {
    const bool negative = engine::Random::Range(0, 2) == 0;
    const float v = engine::Random::Range(lo, hi);
    return negative ? -v : v;
}

}  // namespace

void MGShipSkin::Awake() {
    if (anim && anims.empty()) CollectAnimators(*anim->transform(), anims);
}

void MGShipSkin::Start() {
    started_ = true;
    if (anim && anim->HasParameter("IsUI")) anim->SetBool("IsUI", isUI);
    if (!isUI && GameManager::Instance && FlightPhase() <= 1) StartCoroutine(IntroDelay());
}

engine::Routine MGShipSkin::IntroDelay() {
    ActivateLasers(false);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    for (auto& a : anims) {
        if (a) a->SetEnabled(false);
    }
    while (FlightPhase() <= 1) co_await engine::NextFrame{};
    PlayIntro();
}

void MGShipSkin::OnEnable() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundUI(GAMESTATE::SOUND_SHIPSWITCH, false);
    // A ship switched in during play lights up at once.
    if (GameManager::Instance && FlightPhase() > 1 && !isLasersActivated) ActivateLasers(true);
}

void MGShipSkin::SetSpeed(float spd) {
    if (auto* a = anim.get()) a->SetSpeed(spd);
    for (auto& a : anims) {
        if (a) a->SetSpeed(spd);
    }
}

void MGShipSkin::PlayIntro() {
    for (auto& a : anims) {
        if (a) a->SetEnabled(true);
    }
}

void MGShipSkin::ActivateLasers(bool isOn) {
    isLasersActivated = isOn;
    for (auto& g : laserContainers) {
        if (g && g->activeSelf() != isOn) g->SetActive(isOn);
    }
}

void MGShipSkin::Explode() {
    for (auto& piece : deadExpPieces) {
        if (!piece) continue;
        engine::Transform* src = piece->transform();
        engine::GameObject* copy = engine::GameObject::Create(piece->name() + "Piece");
        copy->transform()->SetPosition(src->position());
        copy->transform()->SetLocalScale(src->lossyScale());
        copy->SetActive(true);
        auto* rb = copy->GetComponent<engine::Rigidbody2D>();
        if (!rb) rb = copy->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(expGrav);
        const float f = expForce * engine::Random::Range(0.7f, 1.0f);
        rb->AddForce({SignedRange(0.5f, 1.0f) * f, SignedRange(0.5f, 1.0f) * f}, engine::ForceMode2D::Impulse);
        rb->AddTorque(SignedRange(expTorque[0], expTorque[1]), engine::ForceMode2D::Impulse);
        engine::Ref<engine::GameObject> ref(copy);
        engine::tween::DOScale(copy->transform(), 0.001f, 1.5f)
            .SetEase(engine::tween::Ease::InQuad)
            .OnComplete([ref] {
                if (ref) engine::Destroy(ref.get());
            });
    }
}

void MGShipSkin::ActivateEvolve() {
    if (auto* a = anim.get(); a && a->HasState(0, "Evolve")) a->Play("Evolve", 0, 0.0f);
}

void MGShipSkin10::Awake() {
    MGShipSkin::Awake();
    if (Player* p = player.get()) {
        p->lazeMainLeft10 = lazeMainLeft10;
        p->lazeMainRight10 = lazeMainRight10;
        p->psLaserMuzzle10 = psLaserMuzzle10;
        p->psLaserImpact10 = psLaserImpact10;
    }
    if (Ship10Controller* c = ship10ctrl.get()) {
        c->skillShip10 = skillShip10;
        c->animShip10 = animShip10;
        c->ballShip10 = ballShip10;
        if (skillShip10) c->animSkill10 = skillShip10->GetComponent<engine::Animator>();
    }
}

void MGShipSkinController::Init() {
    if (isInited) return;
    isInited = true;
    for (auto& s : skins) {
        if (s) s->isUI = isUI;
    }
}

MGShipSkin* MGShipSkinController::Shown() const {
    return skinIndex >= 0 && static_cast<size_t>(skinIndex) < skins.size() ? skins[static_cast<size_t>(skinIndex)].get()
                                                                           : nullptr;
}

void MGShipSkinController::ChangeSkin(int index) {
    if (index < 0 || static_cast<size_t>(index) >= skins.size()) return;
    skinIndex = index;
    const bool last = static_cast<size_t>(index) + 1 == skins.size();
    // The top skin shows its effect: on the upgrade screen's preview while that screen is open,
    // else on the ship in play (from the fourth skin on).
    if (hangar_views::upgradeScreenOpen()) {
        hangar_views::showUpgradeSkinEffect(last);
    } else if (Player* p = Player::Instance.get(); p && p->skinEffect) {
        p->skinEffect->SetActive(last && index >= 3);
    }
    MGShipSkin* chosen = Shown();
    if (chosen && chosen->anim && chosen->anim->HasParameter("IsUI")) chosen->anim->SetBool("IsUI", isUI);
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i]) skins[i]->gameObject()->SetActive(static_cast<int>(i) == index);
    }
    if (PlayerController* pc = playerCtrl.get()) {
        pc->psFireMuzzle = chosen ? chosen->muzzle : engine::Ref<engine::ParticleSystem>{};
        pc->currentMGShipSkin = chosen;
    }
}

void MGShipSkinController::PlayIntro() {
    if (MGShipSkin* s = Shown(); s && s->anim) s->anim->SetSpeed(1.0f);
}

void MGShipSkinController::Explode() {
    if (MGShipSkin* s = Shown()) s->Explode();
}

void MGSpaceshipAnimEvent::PlaySideAnim(std::string_view state) {
    for (auto& a : sides) {
        if (a && a->HasState(0, state)) a->Play(state, 0, 0.0f);
    }
}

void MGSpaceshipAnimEvent::PlayEvolveAnim(std::string_view state) {
    if (auto* a = evolveAnim.get(); a && a->HasState(0, state)) a->Play(state, 0, 0.0f);
}

void MGSpaceshipAnimEvent::Evolve_OnFinishAnim_Intro() {
    if (Player* p = Player::Instance.get()) p->Evolve_OnFinishAnim_Intro();
}

void MGSpaceshipAnimEvent::Evolve_OnFinishAnim_Outro() {
    if (Player* p = Player::Instance.get()) p->Evolve_OnFinishAnim_Outro();
}

void MGSpaceshipAnimEvent::Evolve_OnStartAnim_Outro() {
    if (Player* p = Player::Instance.get()) p->Evolve_OnStartAnim_Outro();
}
