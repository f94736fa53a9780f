/*
 * Builds the objects behind the traps in two ways. RegisterTrapTemplates() registers builder
 * functions under the names the launchers spawn by, and BuildTrapHost() assembles the scene side:
 * the manager, the launchers, their warning markers and the hazards that are switched on in place.
 * Both use the same small helpers for tags, layer, body and trigger colliders. The scene parts
 * that wait for a launcher are created inactive, and the marker counts have to cover the largest
 * wave a launcher can draw.
 */
#include "enemies/traps/TrapTemplates.h"

#include <string>

#include "enemies/TrapManager.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/traps/TrapLaunchers.h"
#include "enemies/traps/TrapObjects.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SceneComponents.h"
#include "framework/utils/PoolUtils.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// A falling gift's own motion: straight down, back to the pool below the field.
class TrapFall : public engine::Component {
public:
    // In units per second: a gift spawned at 8.5 passes its marker height of 5.5 after 1 s and
    // leaves the field at -8 after about 5.5 s.
    float speed = 3.0f;
    void Update() override {
        engine::Transform* t = transform();
        Vector3 p = t->position();
        // Scaled by the frame time, so the fall speed does not depend on the frame rate.
        p.y -= speed * engine::Time::deltaTime();
        t->SetPosition(p);
        // The gift has no timer, so passing this height is what ends its life.
        if (p.y < -8.0f) PoolUtils::Despawn(t, false);
    }
};

// A harmful part: tagged, on the enemies' layer, with a trigger the ship's contact test meets.
void Harmful(GameObject& g, const char* tag) {
    // The tag decides how a contact counts: "Ebull" for most parts here, "poison" for the cloud
    // and the sticky bomb.
    g.SetTag(tag);
    g.SetLayer(kEnemyLayer);
    // A kinematic body takes part in contacts but is not moved by gravity or collisions, which
    // leaves the motion to the tweens and scripts.
    g.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

// Returns the collider so that a builder can adjust it or hand it on.
engine::CircleCollider2D* Circle(GameObject& g, float r) {
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(r);
    return c;
}

// BuildTotem() needs the returned box, because the totem switches it off while it rises.
engine::BoxCollider2D* Box(GameObject& g, engine::Vector2 size) {
    auto* c = g.AddComponent<engine::BoxCollider2D>();
    c->SetIsTrigger(true);
    c->SetSize(size);
    return c;
}

void BuildExplose(GameObject& root) {
    Harmful(root, "Ebull");
    root.AddComponent<engine::SpriteRenderer>();
    Circle(root, 0.9f);
    // The explosion has no script of its own in this builder; its time is given to EffectRelease,
    // a tenth of the sticky bomb's.
    root.AddComponent<EffectRelease>()->time = 0.6f;
}

void BuildBlackHole(GameObject& root) {
    Harmful(root, "Ebull");
    Circle(root, 0.6f);
    // The look sits on a child so that mirroring it leaves the root and its collider alone.
    GameObject* look = GameObject::Create("Trap", root.transform());
    look->AddComponent<engine::SpriteRenderer>();
    auto* hole = root.AddComponent<BlackHole>();
    hole->trap = look->transform();
}

void BuildTotem(GameObject& root) {
    Harmful(root, "Ebull");
    root.AddComponent<engine::SpriteRenderer>();
    // A separate child lets the wing spin while the body and its box stay upright.
    GameObject* wing = GameObject::Create("Wing", root.transform());
    wing->AddComponent<engine::SpriteRenderer>();
    auto* totem = root.AddComponent<TrapTotemItem>();
    totem->boxCollider = Box(root, {0.8f, 1.4f});
    totem->wing = wing->transform();
}

void BuildStickyBomb(GameObject& root) {
    Harmful(root, "poison");
    root.AddComponent<engine::SpriteRenderer>();
    Circle(root, 0.7f);
    root.AddComponent<EffectRelease>()->time = 6.0f;
}

// The root and posts carry no collider. The harm sits on the thunder line alone, so it comes and
// goes with the line in the wall's phases.
void BuildWall(GameObject& root) {
    auto* wall = root.AddComponent<TrapWallItem>();
    for (int i = 0; i < 2; ++i) {
        GameObject* post = GameObject::Create(i == 0 ? "PosDie1" : "PosDie2", root.transform());
        // The posts stand 6.8 units apart, the width of the thunder's box below; change one and
        // the other has to follow.
        post->transform()->SetLocalPosition({i == 0 ? -3.4f : 3.4f, 0.0f, 0.0f});
        post->AddComponent<engine::SpriteRenderer>();
        (i == 0 ? wall->posDie1 : wall->posDie2) = post->transform();
    }
    GameObject* line = GameObject::Create("Thunder", root.transform());
    Harmful(*line, "Ebull");
    Box(*line, {6.8f, 0.35f});
    wall->lrThunder = line->AddComponent<engine::LineRenderer>();
    // Starts off; the wall's Life() switches it on at the beginning of a phase.
    line->SetActive(false);
    wall->thunderLine = line;
}

void BuildGift(GameObject& root) {
    // Tagged like the explosions, so touching the falling gift counts as a harmful contact.
    Harmful(root, "Ebull");
    root.AddComponent<engine::SpriteRenderer>();
    Circle(root, 0.45f);
    root.AddComponent<TrapFall>();
}

// The position is set after parenting and in world space, so a marker lands on the given spot
// wherever its parent stands. It stays hidden until a launcher or laser pair shows it.
GameObject* Marker(GameObject& parent, const std::string& name, const Vector3& at) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetPosition(at);
    g->AddComponent<engine::SpriteRenderer>();
    g->SetActive(false);
    return g;
}

// Spreads the markers evenly from x = -3 to 3: six of them stand at -3, -1.8, -0.6, 0.6, 1.8 and
// 3. A single one goes to the middle, which also avoids dividing by n - 1 = 0. The spacing matters
// for the rockets, which fall in their marker's column; the other launchers move a marker before
// showing it.
std::vector<engine::Ref<GameObject>> Markers(GameObject& parent, const std::string& name, int n, float y) {
    std::vector<engine::Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) {
        const float x = n > 1 ? -3.0f + 6.0f * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        out.emplace_back(Marker(parent, name + std::to_string(i), {x, y, 0.0f}));
    }
    return out;
}

void BuildLaserPair(GameObject& host, TrapLaserArena& arena, int type) {
    GameObject* pair = GameObject::Create("Laser" + std::to_string(type), host.transform());
    auto* item = pair->AddComponent<TrapLaserItem>();
    item->typeLaser = type;
    // Both start off the bottom of the field; each run moves them onto their targets.
    const Vector3 start{0.0f, -7.5f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        // The marker starts where its beam does, so both follow the same path to the target.
        GameObject* noti = Marker(*pair, "Noti" + std::to_string(i + 1), start);
        GameObject* beam = GameObject::Create("Beam" + std::to_string(i + 1), pair->transform());
        beam->transform()->SetPosition(start);
        Harmful(*beam, "Ebull");
        // A vertical pair's beams lie across the field, a horizontal pair's run up it.
        Box(*beam, type == 4 ? engine::Vector2{7.2f, 0.3f} : engine::Vector2{0.3f, 12.8f});
        // Off until the warning is over, so the beam cannot be touched while the markers are
        // showing.
        beam->SetActive(false);
        (i == 0 ? item->noti1 : item->noti2) = noti->transform();
        (i == 0 ? item->laser1 : item->laser2) = beam->transform();
    }
    // The pair's run starts when it is enabled, so it stays off until the laser launcher picks it.
    pair->SetActive(false);
    arena.laser.emplace_back(pair);
}

void BuildGhosts(GameObject& host, TrapGhostFly& fly) {
    fly.noti = Marker(host, "GhostNoti", {0.0f, 0.5f, 0.0f});
    GameObject* portal = GameObject::Create("GhostPortal", host.transform());
    portal->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    // Zero scale lets the first opening grow from nothing, as later ones do after the portal has
    // shrunk.
    portal->transform()->SetLocalScale(Vector3::zero());
    portal->AddComponent<engine::SpriteRenderer>();
    portal->SetActive(false);
    fly.blackHole = portal;
    // Three ghosts match the launcher, which releases three and closes the portal at the third to
    // finish. Their headings are 0, 120 and 240 degrees.
    for (int i = 0; i < 3; ++i) {
        GameObject* ghost = GameObject::Create("Ghost" + std::to_string(i), host.transform());
        ghost->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        // Each ghost leaves the portal on its own heading.
        ghost->transform()->SetLocalEulerAngles({0.0f, 0.0f, 120.0f * static_cast<float>(i)});
        // The ghost object is only the turning pivot at the portal; the body is what moves
        // outward, is drawn and does harm.
        GameObject* body = GameObject::Create("Body", ghost->transform());
        // The body grows when the ghost is enabled and shrinks back to zero at the end, so a
        // reused ghost starts as it was built.
        body->transform()->SetLocalScale(Vector3::zero());
        body->AddComponent<engine::SpriteRenderer>();
        Harmful(*body, "Ebull");
        Circle(*body, 0.4f);
        auto* item = ghost->AddComponent<TrapGhostItem>();
        item->parent = ghost->transform();
        item->child = body->transform();
        ghost->SetActive(false);
        fly.listGhost.emplace_back(ghost);
    }
}

}  // namespace

namespace traps {

// Adds the manager and launchers to one host object and returns the manager, which stays a
// component of that host. The totems, walls and black holes need no scene parts, as they come
// without a warning and are spawned by name.
TrapManager* BuildTrapHost(GameObject& host) {
    auto* m = host.AddComponent<TrapManager>();

    auto* rocket = host.AddComponent<TrapRocket>();
    // The number of markers also sets the size of the wave: six allow 3 to 6 rockets.
    rocket->noti = Markers(host, "RocketNoti", 6, 5.5f);
    auto* explose = host.AddComponent<TrapExploseArena>();
    // Five, two and three markers for the explosions, webs and gifts equal the largest counts
    // their launchers draw.
    explose->noti = Markers(host, "ExploseNoti", 5, -2.5f);
    auto* poison = host.AddComponent<TrapPoisonArena>();
    // A fixed start point separate from the cloud, so a new run can lift the sunken cloud back to
    // the top.
    GameObject* start = GameObject::Create("PoisonStart", host.transform());
    start->transform()->SetPosition({0.0f, 8.0f, 0.0f});
    poison->posStart = start->transform();
    GameObject* cloud = GameObject::Create("PoisonCloud", host.transform());
    cloud->transform()->SetPosition({0.0f, 8.0f, 0.0f});
    cloud->AddComponent<engine::SpriteRenderer>();
    Harmful(*cloud, "poison");
    Circle(*cloud, 1.2f);
    cloud->SetActive(false);
    poison->poisonFx = cloud;
    auto* laser = host.AddComponent<TrapLaserArena>();
    // The type chooses the pair's target layout and beam shape; types 1 to 4 land at indices 0 to
    // 3 of the launcher's list.
    for (int type = 1; type <= 4; ++type) BuildLaserPair(host, *laser, type);
    auto* web = host.AddComponent<TrapWebSpider>();
    web->noti = Markers(host, "WebNoti", 2, -2.5f);
    auto* ghost = host.AddComponent<TrapGhostFly>();
    BuildGhosts(host, *ghost);
    auto* gift = host.AddComponent<TrapGift>();
    gift->noti = Markers(host, "GiftNoti", 3, 5.5f);
    auto* totem = host.AddComponent<TrapTotemArena>();
    auto* wall = host.AddComponent<TrapWallArena>();
    auto* hole = host.AddComponent<TrapBlackHole>();

    // The manager reaches the launchers through these references. A finishing ghost also finds its
    // launcher through trapGhost, so without that link the portal would stay open.
    m->trapRocket = rocket;
    m->trapExplose = explose;
    m->trapPoison = poison;
    m->trapLaser = laser;
    m->trapWeb = web;
    m->trapGhost = ghost;
    m->trapGift = gift;
    m->trapTotem = totem;
    m->trapWall = wall;
    m->trapBlackHole = hole;
    return m;
}

}  // namespace traps

void RegisterTrapTemplates() {
    struct Entry {
        const char* path;
        void (*build)(GameObject&);
    };
    // The names must match the strings the launchers pass to SpawnHazard(). A new hazard needs its
    // builder here and the same name at the spawn call.
    static constexpr Entry kTemplates[] = {
        {"FxTrapExplose", BuildExplose}, {"BlackHole", BuildBlackHole},     {"TrapTotem", BuildTotem},
        {"Bull_StickyBomb", BuildStickyBomb}, {"TrapWallThunder", BuildWall}, {"Drone1_Gift", BuildGift},
    };
    for (const Entry& e : kTemplates) {
        // A name already registered keeps its template, so a repeated call changes nothing.
        if (!engine::Resources::HasTemplate(e.path)) engine::Resources::RegisterTemplate(e.path, e.build);
    }
}
