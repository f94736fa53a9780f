#pragma once
// The round's gold total counting up to its doubled value in 1.5 s, after the doubling video or
// automatically for owners of the permanent double-gold purchase.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"

class GoldDoubleView : public Singleton<GoldDoubleView> {
public:
    static constexpr float kCountSeconds = 1.5f;

    float gold = 0.0f;
    int goldTmp = 0;
    float sec = 0.0f;
    bool run = false;
    engine::Ref<engine::GameObject> effX2Gold;
    engine::Ref<engine::Text> txtGold;
    bool isEndless = false;

    void OnEnable() override;
    void Update() override;
    void RunDouble();
    void AutoRunDouble();
    void X2Gold();
};
