/*
 * Builds the ship, its bullets, their effects and the temperature display entirely in code, as
 * trees of game objects with components attached. Each builder receives an empty root, adds parts
 * to it and stores pointers between them, so that the gameplay components find their pieces
 * without searching by name. Small helpers at the top create children, particles and lines.
 * BuildShip calls the model, skin and drone builders, while the special bullets extend
 * BuildBullet. RegisterPlayerTemplates ties the builders to template names, and those names are
 * the link to the rest of the game. Order matters inside builders: a part must exist before a
 * component is pointed at it.
 */
#include "player/templates/PlayerTemplates.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <variant>

#include "enemies/effects/MGEffects.h"
#include "enemies/effects/MGImpactEffect.h"
#include "enemies/effects/ThunderEffect.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/popups/PopupTemplates.h"
#include "player/BulletController.h"
#include "player/DroneWings.h"
#include "player/FireBallParticle.h"
#include "player/LineBasedLaser.h"
#include "player/MGBulletConfig.h"
#include "player/MGBull7Sub.h"
#include "player/MGCanvasHUD.h"
#include "player/MGChainBullet.h"
#include "player/MGEMP.h"
#include "player/MGElementalShield.h"
#include "player/MGEvolveBull7Explosion.h"
#include "player/MGShipSkin.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/Ship10Controller.h"
#include "profile/ItemManager.h"

namespace {

// The active flag is set before the caller adds any component, so the parts of a child made with
// false are attached while it is already inactive.
engine::GameObject* Child(engine::GameObject& root, const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->SetActive(active);
    return go;
}

// The child itself is active but its particle system does not start by itself, so the effect stays
// silent until some code plays it.
engine::ParticleSystem* Particle(engine::GameObject& root, const std::string& name) {
    auto* ps = Child(root, name, true)->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    return ps;
}

// The base for the bullet variants too: BuildChainBullet and BuildEvolve7 run this first and then
// fetch the BulletController it added. Gravity is zero, so a bullet does not drop from its path.
void BuildBullet(engine::GameObject& root) {
    root.SetTag("bull");
    root.SetLayer(player_templates::kBulletLayer);
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    root.AddComponent<engine::SpriteRenderer>();
    auto* b = root.AddComponent<BulletController>();
    for (int i = 0; i < player_templates::kBulletColliders; ++i) {
        auto* box = root.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        // The boxes differ only in width: coll[0] is 0.2 wide, coll[5] is 0.3 and coll[15] is 0.5,
        // all 0.4 high. The position in coll is the index a set-up picks by, so the order must
        // stay.
        box->SetSize({0.2f + 0.02f * static_cast<float>(i), 0.4f});
        // With all boxes off, a fresh bullet touches nothing until a set-up has enabled the one
        // that fits its picture.
        box->SetEnabled(false);
        b->coll.emplace_back(box);
    }
}

// The position is relative to the parent, so a muzzle or slot made here follows the ship, model or
// skin it hangs on.
engine::GameObject* At(engine::GameObject& parent, const std::string& name, engine::Vector3 local, bool active = true) {
    engine::GameObject* go = Child(parent, name, active);
    go->transform()->SetLocalPosition(local);
    return go;
}

engine::LineRenderer* Line(engine::GameObject& parent, const std::string& name) {
    auto* lr = Child(parent, name, true)->AddComponent<engine::LineRenderer>();
    // The two points are in the child's own space, so the line moves and turns with its parent and
    // needs no update for that. LightningBolt makes the opposite choice.
    lr->useWorldSpace = false;
    lr->SetPositionCount(2);
    return lr;
}

// A beam drawn along its local x, turned so that x points up the screen.
LineBasedLaser* Beam(engine::GameObject& parent, const std::string& name) {
    engine::GameObject* go = Child(parent, name, true);
    // A quarter turn about z takes local (1, 0) to (0, 1). The lines, spark and sub-objects below
    // are children of this object, so they inherit the turn and must not be rotated again.
    go->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    auto* l = go->AddComponent<LineBasedLaser>();
    l->laserLineRenderer = Line(*go, "Line");
    l->laserLineRendererArc = Line(*go, "Arc");
    l->useArc = true;
    l->hitSparkParticleSystem = Particle(*go, "Spark");
    // The four sub-objects start inactive, unlike the lines and the spark, so they have to be
    // switched on by whoever needs them.
    l->sub1 = Child(*go, "Sub1", false);
    l->sub2 = Child(*go, "Sub2", false);
    l->sub3 = Child(*go, "Sub3", false);
    l->sub4 = Child(*go, "Sub4", false);
    l->maxLaserTexScale = 1.0f;
    l->minLaserTexScale = 0.1f;
    return l;
}

// Built once on the first call and then shared by the animators of all skins on all ships, so a
// change to a clip or state here reaches every one of them.
std::shared_ptr<engine::AnimatorController> SkinAnimations() {
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // Idle loops and carries no events. The two evolve clips run once, and their events are
        // what move the transformation on: at 0.8 s for the intro, and at 0 s and 0.6 s for the
        // outro. If a clip's length changes, its closing event time must change with it.
        c->AddClip(engine::AnimationClip{"Idle", 1.0f, true, {}});
        // The evolve transformation tells the ship when its intro and outro are over.
        c->AddClip(engine::AnimationClip{"Evolve", 0.8f, false, {{0.8f, "Evolve_OnFinishAnim_Intro", {}}}});
        c->AddClip(engine::AnimationClip{
            "Evolve_Out", 0.6f, false, {{0.0f, "Evolve_OnStartAnim_Outro", {}}, {0.6f, "Evolve_OnFinishAnim_Outro", {}}}});
        c->AddState("Idle");
        c->AddState("Evolve");
        c->AddState("Evolve_Out");
        c->AddBool("IsUI");
        return c;
    }();
    return controller;
}

// The strings must match the event names in SkinAnimations letter for letter, since they are the
// only link between a clip and the method it triggers. Each handler is registered on the same
// component whose method it calls.
void RelayEvents(MGSpaceshipAnimEvent* relay) {
    relay->RegisterHandler("Evolve_OnFinishAnim_Intro", [relay] { relay->Evolve_OnFinishAnim_Intro(); });
    relay->RegisterHandler("Evolve_OnStartAnim_Outro", [relay] { relay->Evolve_OnStartAnim_Outro(); });
    relay->RegisterHandler("Evolve_OnFinishAnim_Outro", [relay] { relay->Evolve_OnFinishAnim_Outro(); });
}

// One ship model: a skin controller with its skins, applied from the profile when shown.
template <class Skin = MGShipSkin>
MGShipSkinController* BuildSkins(engine::GameObject& model, int ship, int count, PlayerController* pc) {
    // Skin may be any component type with the fields filled below, which is how ship ten gets its
    // own skin class through the same path. The controller is returned so that the caller can add
    // further parts to the skins.
    auto* ctrl = model.AddComponent<MGShipSkinController>();
    ctrl->playerCtrl = pc;
    ctrl->RegisterHandler("ChangeSkin", [ctrl](const engine::MessageArg& a) {
        // A message whose argument is not an int yields a null pointer here and is ignored,
        // leaving the current skin in place.
        if (const int* i = std::get_if<int>(&a)) ctrl->ChangeSkin(*i);
    });
    for (int k = 0; k < count; ++k) {
        // Only skin 0 starts active. Skins are appended in the order of k, so the index sent with
        // ChangeSkin, the place in ctrl->skins and the child's name all agree.
        engine::GameObject* body = Child(model, "Skin" + std::to_string(k), k == 0);
        auto* animator = body->AddComponent<engine::Animator>();
        animator->SetController(SkinAnimations());
        RelayEvents(body->AddComponent<MGSpaceshipAnimEvent>());
        auto* skin = body->AddComponent<Skin>();
        skin->anim = animator;
        skin->laserContainers.emplace_back(Child(*body, "Glow", true));
        skin->muzzle = Particle(*body, "Muzzle");
        skin->deadExpPieces.emplace_back(Child(*body, "Wing", false));
        ctrl->skins.emplace_back(skin);
    }
    auto* change = model.AddComponent<ImageChange>();
    change->mgSkin = ctrl;
    change->checkSkinSpaceship = true;
    // Ship numbers count from 1 here, while the loop in BuildShip counts from 0 and passes i + 1.
    change->indexCheck = ship;
    return ctrl;
}

// Fills several lists on Player in step: entry k of laserSkills, lbls5, lazeMain, lazeVien,
// psLaserMuzzle5 and psLaserImpact5 belongs to the same rig. Skipping one list for a rig would
// shift its later entries against the others. Only rig 0 starts active.
void BuildShipFive(engine::GameObject& model, Player& p) {
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* rig = Child(model, "LaserSkill" + std::to_string(k), k == 0);
        rig->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
        p.laserSkills.emplace_back(rig);
        LineBasedLaser* l = Beam(*rig, "Laser");
        p.lbls5.emplace_back(l);
        // This is the beam's own main line, not a second one, so changes made through lazeMain and
        // through the laser component act on the same renderer.
        p.lazeMain.emplace_back(l->laserLineRenderer);
        p.lazeVien.emplace_back(Line(*rig, "Rim"));
        p.psLaserMuzzle5.emplace_back(Particle(*rig, "Muzzle"));
        p.psLaserImpact5.emplace_back(Particle(*rig, "Impact"));
    }
}

void BuildShipNine(engine::GameObject& model, Player& p) {
    engine::GameObject* jet = At(model, "MainFire", {0.0f, 0.7f, 0.0f});
    p.ship9MainFire = jet->transform();
    p.imgMainFire = jet->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* head = At(model, "HeadFire", {0.0f, 0.9f, 0.0f});
    p.ship9HeadFire = head->transform();
    p.imgHeadFire1 = head->AddComponent<engine::SpriteRenderer>();
    // The second head picture hangs under the first, so moving or turning ship9HeadFire carries
    // both.
    p.imgHeadFire2 = Child(*head, "HeadFire2", true)->AddComponent<engine::SpriteRenderer>();
}

// Unlike ships five and nine, this builder creates the skins itself, because each skin needs its
// own lasers, particles and ring of balls. The controller comes first since the skins and balls
// point back to it.
void BuildShipTen(engine::GameObject& model, Player& p, PlayerController* pc) {
    auto* c = model.AddComponent<Ship10Controller>();
    p.ship10Controller = c;
    c->posStartLeft = At(model, "LaserStartL", {-0.3f, 0.5f, 0.0f})->transform();
    c->posEndLeft = At(model, "LaserEndL", {-0.3f, 1.5f, 0.0f})->transform();
    c->posStartRight = At(model, "LaserStartR", {0.3f, 0.5f, 0.0f})->transform();
    c->posEndRight = At(model, "LaserEndR", {0.3f, 1.5f, 0.0f})->transform();
    c->fxRelife = Child(model, "FxRelife", false);
    MGShipSkinController* ctrl = BuildSkins<MGShipSkin10>(model, 10, 2, pc);
    for (size_t k = 0; k < ctrl->skins.size(); ++k) {
        // The cast holds because BuildSkins was called with MGShipSkin10, so the list contains
        // nothing else. Using the plain skin type above would make it invalid.
        auto* skin = static_cast<MGShipSkin10*>(ctrl->skins[k].get());
        engine::GameObject& body = *skin->gameObject();
        skin->player = &p;
        skin->ship10ctrl = c;
        skin->lazeMainLeft10 = Beam(*At(body, "LaserL", {-0.3f, 0.5f, 0.0f}), "Laser")->laserLineRenderer;
        skin->lazeMainRight10 = Beam(*At(body, "LaserR", {0.3f, 0.5f, 0.0f}), "Laser")->laserLineRenderer;
        // Left comes before right in both lists, so index 0 is the left laser and index 1 the
        // right one.
        skin->psLaserMuzzle10 = {Particle(body, "MuzzleL"), Particle(body, "MuzzleR")};
        skin->psLaserImpact10 = {Particle(body, "ImpactL"), Particle(body, "ImpactR")};
        // The ring starts inactive, which keeps its balls out of play together with their
        // colliders, although the balls themselves are created active.
        engine::GameObject* ring = Child(body, "Skill10", false);
        auto* ringAnim = ring->AddComponent<engine::Animator>();
        auto rc = std::make_shared<engine::AnimatorController>();
        rc->AddClip(engine::AnimationClip{"SkillGun10Start", 0.5f, false, {}});
        rc->AddState("SkillGun10Start");
        ringAnim->SetController(rc);
        skin->skillShip10 = ring;
        skin->animShip10 = skin->anim;
        for (int i = 0; i < Ship10Controller::kBalls; ++i) {
            // Sine gives x and cosine gives y, so ball 0 sits straight above the centre and the
            // rest follow clockwise. Ball 1, at 72 degrees, lands near (0.86, 0.28). A step of 72
            // degrees closes the circle with five balls, so the step must change if kBalls does.
            const float a = static_cast<float>(i) * 72.0f * engine::Mathf::Deg2Rad;
            engine::GameObject* ball = At(*ring, "Ball" + std::to_string(i), {0.9f * std::sin(a), 0.9f * std::cos(a), 0.0f});
            ball->SetTag("protect10");
            // Layer 10 lies outside kTargetMask, which holds only bit 0, so rays and sweeps using
            // that mask pass through the balls.
            ball->SetLayer(player_templates::kPlayerLayer);
            auto* col = ball->AddComponent<engine::CircleCollider2D>();
            col->SetIsTrigger(true);
            col->SetRadius(0.25f);
            ball->AddComponent<engine::SpriteRenderer>();
            ball->AddComponent<BallProtectShip10>()->ship10Controller = c;
            skin->ballShip10.emplace_back(ball);
        }
    }
    // The default skin's parts until a skin change hands over its own.
    auto* first = static_cast<MGShipSkin10*>(ctrl->skins[0].get());
    // These are copies of skin 0's references, not a live link. A part added to the skin that the
    // controller or Player also uses needs its own line here, or it stays unset until a skin
    // change.
    c->skillShip10 = first->skillShip10;
    c->ballShip10 = first->ballShip10;
    c->animShip10 = first->animShip10;
    p.lazeMainLeft10 = first->lazeMainLeft10;
    p.lazeMainRight10 = first->lazeMainRight10;
    p.psLaserMuzzle10 = first->psLaserMuzzle10;
    p.psLaserImpact10 = first->psLaserImpact10;
}

// A drone's lightning bolt on `bolt`: its ends, the flickering sprite stretched between them and
// the hot core line. It lays no collider: the drone's bolts hurt enemies, never the ship.
ThunderEffect* LightningBolt(engine::GameObject& bolt, engine::LineRenderer*& line) {
    // The caller receives two results: the effect as the return value and the line renderer
    // through the reference parameter, which is assigned whatever it held before.
    auto* effect = bolt.AddComponent<ThunderEffect>();
    effect->m_StartObject = Child(bolt, "Start", true);
    effect->m_EndObject = Child(bolt, "End", true);
    engine::GameObject* sprite = Child(bolt, "Lightning", true);
    sprite->AddComponent<engine::SpriteRenderer>();
    effect->m_LineObject = sprite;
    effect->m_SpriteList = ThunderEffect::Frames();
    line = bolt.AddComponent<engine::LineRenderer>();
    // The points are world positions, so the bolt can run between two places regardless of where
    // the drone is or how it is turned.
    line->useWorldSpace = true;
    line->SetWidth(0.12f, 0.12f);
    effect->m_LineRenderer = line;
    return effect;
}

// One drone: the weapon parts of its type, its slot anchors and its time bar.
void BuildDrone(engine::GameObject& d, int type, engine::GameObject& root, const std::array<engine::Transform*, 4>& anchors,
                DroneWings* wings) {
    // The type runs from 1 to 8. The fields up to the switch are set for all types, and only types
    // 4, 5, 7 and 8 get extra weapon parts. The anchors come in the order left 1, left 2, right 1,
    // right 2.
    auto* mc = d.AddComponent<MiniShipController>();
    mc->typeMiniShip = type;
    mc->maskCheck = player_templates::kTargetMask;
    mc->playerTrans = root.transform();
    mc->targetLeft1 = anchors[0];
    mc->targetLeft2 = anchors[1];
    mc->targetRight1 = anchors[2];
    mc->targetRight2 = anchors[3];
    // Even types start on the right inner slot and odd ones on the left: type 4 at x = 0.9, type 5
    // at x = -0.9. Copying a local position works because drones and slots are both direct
    // children of the ship's root.
    d.transform()->SetLocalPosition(anchors[type % 2 == 0 ? 2 : 0]->localPosition());
    mc->imgTimeLife = Child(d, "TimeBar", true)->AddComponent<engine::Image>();
    switch (type) {
        case 4: {
            engine::GameObject* beam = Child(d, "Beam", false);
            mc->laserObj = beam;
            mc->bulletLaser = Line(*beam, "Line");
            break;
        }
        case 5:
            for (bool right : {false, true}) {
                engine::GameObject* bolt = Child(d, right ? "BoltR" : "BoltL", false);
                engine::LineRenderer* line = nullptr;
                // The line pointer is filled in by this call, so the assignments to the left or
                // right fields must come after it.
                ThunderEffect* effect = LightningBolt(*bolt, line);
                (right ? mc->thunderObjRight : mc->thunderObjLeft) = bolt;
                (right ? mc->lrThunderRight : mc->lrThunderLeft) = line;
                (right ? mc->thunderBulletRight : mc->thunderBulletLeft) = effect;
            }
            break;
        // The wings are not built per drone: type 7 borrows the single set made in BuildShip,
        // which therefore has to exist before the drones.
        case 7: mc->droneWings = wings; break;
        case 8: {
            engine::GameObject* beam = Child(d, "Beam8", false);
            beam->SetTag("bullDrone8");
            beam->SetLayer(player_templates::kBulletLayer);
            auto* box = beam->AddComponent<engine::BoxCollider2D>();
            box->SetIsTrigger(true);
            box->SetSize({0.3f, 12.0f});
            // Half the height as offset puts the near end at the drone: the box covers y from 0 to
            // 12 ahead of it and nothing behind. A change of length needs the offset changed to
            // match.
            box->SetOffset({0.0f, 6.0f});
            beam->AddComponent<BulletDrone8>();
            mc->laserFire = beam;
            mc->laser81 = Line(*beam, "Line1");
            mc->laser82 = Line(*beam, "Line2");
            mc->trailFx = Child(d, "Trail", false);
            break;
        }
        default: break;
    }
}

void BuildShip(engine::GameObject& root) {
    root.SetTag("Player");
    root.SetLayer(player_templates::kPlayerLayer);
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic body is placed by code and not pushed by forces or gravity, and the trigger
    // below reports contacts without blocking movement.
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* hit = root.AddComponent<engine::CircleCollider2D>();
    hit->SetIsTrigger(true);
    hit->SetRadius(0.25f);
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    // The controller first: its round start runs before the ship's, so the ship's start-up
    // level rules see the controller's boss-campaign level.
    auto* pc = root.AddComponent<PlayerController>();
    auto* p = root.AddComponent<Player>();
    pc->maskCheck = player_templates::kTargetMask;
    // Skin counts for ships 1 to 10. The tenth entry is not read, because BuildShipTen passes its
    // own count of 2, so that count is changed there.
    static constexpr int kSkins[10] = {4, 4, 4, 4, 3, 3, 4, 3, 3, 2};
    for (int i = 0; i < 10; ++i) {
        // Object names count from 1 and playerType from 0: "Ship5" is playerType[4]. Only the
        // first model starts active.
        engine::GameObject* model = Child(root, "Ship" + std::to_string(i + 1), i == 0);
        p->playerType.emplace_back(model);
        if (i == 4) BuildShipFive(*model, *p);
        if (i == 8) BuildShipNine(*model, *p);
        // The else belongs to this test alone. Ships five and nine therefore get their special
        // parts and the common skins as well, while ship ten skips the common call because
        // BuildShipTen has already made its skins.
        if (i == 9) BuildShipTen(*model, *p, pc);
        else BuildSkins(*model, i + 1, kSkins[i], pc);
    }
    pc->posFireLeft = At(root, "GunLeft", {-0.4f, 0.5f, 0.0f})->transform();
    pc->posFireRight = At(root, "GunRight", {0.4f, 0.5f, 0.0f})->transform();
    // The paddle of the bosses' pong game, solid only while a game runs.
    pc->frontShieldContainer = At(root, "FrontShieldHolder", {0.0f, 0.8f, 0.0f})->transform();
    pc->frontShieldPrefab = "MG/FrontShield";
    pc->evolve7_bullOri = At(root, "Evolve7Origin", {0.0f, 1.0f, 0.0f})->transform();
    p->evolve7_gun2L = At(root, "Evolve7GunL", {-0.5f, 0.6f, 0.0f})->transform();
    p->evolve7_gun2R = At(root, "Evolve7GunR", {0.5f, 0.6f, 0.0f})->transform();
    pc->preparceShieldEffect = Particle(root, "FireShieldCharge");
    {
        engine::GameObject* s = Child(root, "FireShield", true);
        s->SetTag("shield");
        auto* c = s->AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.8f);
        // The shield object stays active and only its collider is off, so raising the shield means
        // enabling this collider, not activating the object.
        c->SetEnabled(false);
        pc->sheildCollider = c;
    }
    // Drone slots beside the ship, and the outer points a drone crosses to.
    const std::array<engine::Transform*, 4> anchors = {At(root, "SlotLeft1", {-0.9f, -0.3f, 0.0f})->transform(),
                                                       At(root, "SlotLeft2", {-1.6f, -0.6f, 0.0f})->transform(),
                                                       At(root, "SlotRight1", {0.9f, -0.3f, 0.0f})->transform(),
                                                       At(root, "SlotRight2", {1.6f, -0.6f, 0.0f})->transform()};
    // The component sits on an active holder and the wings on an inactive child, so hiding the
    // wings does not switch off the component that drives them.
    auto* wings = Child(root, "DroneWings", true)->AddComponent<DroneWings>();
    {
        engine::GameObject* w = Child(*wings->gameObject(), "Wings", false);
        w->SetTag("shield");
        w->SetLayer(player_templates::kPlayerLayer);
        auto* box = w->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({2.0f, 0.4f});
        wings->box = box;
        wings->mTrans = w->transform();
        auto* a = w->AddComponent<engine::Animator>();
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddClip(engine::AnimationClip{"WingOpen", 0.5f, false, {}});
        c->AddClip(engine::AnimationClip{"WingClose", 1.2f, false, {}});
        c->AddState("WingOpen");
        c->AddState("WingClose");
        // "WingClose" is the name of a clip, a state and a trigger. The trigger has to be declared
        // separately, as adding the state does not create it.
        c->AddTrigger("WingClose");
        a->SetController(c);
        wings->anim = a;
    }
    for (int i = 0; i < 8; ++i) {
        // Drone type i + 1 lands in miniShip[i], so type 8 is miniShip[7]. All eight are built up
        // front and left inactive.
        engine::GameObject* d = Child(root, "Drone" + std::to_string(i + 1), false);
        BuildDrone(*d, i + 1, root, anchors, wings);
        p->miniShip.emplace_back(d);
    }
    Child(root, "ElementalShield", true)->AddComponent<MGElementalShield>();
    // These parts wait as inactive objects, whereas the particle effects further down are active
    // objects that simply are not playing. The first kind is shown by activating it, the second by
    // playing it.
    p->safeZone = Child(root, "SafeZone", false);
    p->safeSpaceShip8 = Child(root, "SafeSpaceShip8", false);
    p->superWing = Child(root, "SuperWing", false);
    p->empWave = Child(root, "EmpWave", false);
    p->empWave->AddComponent<MGEMP>();
    p->goldenWingsEff = Child(root, "GoldenWings", false);
    p->cooldownGolden = Child(root, "CooldownGolden", false);
    p->skinEffect = Child(root, "SkinEffect", false);
    pc->fxBeFrozen = Child(root, "FxBeFrozen", false);
    p->psTempBurned = Particle(root, "TempBurned");
    p->psTempChilled = Particle(root, "TempChilled");
    p->psTempFrozen = Particle(root, "TempFrozen");
    pc->psEBomb = Particle(root, "EBomb");
    pc->psEBomb_Fire = Particle(root, "EBombFire");
    // The pool entry uses the same constant under which BuildBullet is registered, so renaming the
    // template keeps both in step.
    p->objsToPool.push_back({player_templates::kBullet, 64, 0});
}

// A pooled player bullet of its own template (rockets, aimed and skill bullets).
void BuildBulletVariant(engine::GameObject& root) { BuildBullet(root); }

void BuildChainBullet(engine::GameObject& root) {
    BuildBullet(root);
    // Both flags are cleared after BuildBullet has run, so that the chain is not ended by its
    // first hit or by leaving the screen and can go on linking targets.
    root.GetComponent<BulletController>()->destroyedOnHit = false;
    root.GetComponent<BulletController>()->destroyOffScreen = false;
    auto* chain = root.AddComponent<MGChainBullet>();
    chain->bulletController = root.GetComponent<BulletController>();
    engine::GameObject* links = Child(root, "Links", true);
    chain->lrChain = Line(*links, "Link");
}

// The particle system sits on the root itself, is a single burst of 0.3 s and waits to be played,
// so the hit component controls when it shows.
void BuildChainHit(engine::GameObject& root) {
    auto* hit = root.AddComponent<MGChainBullet_Hit>();
    hit->ps = root.AddComponent<engine::ParticleSystem>();
    hit->ps->main.playOnAwake = false;
    hit->ps->main.duration = 0.3f;
    hit->ps->main.loop = false;
}

void BuildEvolve7(engine::GameObject& root) {
    BuildBullet(root);
    auto* b = root.GetComponent<BulletController>();
    b->destroyedOnHit = false;
    b->destroyOffScreen = false;
    auto* ex = root.AddComponent<MGEvolveBull7Explosion>();
    ex->bulletCtrl = b;
    ex->psTrailL = Particle(root, "TrailL");
    ex->psTrailR = Particle(root, "TrailR");
    ex->psExplosion = Particle(root, "Blast");
    // The blast area is on a child, apart from the sixteen bullet boxes on the root and not listed
    // in coll. It starts disabled, so in flight the 1.2 radius reaches nothing until the explosion
    // component enables it.
    auto* col = Child(root, "BlastArea", true)->AddComponent<engine::CircleCollider2D>();
    col->SetIsTrigger(true);
    col->SetRadius(1.2f);
    col->SetEnabled(false);
    ex->col = col;
    // The blast and its trails take ship 7's skin colours (base, violet, gold, frost).
    static const MGMaterialRef trail = std::make_shared<MGMaterial>();
    // The trail material is a single static object shared by all bullets built here, so a colour
    // written into it shows on every one of them.
    auto* look = root.AddComponent<MGBull7Sub>();
    look->trailMat = trail;
    look->ball = ex->psExplosion;
    // Both colour lists are indexed by skin and need the same length and order. The four entries
    // match the four skins BuildShip gives ship 7, so a fifth skin needs a colour in each list.
    look->mainColors = {{1.0f, 0.55f, 0.2f, 1.0f}, {0.7f, 0.3f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.3f, 1.0f},
                        {0.45f, 0.85f, 1.0f, 1.0f}};
    look->trailColors = {{1.0f, 0.4f, 0.1f, 0.8f}, {0.6f, 0.2f, 1.0f, 0.8f}, {1.0f, 0.75f, 0.2f, 0.8f},
                         {0.35f, 0.75f, 1.0f, 0.8f}};
    // Has to come last, after the material, the ball and both colour lists are in place. The skin
    // index is read at the moment this builder runs.
    look->SetSkin(ItemManager::indexSkinSpaceship7, true);
}

// Leaves the object bare. It serves as a stand-by for effect names that no other code has
// registered, so creating them still yields an object.
void BuildPlainEffect(engine::GameObject&) {}

// Ship 9's fire ball: the marker lets the bullet it rides on find it and give it back to the pool.
void BuildFireBall(engine::GameObject& root) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<FireBallParticle>();
}

// The burst where a ship-10 bullet ends: its own clip gives the effect back to the pool at its
// end.
void BuildShip10Burst(engine::GameObject& root) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->main.loop = false;
    // Equal to the clip length below. The event at 0.6 s is what ends the effect, so a longer
    // particle duration alone would be cut off there; the duration, clip length and event time
    // change together.
    fx->main.duration = 0.6f;
    root.AddComponent<MGImpactEffect>()->iType = ImpactType::BulletImpact;
    root.AddComponent<BombLaser>();
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Ship10Burst");
        engine::AnimationClip clip{"Burst", 0.6f, false, {}};
        clip.events = {{0.6f, "DisableOj", {}}};
        c->AddClip(clip);
        c->AddState("Burst");
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    root.AddComponent<engine::Animator>()->SetController(controller);
}

// The round's temperature display: a gauge low on the left with its degree label, faded out
// until the temperature leaves 50, and a tint over the whole screen that takes no touches.
void BuildTemperatureHud(engine::GameObject& root) {
    VASKPlugins::AddScreenCanvas(root, 5);
    auto* hud = root.AddComponent<MGCanvasHUD>();
    engine::Image* tint = VASKPlugins::AddImage(root, "ScreenColor", {1080, 1920});
    // The colour comes from the HUD component, which is why that component is added before the
    // images.
    tint->SetColor(hud->screenColorNormal);
    tint->SetRaycastTarget(false);
    hud->imgScreenColor = tint;
    // The fill, its end marker and the label hang under this one object, so the single alpha of
    // its canvas group fades them together. The screen tint is a child of the root and is not
    // affected by that fade.
    engine::GameObject* gauge = VASKPlugins::AddUiChild(root, "Temperature", {80, 320});
    auto* cg = gauge->AddComponent<engine::CanvasGroup>();
    cg->SetAlpha(0.0f);
    cg->SetBlocksRaycasts(false);
    hud->cgTemperature = cg;
    engine::Image* fill = VASKPlugins::AddImage(*gauge, "Fill", {40, 280});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Vertical);
    // A fill amount crops the picture only in Filled mode, and the vertical method makes it act
    // along the gauge's height. It starts half full, to go with the resting temperature of 50.
    fill->SetFillAmount(0.5f);
    fill->SetRaycastTarget(false);
    hud->imgTemperatureFill = fill;
    engine::Image* end = VASKPlugins::AddImage(*gauge, "FillEnd", {40, 20});
    end->SetRaycastTarget(false);
    hud->imgTemperatureFillEnd = end;
    hud->txtTemperature = VASKPlugins::AddText(*gauge, "Degrees", {120, 50});
}

// The look the ship's bullets carry while its elemental shield burns or chills them.
void BuildElementalBulletLook(engine::GameObject& root) {
    root.AddComponent<engine::ParticleSystem>();
    root.AddComponent<MGElementalBullet>();
}

void BuildDebuff(engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>()->main.playOnAwake = false; }

// Used for both screen effects, Blind and Frozen, so a change to the 9 s length applies to both.
// The clip plays once and carries no event, so nothing here removes the overlay at its end.
void BuildOverlay(engine::GameObject& root) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(engine::AnimationClip{"Effect", 9.0f, false, {}});
    controller->AddState("Effect");
    root.AddComponent<engine::Animator>()->SetController(controller);
}

}  // namespace

void RegisterPlayerTemplates() {
    engine::Physics2D::SetLayerName(player_templates::kBulletLayer, "PlayerBullet");
    // Without this the contact search would consider each pair of bullets: 100 bullets already
    // make 4950 pairs. The setting lives in the physics world and not in the templates, hence the
    // need to repeat it after a reset.
    engine::Physics2D::IgnoreLayerCollision(player_templates::kBulletLayer, player_templates::kBulletLayer);
    engine::Resources::RegisterTemplate(player_templates::kBullet, BuildBullet);
    engine::Physics2D::SetLayerName(player_templates::kPlayerLayer, "Player");
    engine::Resources::RegisterTemplate(player_templates::kShip, BuildShip);
    // Four names share one builder, so these bullets begin identical and differ only in what is
    // set on them after creation.
    for (const char* name : {"Rocket", "RocketMiniShip", "BullPlayerNew2", "BullPlayer_skill10"}) {
        engine::Resources::RegisterTemplate(name, BuildBulletVariant);
    }
    engine::Resources::RegisterTemplate("BullPlayer_Chain", BuildChainBullet);
    engine::Resources::RegisterTemplate("PSChainHit", BuildChainHit);
    engine::Resources::RegisterTemplate("BullPlayer_7Evolve", BuildEvolve7);
    // Replacing makes these builders win over a template already registered under the same name,
    // the reverse of the guarded names below.
    for (const char* name : {"fireball", "fireball2"}) engine::Resources::ReplaceTemplate(name, BuildFireBall);
    engine::Resources::ReplaceTemplate("EffHitBull10", BuildShip10Burst);
    engine::Resources::RegisterTemplate("MG/CanvasHUD", BuildTemperatureHud);
    for (const char* name : {"FxEvolveBullet1", "FxEvolveBullet2", "InjExpBullet"}) {
        // A template registered earlier under this name is kept and the bare one only fills a gap,
        // so the outcome depends on which registration runs first.
        if (!engine::Resources::HasTemplate(name)) engine::Resources::RegisterTemplate(name, BuildPlainEffect);
    }
    for (const char* name : {"BurnedBullet", "ChilledBullet"}) {
        if (!engine::Resources::HasTemplate(name)) engine::Resources::RegisterTemplate(name, BuildElementalBulletLook);
    }
    engine::Resources::RegisterTemplate("MG/MGBulletConfig", [](engine::GameObject& root) {
        auto* c = root.AddComponent<MGBulletConfig>();
        // Gives "Bullet0" to "Bullet109", with the number in the name equal to the index in
        // imageBull.
        for (int i = 0; i < 110; ++i) {
            c->imageBull.push_back(std::make_shared<engine::Sprite>(engine::Sprite{"Bullet" + std::to_string(i), {0.2f, 0.4f}, {0.5f, 0.5f}, 100.0f}));
        }
        c->typeScale.assign(10, std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
        // Must follow the assign, which would otherwise reset it. The first nine rows hold five
        // scales of 1.0, and the tenth grows from 0.7 to 1.1, so typeScale[9][0] is 0.7 and
        // typeScale[9][3] is 1.0.
        c->typeScale[9] = {0.7f, 0.8f, 0.9f, 1.0f, 1.1f};
        for (int i = 0; i < 8; ++i) {
            c->imageBullMini.push_back(std::make_shared<engine::Sprite>(engine::Sprite{"BulletMini" + std::to_string(i), {0.2f, 0.4f}, {0.5f, 0.5f}, 100.0f}));
        }
    });
    engine::Resources::RegisterTemplate("MG/Debuffs/Disoriented", BuildDebuff);
    engine::Resources::RegisterTemplate("MG/Debuffs/Jammed", BuildDebuff);
    engine::Resources::RegisterTemplate("MG/ScreenEffect/Blind", BuildOverlay);
    engine::Resources::RegisterTemplate("MG/ScreenEffect/Frozen", BuildOverlay);
}
