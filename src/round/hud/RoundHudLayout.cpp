#include "round/hud/RoundHudLayout.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupTemplates.h"
#include "round/hud/UIQuestProgress.h"
#include "profile/GoldInapp.h"
#include "round/RoundScreens.h"
#include "round/hud/InRoundTopBar.h"
#include "round/pickups/PickupTemplates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/screenkit/ScreenKit.h"

namespace game_round {

namespace {
constexpr engine::Color kBarBacking{0.02f, 0.03f, 0.08f, 1.0f};
}  // namespace

void BuildRoundHud(UIGameplay& ui) {
    auto* canvasObj = engine::GameObject::Create("HUD", ui.transform());
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(10);
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* rect = engine::RectTransform::Of(canvasObj);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});

    engine::Button* pause = VASKPlugins::AddButton(*canvasObj, "BtnPause", nullptr);
    auto* pauseRect = engine::RectTransform::Of(pause->gameObject());
    // Top right, under the balances.
    pauseRect->SetAnchors({1, 1}, {1, 1});
    pauseRect->SetPivot({1, 1});
    pauseRect->SetSizeDelta({120, 120});
    pauseRect->SetAnchoredPosition({-20, -150});
    ui.btnPause = pause;

    engine::GameObject* bot = VASKPlugins::AddUiChild(*canvasObj, "BotContent", {1080, 200});
    engine::RectTransform::Of(bot)->SetAnchors({0.5f, 0}, {0.5f, 0});
    engine::RectTransform::Of(bot)->SetPivot({0.5f, 0});
    ui.BotContent = bot;

    // The weekly quest's progress, shown by the HUD when a quest is running.
    engine::GameObject* quest = VASKPlugins::AddUiChild(*canvasObj, "Quest", {300, 80});
    engine::RectTransform::Of(quest)->SetAnchors({0, 1}, {0, 1});
    engine::RectTransform::Of(quest)->SetPivot({0, 1});
    engine::RectTransform::Of(quest)->SetAnchoredPosition({20, -150});
    auto* progress = quest->AddComponent<UIQuestProgress>();
    progress->imgQuest = VASKPlugins::AddImage(*quest, "ImgQuest", {80, 80});
    progress->listSprQuest = pickup_templates::QuestWeekPictures();
    progress->sprHalloween = pickup_templates::QuestEventPicture();
    progress->text = VASKPlugins::AddText(*quest, "TxtProgress");
    quest->SetActive(false);
    ui.uiQuest = quest;

    // The balances across the top; they slide down while the round is out of play.
    if (engine::GameObject* barObj = engine::Instantiate(GoldInapp::kTopBarTemplate, canvasObj->transform())) {
        screenkit::Place(barObj, {0, 880}, {1080, 120});
        GoldInapp* bar = barObj->GetComponent<GoldInapp>();
        bar->inGame = true;
        // The bar carries its own dark strip behind the balances: the round's enemies fly and
        // rest under the top of the screen, and once the bar slides down over them (a result,
        // a pause) they would otherwise show between its icons.
        engine::Image* backing = VASKPlugins::AddImage(*barObj, "Backing", {1080, 120});
        backing->SetColor(kBarBacking);
        backing->SetRaycastTarget(false);
        backing->transform()->SetAsFirstSibling();
        auto* animator = barObj->AddComponent<engine::Animator>();
        animator->SetController(GoldInapp::SlideController());
        animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
        bar->anim = animator;
        canvasObj->AddComponent<InRoundTopBar>()->bar = bar;
    }
}

}  // namespace game_round
