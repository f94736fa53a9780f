#include "framework/dialogs/DialogConfirm.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundNames.h"
#include "framework/screenkit/ScreenKit.h"

void PlayClickSound() { SoundManager::Instance()->PlaySoundUI(sound_names::SOUND_CLICK); }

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

// The frame grows with the message once the text has been laid out. The growth is measured from
// the frame's first height, so a second message shown while the dialog is open does not add to
// the first one's growth.
engine::Routine DialogConfirm::FitHeight() {
    co_await engine::WaitForSecondsRealtime{0.01f};
    engine::Text* text = textContent.get();
    engine::RectTransform* frame = parent.get();
    if (!text || !frame) co_return;
    const float height = text->preferredHeight();
    engine::Log::Info("DialogConfirm text height " + std::to_string(height));
    const engine::Vector2 size = frame->sizeDelta();
    if (baseHeight_ < 0.0f) baseHeight_ = size.y;
    frame->SetSizeDelta({size.x, baseHeight_ + (height - 26.0f)});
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

namespace {

// The message in the middle of its frame, the title along the frame's top and the answers along
// its bottom, so that all three follow the frame as it grows with the message.
constexpr screenkit::Spot kLayout[] = {
    {"Frame/Title", 0, 140, 760, 70}, {"Frame/Content", 0, 20, 760, 60}, {"Frame/BtnNo", -200, -120, 300, 120},
    {"Frame/BtnOk", 0, -120, 300, 120}, {"Frame/BtnYes", 200, -120, 300, 120},
};

void PinTo(engine::GameObject& root, const char* path, float anchorY, float y) {
    engine::Transform* t = root.transform()->Find(path);
    if (!t) return;
    auto* rect = engine::RectTransform::Of(t->gameObject());
    const engine::Vector2 at = rect->anchoredPosition();
    rect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rect->SetAnchoredPosition({at.x, y});
}

}  // namespace

void DialogConfirm::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<DialogConfirm>([](engine::GameObject& root, DialogConfirm& d) {
        engine::Ref<DialogConfirm> self(&d);
        engine::GameObject* frame = VASKPlugins::AddUiChild(root, "Frame", {800, 400});
        screenkit::AddPanelLook(*frame);
        d.parent = engine::RectTransform::Of(frame);
        d.txtTit = VASKPlugins::AddText(*frame, "Title");
        d.textContent = VASKPlugins::AddText(*frame, "Content", {700, 60});
        screenkit::CentreText(d.txtTit.get());
        screenkit::CentreText(d.textContent.get());
        d.YesButton = VASKPlugins::AddButton(*frame, "BtnYes", [self] { if (self) self->OnClickYes(); });
        d.NoButton = VASKPlugins::AddButton(*frame, "BtnNo", [self] { if (self) self->OnClickNo(); });
        d.OkButton = VASKPlugins::AddButton(*frame, "BtnOk", [self] { if (self) self->OnClickOk(); });
        screenkit::LayOut(root, kLayout);
        PinTo(root, "Frame/Title", 1.0f, -60.0f);
        for (const char* b : {"Frame/BtnNo", "Frame/BtnOk", "Frame/BtnYes"}) PinTo(root, b, 0.0f, 80.0f);
        // The message box spans the frame between the title and the answers.
        auto* content = engine::RectTransform::Of(d.textContent->gameObject());
        content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        content->SetOffsetMin({30.0f, 150.0f});
        content->SetOffsetMax({-30.0f, -100.0f});
        screenkit::AddLabel("btn_yes", root, "Frame/BtnYes");
        screenkit::AddLabel("btn_no", root, "Frame/BtnNo");
        screenkit::AddLabel("btn_ok", root, "Frame/BtnOk");
    });
}
