/*
 * Builds the three pickup objects in code and registers their build functions as resource
 * templates. Each builder adds the shared body first, then its controller, then fills the
 * controller's picture references and lists. RegisterPickupTemplates has to run before the pickups
 * are first spawned from these paths, and a path that already has a template is left alone.
 */
#include "round/pickups/PickupTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "round/pickups/ItemEvolveController.h"
#include "round/pickups/ItemLuckyController.h"
#include "round/pickups/ItemQuestController.h"

namespace {

// Names are the base plus an index from 0, so Pictures("Lucky", 11) yields Lucky0 to Lucky10. The
// index is also the place in the list, which the controllers use as reward kind, ship type or week
// - 1; the numbering of the pictures must follow those orders.
std::vector<engine::SpriteRef> Pictures(const std::string& base, int count) {
    std::vector<engine::SpriteRef> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(std::make_shared<const engine::Sprite>(
            engine::Sprite{base + std::to_string(i), {0.6f, 0.6f}, {0.5f, 0.5f}, 100.0f}));
    }
    return out;
}

// The falling body comes first so that it exists when the pickup wakes and pops.
void BuildBody(engine::GameObject& root) {
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(1.0f);
    rb->SetFreezeRotation(true);
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    // As a trigger the circle reports contact with the ship without pushing it, and it is this
    // contact that starts the pull.
    c->SetIsTrigger(true);
    c->SetRadius(0.4f);
}

void BuildLucky(engine::GameObject& root) {
    BuildBody(root);
    // The picture sits on a child object because the lucky pickup scales it by kind; scaling the
    // root would change the size of the trigger circle as well.
    auto* picture = engine::GameObject::Create("Picture", root.transform());
    auto* lucky = root.AddComponent<ItemLuckyController>();
    lucky->sprBonus = picture->AddComponent<engine::SpriteRenderer>();
    lucky->sprTrans = picture->transform();
    lucky->listSprLucky = Pictures("Lucky", ItemLuckyController::kKinds);
    lucky->scaleItem.assign(ItemLuckyController::kKinds, 1.0f);
}

void BuildQuest(engine::GameObject& root) {
    BuildBody(root);
    auto* quest = root.AddComponent<ItemQuestController>();
    quest->sprQuest = root.AddComponent<engine::SpriteRenderer>();
    quest->listSprQuest = pickup_templates::QuestWeekPictures();
    quest->sprHalloween = pickup_templates::QuestEventPicture();
}

void BuildEvolve(engine::GameObject& root) {
    BuildBody(root);
    auto* evolve = root.AddComponent<ItemEvolveController>();
    evolve->sprItem = root.AddComponent<engine::SpriteRenderer>();
    // Ten pictures for ship types 0..9, matching the ten ships that can be credited with a stone.
    evolve->listSprEvolve = Pictures("EvolveStone", 10);
}

void RegisterIfMissing(const char* path, void (*build)(engine::GameObject&)) {
    if (!engine::Resources::HasTemplate(path)) engine::Resources::RegisterTemplate(path, build);
}

}  // namespace

std::vector<engine::SpriteRef> pickup_templates::QuestWeekPictures() { return Pictures("QuestWeek", 10); }
// The event has a single picture, named QuestEvent0 by the same numbering.
engine::SpriteRef pickup_templates::QuestEventPicture() { return Pictures("QuestEvent", 1).front(); }

void RegisterPickupTemplates() {
    RegisterIfMissing(pickup_templates::kLucky, BuildLucky);
    RegisterIfMissing(pickup_templates::kQuest, BuildQuest);
    RegisterIfMissing(pickup_templates::kEvolve, BuildEvolve);
}
