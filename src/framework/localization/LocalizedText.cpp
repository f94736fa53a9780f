/*
 * Keeps a label showing the translation of its key: the text is looked up again after each
 * language change, once the manager reports ready, and whenever ChangeText swaps the key. All
 * routes end in OnLanguageChange. The subscription lives only while the component is enabled.
 */
#include "framework/localization/LocalizedText.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace Localization {

void LocalizedText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    if (!text) text = gameObject()->AddComponent<engine::Text>();
}

void LocalizedText::OnEnable() {
    engine::Ref<LocalizedText> self(this);
    LocalizationManager* manager = LocalizationManager::Instance();
    subscribedTo_ = manager;
    // The callback holds a Ref rather than a bare this, so a call arriving after the component is
    // destroyed does nothing.
    subscription_ = manager->SubscribeLanguageChange([self] {
        if (auto* t = self.get()) t->OnLanguageChange();
    });
    if (reloadOnEnable) OnLanguageChange();
}

void LocalizedText::OnDisable() {
    if (subscription_ == 0) return;
    // The manager may already be gone when the world shuts down.
    if (LocalizationManager* m = subscribedTo_.get()) m->UnsubscribeLanguageChange(subscription_);
    subscription_ = 0;
    subscribedTo_ = nullptr;
}

void LocalizedText::Start() { StartCoroutine(WaitReady()); }

// Polls once a frame, so a label started before the tables are ready is still filled.
engine::Routine LocalizedText::WaitReady() {
    while (!LocalizationManager::Instance()->isReady) co_await engine::NextFrame{};
    OnLanguageChange();
}

void LocalizedText::ChangeText(const std::string& newKey, const std::string& value, const std::string& value2) {
    key = newKey;
    replaceValue = value;
    replaceValue2 = value2;
    OnLanguageChange();
}

void LocalizedText::OnLanguageChange() {
    std::string t = screenkit::Localize(key, replaceValue, replaceValue2);
    // An empty result leaves the current text standing.
    if (t.empty()) return;
    if (engine::Text* label = text.get()) label->SetText(std::move(t));
}

}  // namespace Localization
