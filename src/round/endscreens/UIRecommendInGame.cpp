/*
 * Builds and drives a small hint with a ship icon and a button that loads the upgrade scene. Build
 * leaves the panel hidden, ShowRecommend picks the icon and reveals it, and Hide puts it away
 * again while the host object stays active.
 */
#include "round/endscreens/UIRecommendInGame.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

UIRecommendInGame* UIRecommendInGame::Build(engine::GameObject& host) {
    const bool wasActive = host.activeSelf();
    // The host is switched off while its parts are added and gets its earlier state back at the
    // end, so a hidden host stays hidden.
    host.SetActive(false);
    auto* hint = host.AddComponent<UIRecommendInGame>();
    engine::GameObject* panel = VASKPlugins::AddUiChild(host, "PanelRecommend", {420, 300});
    screenkit::Place(panel, {0.0f, -380.0f}, {420.0f, 300.0f});
    panel->SetActive(false);
    hint->panelRecommend = panel;
    engine::GameObject* icon = VASKPlugins::AddUiChild(*panel, "IconRecommend", {160, 160});
    screenkit::Place(icon, {-110.0f, 0.0f}, {160.0f, 160.0f});
    hint->iconRecommend = icon->AddComponent<engine::Image>();
    engine::Ref<UIRecommendInGame> self(hint);
    engine::Button* button = VASKPlugins::AddButton(*panel, "BtnRecommend", [self] {
        if (self) self->ClickRecommend();
    });
    screenkit::Place(button->gameObject(), {100.0f, 0.0f}, {200.0f, 140.0f});
    screenkit::AddLabel("title_upgrade", *panel, "BtnRecommend");
    hint->btnRecommend = button;
    // Entry 0 holds "IconShip1" and entry 9 "IconShip10".
    for (size_t i = 0; i < hint->listIcon.size(); ++i) hint->listIcon[i] = "IconShip" + std::to_string(i + 1);
    host.SetActive(wasActive);
    return hint;
}

void UIRecommendInGame::ShowRecommend(int indexShip) {
    // Checked before anything changes: a bad number is logged and leaves the panel as it was.
    if (indexShip < 1 || indexShip > static_cast<int>(listIcon.size())) {
        engine::Log::Warning("UIRecommendInGame: no ship " + std::to_string(indexShip));
        return;
    }
    // The host may still be inactive from Build, and the panel can't show under an inactive
    // parent.
    gameObject()->SetActive(true);
    if (engine::Image* icon = iconRecommend.get()) {
        // Ship 4 takes entry 3. The native size is applied after the sprite because it comes from
        // that sprite, replacing the 160 by 160 set in Build.
        icon->SetSprite(listIcon[static_cast<size_t>(indexShip - 1)]);
        icon->SetNativeSize();
    }
    if (engine::GameObject* panel = panelRecommend.get()) panel->SetActive(true);
}

void UIRecommendInGame::Hide() {
    if (engine::GameObject* panel = panelRecommend.get()) panel->SetActive(false);
}

void UIRecommendInGame::ClickRecommend() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
}
