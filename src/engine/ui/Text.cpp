#include "engine/ui/Text.h"

#include <string_view>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr std::string_view kTags[] = {"b", "i", "size", "color", "material", "quad"};

// A recognised tag starting at `pos` ("<b>", "</color>", "<size=20>"); returns its length or 0.
size_t TagLength(std::string_view s, size_t pos) {
    if (s[pos] != '<') return 0;
    const size_t close = s.find('>', pos);
    if (close == std::string_view::npos) return 0;
    std::string_view body = s.substr(pos + 1, close - pos - 1);
    if (!body.empty() && body[0] == '/') body.remove_prefix(1);
    body = body.substr(0, body.find('='));
    for (std::string_view tag : kTags) {
        if (body == tag) return close - pos + 1;
    }
    return 0;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

Text::Text() { color_ = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

namespace {

// Calls f(byte) for each byte that is shown, skipping rich-text tags; allocates nothing, as the
// layout pass asks for sizes every frame.
template <class F>
void ForEachShownByte(const std::string& text, bool richText, F&& f) {
    for (size_t i = 0; i < text.size();) {
        if (size_t n = richText ? TagLength(text, i) : 0) {
            i += n;
        } else {
            f(text[i++]);
        }
    }
}

}  // namespace

std::string Text::visibleText() const {
    std::string out;
    out.reserve(text_.size());
    ForEachShownByte(text_, richText_, [&](char c) { out += c; });
    return out;
}

float Text::preferredWidth() const {
    int longest = 0, current = 0;
    ForEachShownByte(text_, richText_, [&](char c) {
        if (c == '\n') {
            current = 0;
        } else if (!IsContinuation(c)) {
            ++current;
            if (current > longest) longest = current;
        }
    });
    return static_cast<float>(longest) * static_cast<float>(fontSize_) * 0.5f;
}

float Text::preferredHeight() const {
    const float charWidth = static_cast<float>(fontSize_) * 0.5f;
    int perLine = 0;
    if (hWrap_ == HorizontalWrapMode::Wrap && charWidth > 0.0f) {
        if (auto* rt = GetComponent<RectTransform>()) {
            const float w = rt->rect().width;
            if (w > 0.0f) perLine = static_cast<int>(w / charWidth);
            if (perLine < 1) perLine = 1;
        }
    }
    int lines = 1, current = 0;
    ForEachShownByte(text_, richText_, [&](char c) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if (!IsContinuation(c)) {
            if (perLine > 0 && current == perLine) {
                ++lines;
                current = 0;
            }
            ++current;
        }
    });
    return static_cast<float>(lines) * static_cast<float>(fontSize_) * lineSpacing_;
}

}  // namespace engine
