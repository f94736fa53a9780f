/*
 * Declares popups that share one pattern: a builder fills the text references, Show writes into
 * them and opens the popup, and click methods pass the answer to a stored callback. Each class is
 * its own singleton popup, so showing one again reuses its members and replaces the earlier texts
 * and callback.
 */
#pragma once
// Small general-purpose popups kept for screens that want a plain message, question or loader.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

namespace engine {
class Text;
}

class ConfirmPopup : public VASKPlugins::SingletonPopup<ConfirmPopup> {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    // Run on OK before the popup hides; may be empty.
    std::function<void()> OnOKClickCallback;
    void Show(const std::string& title, const std::string& message, bool overlay, std::function<void()> OnOKClickCallback);
    void OnOKClick();
};

class QuestionPopup : public VASKPlugins::SingletonPopup<QuestionPopup> {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    // Receives true for Yes and false for No, before the popup hides.
    std::function<void(bool)> OnButtonClickCallback;
    void Show(const std::string& title, const std::string& message, bool overlay,
              std::function<void(bool)> OnButtonClickCallback);
    void OnYesClick();
    void OnNoClick();
};

// Has no callback, so the caller is not told through this class when it closes.
class InfoPopup : public VASKPlugins::SingletonPopup<InfoPopup> {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    void Show(const std::string& title, const std::string& message, bool overlay);
};

class TemplatePopup : public VASKPlugins::SingletonPopup<TemplatePopup> {
public:
    // The three values are not shown; the popup is a starting point for new ones.
    void Show(const void* anyType1, const void* anyType2, const void* anyTypeN, bool overlay);
};

class ExamplePopup : public VASKPlugins::SingletonPopup<ExamplePopup> {
public:
    engine::Ref<engine::Text> content;
    void Show(const std::string& content);
};

// Has a message but no click method; the code that shows it decides when it ends.
class Loader : public VASKPlugins::SingletonPopup<Loader> {
public:
    engine::Ref<engine::Text> message;
    void Show(const std::string& message, bool overlay);
};

// Registers the builders for all six popups above.
void RegisterGenericPopupTemplates();
