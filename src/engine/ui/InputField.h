#pragma once
// A text entry. Typed text goes through the content rules one character at a time (a rejected
// character is dropped, a Name's letters are re-cased) and stops at characterLimit (counted in
// characters, 0 = none); a single-line field drops line breaks. Text set from code passes the
// same rules. onValueChanged runs for each accepted character; onEndEdit when editing ends.
#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress,
        Password, Pin, Custom,
    };
    enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }

    int characterLimit() const { return characterLimit_; }
    // Applies to later input; the current text is kept. Negative becomes 0.
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }
    ContentType contentType() const { return contentType_; }
    // Also sets the matching validation and line type (Custom leaves them as they are).
    void SetContentType(ContentType type);
    CharacterValidation characterValidation() const { return validation_; }
    // Makes the content type Custom.
    void SetCharacterValidation(CharacterValidation v);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t);
    bool readOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    bool multiLine() const { return lineType_ != LineType::SingleLine; }
    char asteriskChar() const { return asteriskChar_; }
    void SetAsteriskChar(char c) { asteriskChar_ = c; }

    // The label that shows the text and the hint shown while it is empty.
    Text* textComponent() const { return textComponent_.get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void SetPlaceholder(Graphic* g);

    bool isFocused() const { return focused_; }
    // Starts editing when the field is usable; returns whether it is now focused.
    bool ActivateInputField();
    // Ends editing: runs onEndEdit with the text. Returns whether the field was being edited.
    bool DeactivateInputField();

    // What the keyboard delivers while focused: appends each character through the rules.
    // Returns whether anything was accepted.
    bool ProcessTyping(const std::string& typed);
    // Deletes the last character while focused.
    bool Backspace();

    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Set(const std::string& value, bool sendCallback);
    // The character to insert for `ch` typed at the end of `current`, or 0 to reject it.
    uint32_t Validate(const std::string& current, uint32_t ch) const;
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    CharacterValidation validation_ = CharacterValidation::None;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    bool password_ = false;
    char asteriskChar_ = '*';
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
