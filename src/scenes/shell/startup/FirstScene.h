#pragma once
// The first scene's only logic: a progress bar while "LoadStart" loads in the background. The
// bar's progress is handed on through the stored float "targetLoad".
#include <memory>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"

class FirstScene : public engine::Component {
public:
    // The bar; taken from the object or its children when the scene does not set it, and added
    // to the object when it has none.
    engine::Ref<engine::Image> imageFill;
    float dumpProgress = 0.0f;
    std::shared_ptr<engine::SceneLoadOperation> checkLoad;
    float targetLoad = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void LoadNextScene();
};
