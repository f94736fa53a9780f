#pragma once
// A label. Without fonts the layout size is an estimate that is the same on every machine:
// each character (UTF-8 code point; rich-text tags do not count) is half the font size wide, a
// line is fontSize * lineSpacing high, and with wrapping on a line breaks when it reaches the
// rect's width.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    int fontSize() const { return fontSize_; }
    // Sizes below 0 become 0.
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { richText_ = v; }
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v) { bestFit_ = v; }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int v) { bestFitMin_ = v; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int v) { bestFitMax_ = v; }
    HorizontalWrapMode horizontalOverflow() const { return hWrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { hWrap_ = m; }
    VerticalWrapMode verticalOverflow() const { return vWrap_; }
    void SetVerticalOverflow(VerticalWrapMode m) { vWrap_ = m; }

    float preferredWidth() const override;
    float preferredHeight() const override;

    // The text without rich-text tags (when they are on), as it would be shown.
    std::string visibleText() const;
    // The same for any text.
    static std::string Visible(std::string_view text, bool richText);

private:
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    std::string font_ = "Arial";
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    HorizontalWrapMode hWrap_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vWrap_ = VerticalWrapMode::Truncate;
};

}  // namespace engine
