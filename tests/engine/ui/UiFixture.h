#pragma once
// A screen-space canvas on a 1080 x 1920 screen to build interface under.
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "support/EngineTest.h"

namespace uitest {

class UiTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Canvas::SetScreenSize({1080.0f, 1920.0f});
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(canvas);
    }

    // A child element of the given size, centred on its parent.
    engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vector2 size = {100, 100}) {
        auto* g = engine::GameObject::Create(name, parent->transform());
        engine::RectTransform::Of(g)->SetSizeDelta(size);
        return g;
    }

    template <class T>
    T* Control(const std::string& name, engine::GameObject* parent) {
        auto* g = Element(name, parent);
        g->AddComponent<engine::Image>();
        auto* control = g->AddComponent<T>();
        return control;
    }

    engine::GameObject* canvas = nullptr;
};

}  // namespace uitest
