#include "chat/EmotionManager.h"

#include "chat/ChatPanelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupTemplates.h"

void Emotion::Awake() {
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    if (auto* image = gameObject()->GetComponent<engine::Image>()) sprite = image->sprite();
}

void EmotionManager::Awake() {
    mRectTransform = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (auto* rt = mRectTransform.get()) anchoredPosition = rt->anchoredPosition();
}

void EmotionManager::Start() {
    engine::Ref<EmotionManager> self(this);
    for (auto& ref : emontionList) {
        Emotion* emotion = ref.get();
        if (!emotion) continue;
        engine::Ref<Emotion> e(emotion);
        if (auto* b = emotion->button.get()) b->onClick.AddListener([self, e] { if (self && e) self->OnEmotionClick(*e); });
        emotionCodes[emotion->code] = emotion->sprite;
    }
    if (panel) panel->SetActive(false);
    if (transparent) transparent->SetActive(false);
}

void EmotionManager::Show(std::function<void(const std::string&)> callback) {
    OnEmotionEnter = std::move(callback);
    if (panel) panel->SetActive(true);
    if (transparent) transparent->SetActive(true);
}

void EmotionManager::OnEmotionClick(const Emotion& emotion) {
    if (OnEmotionEnter && !emotion.code.empty()) OnEmotionEnter(emotion.code);
    OnCloseClick();
}

void EmotionManager::OnCloseClick() {
    if (panel) panel->SetActive(false);
    if (transparent) transparent->SetActive(false);
}

engine::SpriteRef EmotionManager::GetEmotionSprite(const std::string& code) const {
    if (code.empty() || code.size() > kMaxCodeLength) return nullptr;
    auto it = emotionCodes.find(code);
    return it == emotionCodes.end() ? nullptr : it->second;
}

void EmotionManager::ChangePosition(float posY) {
    if (auto* rt = mRectTransform.get()) rt->SetAnchoredPosition({anchoredPosition.x, posY});
}

const std::vector<std::string>& EmotionManager::Codes() {
    static const std::vector<std::string> kCodes = {":)", ":(", ":D", ";)", ":P", "<3", ":O", "xD"};
    return kCodes;
}

void EmotionManager::Install() {
    for (const auto& code : Codes()) engine::Sprites::Register(SpritePath(code), engine::Sprite{"emotion " + code});
    UIChatChannel::emotionSprite = [](const std::string& code) -> engine::SpriteRef {
        EmotionManager* m = EmotionManager::Existing();
        return m ? m->GetEmotionSprite(code) : nullptr;
    };
    UIChatChannel::emotionPicker = [](std::function<void(const std::string&)> callback) {
        if (EmotionManager* m = EmotionManager::Existing()) m->Show(std::move(callback));
    };
    ChatPanelScaleManager::changeEmotionPosition = [](float y) {
        if (EmotionManager* m = EmotionManager::Existing()) m->ChangePosition(y);
    };
}

EmotionManager* EmotionManager::Build(engine::GameObject& host, engine::GameObject& parent) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddUiChild;
    auto* manager = host.AddComponent<EmotionManager>();
    engine::Ref<EmotionManager> self(manager);
    manager->transparent = AddUiChild(parent, "EmotionBackdrop", {1080, 1920});
    AddButton(*manager->transparent, "BtnCloseEmotion", [self] { if (self) self->OnCloseClick(); });
    manager->panel = AddUiChild(parent, "EmotionPicker", {900, 300});
    AddButton(*manager->panel, "BtnClose", [self] { if (self) self->OnCloseClick(); });
    int i = 0;
    for (const auto& code : Codes()) {
        auto* b = AddButton(*manager->panel, "Emotion" + std::to_string(i++), nullptr);
        auto* image = b->gameObject()->GetComponent<engine::Image>();
        if (!image) image = b->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprites::TryLoad(SpritePath(code)));
        auto* emotion = b->gameObject()->AddComponent<Emotion>();
        emotion->code = code;
        emotion->button = b;
        emotion->sprite = image->sprite();
        manager->emontionList.emplace_back(emotion);
    }
    manager->mRectTransform = manager->panel->GetComponent<engine::RectTransform>();
    if (auto* rt = manager->mRectTransform.get()) manager->anchoredPosition = rt->anchoredPosition();
    return manager;
}
