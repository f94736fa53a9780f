#pragma once
// Bounds on how deep outside bytes may nest. The JSON library builds a document without
// recursion, but copying, comparing and writing one recurse once per level: a body of a few
// hundred kilobytes nested a hundred thousand deep would overflow the stack of the thread that
// answers it. So every JSON text from outside (a request body, a stored document, a frame's
// payload) is measured before it is parsed, and MessagePack is unpacked with a depth limit.
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server::backend {

// Deeper than any document the game writes (its save document nests a handful of levels).
inline constexpr int kMaxNesting = 64;

// Whether the arrays and objects of a JSON text nest at most `maxDepth` deep. Brackets inside
// strings do not count; the text need not be valid JSON (the parser judges that).
inline bool JsonNestingWithin(std::string_view text, int maxDepth = kMaxNesting) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// JSON never holds a raw NUL byte, but the parser takes one as the end of the text and would
// accept whatever follows it unread (a document that is then kept whole, NUL and all).
inline bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Parses a JSON text from outside; a text that is not JSON, or nests deeper than `maxDepth`,
// gives a discarded value (test with is_discarded()).
template <class Json = nlohmann::json>
Json ParseJson(std::string_view text, int maxDepth = kMaxNesting) {
    if (HoldsNul(text) || !JsonNestingWithin(text, maxDepth)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

// Whether a JSON text is valid and nests at most `maxDepth` deep.
inline bool AcceptJson(std::string_view text, int maxDepth = kMaxNesting) {
    return !HoldsNul(text) && JsonNestingWithin(text, maxDepth) && nlohmann::json::accept(text);
}

}  // namespace server::backend
