/*
 * Serves bullet sprites and scales from one shared object. The look-ups all go through instance(),
 * so whichever comes first builds the object, and an index outside the tables gets a neutral
 * answer instead of an error.
 */
#include "player/MGBulletConfig.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

MGBulletConfig* MGBulletConfig::instance() {
    if (MGBulletConfig* c = _instance.get()) return c;
    engine::GameObject* go = nullptr;
    if (engine::Resources::HasTemplate("MG/MGBulletConfig")) {
        go = engine::Instantiate("MG/MGBulletConfig");
    } else {
        engine::Log::Warning("MGBulletConfig: no template \"MG/MGBulletConfig\", bullets have no images");
        go = engine::GameObject::Create();
    }
    MGBulletConfig* c = go->GetComponent<MGBulletConfig>();
    // A bare object, or a template without the component, gets an empty one; its look-ups then
    // return no sprite and scale 1.
    if (!c) c = go->AddComponent<MGBulletConfig>();
    go->SetName("MGBulletConfig");
    engine::DontDestroyOnLoad(go);
    _instance = c;
    return c;
}

namespace {
engine::SpriteRef Pick(const std::vector<engine::SpriteRef>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<size_t>(index)];
}
}  // namespace

engine::SpriteRef MGBulletConfig::Image(int index) { return Pick(instance()->imageBull, index); }
engine::SpriteRef MGBulletConfig::ImageMini(int index) { return Pick(instance()->imageBullMini, index); }

float MGBulletConfig::TypeScale(int ship, int step) {
    const auto& t = instance()->typeScale;
    if (ship < 0 || static_cast<size_t>(ship) >= t.size()) return 1.0f;
    // Rows may differ in length, so the step is checked against its own row: a row of 3 accepts
    // steps 0 to 2.
    const auto& row = t[static_cast<size_t>(ship)];
    if (step < 0 || static_cast<size_t>(step) >= row.size()) return 1.0f;
    return row[static_cast<size_t>(step)];
}
