/*
 * Builds the emotion picker and resolves codes to pictures. Install registers the pictures and
 * sets the static hooks that the channel views and the panel layout call; it belongs before Build,
 * which loads those pictures into the buttons. Start then attaches the clicks and fills
 * emotionCodes, the table behind GetEmotionSprite. In use, Show stores a callback and opens the
 * picker, and a tap hands the code to that callback and closes it.
 */
#include "chat/EmotionManager.h"

#include "chat/ChatPanelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"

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
        // Both ends are held as Refs, so a click does nothing once the manager or the emotion is
        // destroyed.
        if (auto* b = emotion->button.get()) b->onClick.AddListener([self, e] { if (self && e) self->OnEmotionClick(*e); });
        // The code is the key, so of two emotions with the same code the later one's picture is
        // kept.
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
    // An emotion without a code sends nothing, but the tap still closes the picker.
    if (OnEmotionEnter && !emotion.code.empty()) OnEmotionEnter(emotion.code);
    OnCloseClick();
}

void EmotionManager::OnCloseClick() {
    if (panel) panel->SetActive(false);
    if (transparent) transparent->SetActive(false);
}

engine::SpriteRef EmotionManager::GetEmotionSprite(const std::string& code) const {
    // Turns away longer texts before the table is searched. The size is in bytes, so a code of
    // non-ASCII characters reaches the limit of 4 sooner.
    if (code.empty() || code.size() > kMaxCodeLength) return nullptr;
    auto it = emotionCodes.find(code);
    return it == emotionCodes.end() ? nullptr : it->second;
}

void EmotionManager::ChangePosition(float posY) {
    if (auto* rt = mRectTransform.get()) rt->SetAnchoredPosition({anchoredPosition.x, posY});
}

const std::vector<std::string>& EmotionManager::Codes() {
    // The order here sets each button's name and place in the grid. A code longer than
    // kMaxCodeLength could be sent but would not be shown as a picture.
    static const std::vector<std::string> kCodes = {":)", ":(", ":D", ";)", ":P", "<3", ":O", "xD"};
    return kCodes;
}

void EmotionManager::Install() {
    for (const auto& code : Codes()) engine::Sprites::Register(SpritePath(code), engine::Sprite{"emotion " + code});
    // The hooks look up the manager when they are called, not now, so they can be installed before
    // a picker is built. Without one, a code has no picture and requests to open or move the
    // picker do nothing.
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
    // A touch anywhere off the picker closes it; the picker sits over the panel's input row, on
    // a card of its own, with its close at the corner and the emotions in two lines of four,
    // each showing its picture and the code it sends.
    manager->transparent = AddUiChild(parent, "EmotionBackdrop", {1080, 1920});
    engine::Button* away = AddButton(*manager->transparent, "BtnCloseEmotion", [self] { if (self) self->OnCloseClick(); });
    away->gameObject()->GetComponent<engine::Image>()->SetColor({0, 0, 0, 0.35f});
    screenkit::Place(away->gameObject(), {0, 0}, {1080, 1920});
    constexpr engine::Vector2 kPicker{900, 400};
    // Added after the backdrop under the same parent, so it lies above it and touches on the
    // picker do not reach the closing button behind.
    manager->panel = AddUiChild(parent, "EmotionPicker", kPicker);
    screenkit::AddPanelLook(*manager->panel);
    screenkit::Place(manager->panel.get(), {0, -150}, kPicker);
    engine::Button* close = AddButton(*manager->panel, "BtnClose", [self] { if (self) self->OnCloseClick(); });
    screenkit::Place(close->gameObject(), {kPicker.x / 2 - 60, kPicker.y / 2 - 60}, {100, 100});
    constexpr int kColumns = 4;
    constexpr float kCell = 170.0f;
    int i = 0;
    for (const auto& code : Codes()) {
        // No click handler is given here because Start attaches one to every entry of
        // emontionList.
        auto* b = AddButton(*manager->panel, "Emotion" + std::to_string(i), nullptr);
        // Columns are 190 apart and centred, then moved 40 left: column 0 is at -1.5 * 190 - 40 =
        // -325, column 3 at 245. Taking positions as centres, the last button ends at 330, just
        // short of the close button, which starts at 340 and overlaps the top row in height.
        const float x = (static_cast<float>(i % kColumns) - 1.5f) * (kCell + 20.0f) - 40.0f;
        const float y = i < kColumns ? 45.0f : -125.0f;
        screenkit::Place(b->gameObject(), {x, y}, {kCell, 150});
        auto* image = b->gameObject()->GetComponent<engine::Image>();
        if (!image) image = b->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprites::TryLoad(SpritePath(code)));
        engine::Text* face = VASKPlugins::AddText(*b->gameObject(), "Code", {kCell, 150});
        face->SetText(code);
        face->SetFontSize(54);
        face->SetAlignment(engine::TextAnchor::MiddleCenter);
        screenkit::Place(face->gameObject(), {0, 0}, {kCell, 150});
        auto* emotion = b->gameObject()->AddComponent<Emotion>();
        emotion->code = code;
        emotion->button = b;
        emotion->sprite = image->sprite();
        manager->emontionList.emplace_back(emotion);
        ++i;
    }
    // The panel did not exist yet when the component was added, so its rect is fetched here, after
    // placing; ChangePosition relies on this x.
    manager->mRectTransform = manager->panel->GetComponent<engine::RectTransform>();
    if (auto* rt = manager->mRectTransform.get()) manager->anchoredPosition = rt->anchoredPosition();
    return manager;
}
