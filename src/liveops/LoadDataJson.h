#pragma once
// Loads the shipped JSON tables of the live-ops screens. Starts disabled in "LoadStart";
// enabling it starts the (for now empty) load and raises LoadDoneEvent on the next frame.
#include "engine/Component.h"
#include "framework/LoadDoneEvent.h"

class LoadDataJson : public engine::Component {
public:
    ::LoadDoneEvent LoadDoneEvent;

    void OnEnable() override;
    void Update() override;
    bool loaded() const { return loaded_; }

private:
    bool loading_ = false;
    bool loaded_ = false;
};
