#pragma once
// Keeps one text element up to date with the current language.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace Localization {

class LocalizationManager;

class LocalizedText : public engine::Component {
public:
    std::string key;
    std::string replaceValue;
    std::string replaceValue2;
    bool reloadOnEnable = false;
    // The text element on the same object (added when it has none).
    engine::Ref<engine::Text> text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ChangeText(const std::string& newKey, const std::string& value, const std::string& value2);
    void OnLanguageChange();

private:
    engine::Routine WaitReady();
    int subscription_ = 0;
    // The manager the subscription was made with: the one to leave, whichever answers later.
    engine::Ref<LocalizationManager> subscribedTo_;
};

}  // namespace Localization
