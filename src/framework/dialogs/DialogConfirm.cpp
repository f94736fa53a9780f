#include "framework/dialogs/DialogConfirm.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"

void PlayClickSound() { SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK); }

void DialogConfirm::Show(const std::string& content, std::function<void()> OnYesAction,
                         std::function<void()> OnNoAction, const std::string& tit) {
    if (engine::Text* t = textContent.get()) t->SetText(content);
    if (engine::Text* t = txtTit.get()) t->SetText(tit);
    StartCoroutine(FitHeight());
    const bool yesNo = static_cast<bool>(OnYesAction);
    if (engine::Button* b = YesButton.get()) b->gameObject()->SetActive(yesNo);
    if (engine::Button* b = NoButton.get()) b->gameObject()->SetActive(yesNo);
    if (engine::Button* b = OkButton.get()) b->gameObject()->SetActive(!yesNo);
    YesAction = std::move(OnYesAction);
    NoAction = std::move(OnNoAction);
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogConfirm::ShowInapp(const std::string& content, std::function<void()> OnYesAction) {
    if (engine::Text* t = textContent.get()) t->SetText(content);
    if (engine::Button* b = YesButton.get()) b->gameObject()->SetActive(false);
    if (engine::Button* b = NoButton.get()) b->gameObject()->SetActive(false);
    if (engine::Button* b = OkButton.get()) b->gameObject()->SetActive(true);
    YesAction = std::move(OnYesAction);
    NoAction = nullptr;
    BasePopup::Show(nullptr, true, nullptr);
}

// The frame grows with the message once the text has been laid out.
engine::Routine DialogConfirm::FitHeight() {
    co_await engine::WaitForSecondsRealtime{0.01f};
    engine::Text* text = textContent.get();
    engine::RectTransform* frame = parent.get();
    if (!text || !frame) co_return;
    const float height = text->preferredHeight();
    engine::Log::Info("DialogConfirm text height " + std::to_string(height));
    const engine::Vector2 size = frame->sizeDelta();
    frame->SetSizeDelta({size.x, size.y + (height - 26.0f)});
}

// The buttons close through the base hide, so only the back key and replacement count as No.
void DialogConfirm::HideThen(std::function<void()> then) {
    if (!isShowed) return;  // already closing: the first choice stands
    hideCompletedCallback = std::move(then);
    BasePopup::Hide();
}

void DialogConfirm::OnClickYes() {
    PlayClickSound();
    HideThen([yes = YesAction] {
        if (yes) yes();
    });
}

void DialogConfirm::OnClickNo() {
    PlayClickSound();
    HideThen([no = NoAction] {
        if (no) no();
    });
}

void DialogConfirm::OnClickOk() {
    PlayClickSound();
    HideThen([yes = YesAction, no = NoAction] {
        if (yes) yes();
        if (no) no();
    });
}

void DialogConfirm::Hide() {
    if (!isShowed) return;
    if (auto no = NoAction) no();
    BasePopup::Hide();
}

void DialogConfirm::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<DialogConfirm>([](engine::GameObject& root, DialogConfirm& d) {
        engine::Ref<DialogConfirm> self(&d);
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 400});
        d.parent = engine::RectTransform::Of(frame);
        d.txtTit = VASKPlugins::AddText(*frame, "Title");
        d.textContent = VASKPlugins::AddText(*frame, "Content", {700, 60});
        d.YesButton = VASKPlugins::AddButton(*frame, "BtnYes", [self] { if (self) self->OnClickYes(); });
        d.NoButton = VASKPlugins::AddButton(*frame, "BtnNo", [self] { if (self) self->OnClickNo(); });
        d.OkButton = VASKPlugins::AddButton(*frame, "BtnOk", [self] { if (self) self->OnClickOk(); });
        static constexpr VASKPlugins::Spot kLayout[] = {
            {"Frame/Title", 0, 140, 760, 70}, {"Frame/Content", 0, 50, 760, 60}, {"Frame/BtnNo", -260, -120, 240, 120},
            {"Frame/BtnOk", 0, -120, 240, 120}, {"Frame/BtnYes", 260, -120, 240, 120},
        };
        VASKPlugins::LayOut(root, kLayout);
    });
}
