#include "engine/ui/Text.h"

#include <string_view>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr std::string_view kTags[] = {"b", "i", "size", "color", "material", "quad"};

// Finds recognised tags ("<b>", "</color>", "<size=20>") in one left-to-right pass. A tag runs
// from a '<' to the first '>' after it; the position of that '>' is remembered until the scan
// passes it, so a text full of '<' with one late '>' (or none) is read once, not once per '<'.
class TagScanner {
public:
    explicit TagScanner(std::string_view s) : s_(s) {}

    // The length of the tag starting at `pos`, or 0. Positions must not decrease between calls.
    size_t TagLength(size_t pos) {
        if (s_[pos] != '<') return 0;
        if (close_ != std::string_view::npos && close_ <= pos) close_ = s_.find('>', pos);
        if (close_ == std::string_view::npos) return 0;
        std::string_view body = s_.substr(pos + 1, close_ - pos - 1);
        if (!body.empty() && body[0] == '/') body.remove_prefix(1);
        // The name is what comes before the first '=', in any letter case ("<Color=#fff>");
        // only as many bytes as the longest name are looked at.
        for (std::string_view tag : kTags) {
            if (NameIs(body, tag) && (body.size() == tag.size() || body[tag.size()] == '=')) {
                return close_ - pos + 1;
            }
        }
        return 0;
    }

private:
    // Whether `body` begins with the lower-case `name`, letters compared in either case.
    static bool NameIs(std::string_view body, std::string_view name) {
        if (body.size() < name.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            char c = body[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != name[i]) return false;
        }
        return true;
    }

    std::string_view s_;
    // The first '>' at or after the last position asked about; npos once none is left. Starts at
    // 0 so the first '<' looks it up.
    size_t close_ = 0;
};

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

Text::Text() { color_ = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

namespace {

// Calls f(byte) for each byte that is shown, skipping rich-text tags; allocates nothing, as the
// layout pass asks for sizes every frame.
template <class F>
void ForEachShownByte(std::string_view text, bool richText, F&& f) {
    TagScanner tags(text);
    for (size_t i = 0; i < text.size();) {
        if (size_t n = richText ? tags.TagLength(i) : 0) {
            i += n;
        } else {
            f(text[i++]);
        }
    }
}

}  // namespace

std::string Text::Visible(std::string_view text, bool richText) {
    std::string out;
    out.reserve(text.size());
    ForEachShownByte(text, richText, [&](char c) { out += c; });
    return out;
}

std::string Text::visibleText() const { return Visible(text_, richText_); }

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
