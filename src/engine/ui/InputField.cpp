/*
 * Filters, stores and displays the text of an entry field. Both SetText and typing decode UTF-8
 * into code points, pass each through Validate against the text accepted so far, and encode the
 * survivors again. Edits refresh the label before onValueChanged runs, so handlers see text and
 * label in agreement. Typing and Backspace need focus, which a click or ActivateInputField gives
 * and which ends through DeactivateInputField, also when the component is disabled.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Leaves out '.' and '@', which have position and count rules of their own in Validate.
constexpr std::string_view kEmailSpecials = "!#$%&'*+-/=?^_`{|}~";

// Decodes one code point at `i` (advancing it); malformed bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // The lead byte gives the number of continuation bytes; a stray continuation byte yields -1.
    // The caller must ensure i is inside the string.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three extra bytes.
    uint32_t cp = b0 & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call decodes it as the start of a new
        // character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Writes the shortest UTF-8 form. For example, 0xE9 takes the two-byte branch and becomes C3 A9.
void AppendCodePoint(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Counts the bytes that are not continuation bytes, so C3 A9 counts as one character.
int CountCodePoints(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsUpperAscii(uint32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerAscii(uint32_t c) { return c >= 'a' && c <= 'z'; }
// Letters beyond ASCII cannot be told apart without tables; names in other scripts are
// accepted as they are typed.
bool IsLetter(uint32_t c) { return IsUpperAscii(c) || IsLowerAscii(c) || c >= 0xC0; }

// The '\0' for empty text matches none of the characters Validate compares with, and avoids
// calling back() on an empty string.
char LastChar(const std::string& s) { return s.empty() ? '\0' : s.back(); }

}  // namespace

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_.Reset(g);
    UpdateLabel();
}

void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    // Cleared for each type, Custom included; only Password and Pin turn masking back on below.
    // Text already entered is not filtered again.
    password_ = false;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
            validation_ = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::None;
            password_ = true;
            break;
        case ContentType::Pin:
            lineType_ = LineType::SingleLine;
            validation_ = CharacterValidation::Integer;
            password_ = true;
            break;
        case ContentType::Custom:
            break;
    }
    UpdateLabel();
}

// Masking is left as it was, so a field that was Password still shows asterisks after this.
void InputField::SetCharacterValidation(CharacterValidation v) {
    validation_ = v;
    contentType_ = ContentType::Custom;
}

void InputField::SetLineType(LineType t) {
    lineType_ = t;
    // The other content types imply a single line, so choosing a multi-line type turns them into
    // Custom. Validation stays as it is.
    if (t != LineType::SingleLine && contentType_ != ContentType::Standard &&
        contentType_ != ContentType::Autocorrected) {
        contentType_ = ContentType::Custom;
    }
}

void InputField::SetTextComponent(Text* t) {
    textComponent_.Reset(t);
    UpdateLabel();
}

uint32_t InputField::Validate(const std::string& current, uint32_t ch) const {
    if (!multiLine() && (ch == '\n' || ch == '\r')) return 0;
    // Zero is the rejection result, so a NUL character can never be accepted.
    if (ch == 0) return 0;
    const char last = LastChar(current);
    switch (validation_) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal:
            if (IsDigit(ch)) return ch;
            if (ch == '-' && current.empty()) return ch;
            // One point per text: typing 1.5.2 gives 1.52.
            if (ch == '.' && validation_ == CharacterValidation::Decimal &&
                current.find('.') == std::string::npos) {
                return ch;
            }
            return 0;
        case CharacterValidation::Alphanumeric:
            return (IsDigit(ch) || IsUpperAscii(ch) || IsLowerAscii(ch)) ? ch : 0;
        case CharacterValidation::Name:
            if (IsLetter(ch)) {
                // Capitals start words and the rest becomes lower case, so "aNNA lee" turns into
                // "Anna Lee". After an apostrophe the typed case is kept, which allows both
                // "O'Brien" and "D'arc".
                const bool wordStart = current.empty() || last == ' ';
                if (IsLowerAscii(ch) && wordStart) return ch - 'a' + 'A';
                if (IsUpperAscii(ch) && !wordStart && last != '\'') return ch - 'A' + 'a';
                return ch;
            }
            if (ch == '\'') {
                // One apostrophe in the whole text, and not at the start of a word.
                return (!current.empty() && last != ' ' && last != '\'' && current.find('\'') == std::string::npos)
                           ? ch
                           : 0;
            }
            if (ch == ' ') return (!current.empty() && last != ' ' && last != '\'') ? ch : 0;
            return 0;
        case CharacterValidation::EmailAddress:
            if (IsDigit(ch) || IsUpperAscii(ch) || IsLowerAscii(ch)) return ch;
            if (ch == '@') return current.find('@') == std::string::npos ? ch : 0;
            // The range check must precede the cast to char: U+0121 would otherwise be cut to 0x21
            // and pass as '!'.
            if (ch < 0x80 && kEmailSpecials.find(static_cast<char>(ch)) != std::string_view::npos) return ch;
            if (ch == '.') return (!current.empty() && last != '.') ? ch : 0;
            return 0;
    }
    return 0;
}

void InputField::Set(const std::string& value, bool sendCallback) {
    std::string filtered;
    filtered.reserve(value.size());
    int count = 0;
    for (size_t i = 0; i < value.size();) {
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        // Rules look at the filtered result, not the old text_. Rejected characters do not use up
        // the limit: "1a2b3" as Integer with limit 2 gives "12".
        const uint32_t ch = Validate(filtered, NextCodePoint(value, i));
        if (ch == 0) continue;
        AppendCodePoint(filtered, ch);
        ++count;
    }
    // An unchanged result leaves the label alone and sends no callback.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

bool InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable()) return false;
    // One keyboard: the field edited before ends its editing.
    for (InputField* other : FindObjectsOfType<InputField>()) {
        // Does nothing for fields without focus; the one being edited runs its onEndEdit before
        // this field takes focus.
        if (other != this) other->DeactivateInputField();
    }
    focused_ = true;
    return true;
}

bool InputField::DeactivateInputField() {
    if (!focused_) return false;
    // Cleared before the callback, so a handler that calls this again gets false and onEndEdit
    // does not run twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
    return true;
}

bool InputField::ProcessTyping(const std::string& typed) {
    if (!focused_ || readOnly_ || !IsActive() || !IsInteractable()) return false;
    bool accepted = false;
    for (size_t i = 0; i < typed.size();) {
        // Counted afresh for each character, because an onValueChanged handler may have replaced
        // text_ in the meantime.
        if (characterLimit_ > 0 && CountCodePoints(text_) >= characterLimit_) break;
        const uint32_t ch = Validate(text_, NextCodePoint(typed, i));
        if (ch == 0) continue;
        AppendCodePoint(text_, ch);
        accepted = true;
        UpdateLabel();
        onValueChanged.Invoke(text_);
    }
    return accepted;
}

bool InputField::Backspace() {
    if (!focused_ || readOnly_ || text_.empty()) return false;
    // Steps back over continuation bytes to the lead byte, so a multi-byte character is removed
    // whole and text_ stays valid UTF-8.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    UpdateLabel();
    onValueChanged.Invoke(text_);
    return true;
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Depends on focused_ alone, so editing ends with onEndEdit even though the field is no longer
    // active.
    DeactivateInputField();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        // One mask character per code point, not per byte, so a two-byte letter shows a single
        // asterisk.
        label->SetText(password_ ? std::string(static_cast<size_t>(CountCodePoints(text_)), asteriskChar_) : text_);
    }
    if (Graphic* hint = placeholder_.get()) hint->SetEnabled(text_.empty());
}

}  // namespace engine
