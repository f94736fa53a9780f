#include "engine/render/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

// How many frames a text's or a scaled picture's texture stays after it was last drawn.
constexpr uint64_t kTextKeepFrames = 120;
constexpr int kMaxFontPixels = 400;
// How many colours of shade are kept at once (each as large as the largest band it blended).
constexpr size_t kMaxShades = 6;

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The font files, regular and bold: $VOIDRUSH_FONT, else Debian's DejaVu Sans.
const std::string& FontPath(bool bold) {
    static const std::string regular = [] {
        const char* env = std::getenv("VOIDRUSH_FONT");
        return std::string(env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }();
    static const std::string heavy = [] {
        const char* env = std::getenv("VOIDRUSH_FONT");
        return std::string(env && *env ? env : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    }();
    return bold ? heavy : regular;
}

bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// The fonts that draw the letters the main font lacks (Chinese, Japanese, Korean, Thai), each a
// regular and a bold file, tried in order for every letter. $VOIDRUSH_FALLBACK_FONTS, a list of
// files split by ':', replaces the list; otherwise the first files found of the Debian packages
// scripts/deps installs, then of other common packages that cover the same scripts.
const std::vector<std::string>& FallbackPaths(bool bold) {
    static const std::vector<std::string> regular = [] { return FindFallbacks(false); }();
    static const std::vector<std::string> heavy = [] { return FindFallbacks(true); }();
    return bold ? heavy : regular;
}

}  // namespace

std::vector<std::string> FindFallbacks(bool bold) {
    std::vector<std::string> out;
    if (const char* env = std::getenv("VOIDRUSH_FALLBACK_FONTS"); env && *env) {
        std::string_view list(env);
        while (!list.empty()) {
            const size_t end = std::min(list.find(':'), list.size());
            if (end > 0) out.emplace_back(list.substr(0, end));
            list.remove_prefix(std::min(end + 1, list.size()));
        }
        return out;
    }
    struct Choice {
        const char* regular;
        const char* bold;
    };
    // One font per group: the first one present.
    static const std::vector<std::vector<Choice>> groups = {
        // Chinese, Japanese and Korean.
        {{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", nullptr},
         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
         {"/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", nullptr},
         {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", nullptr}},
        // Thai.
        {{"/usr/share/fonts/truetype/tlwg/Loma.ttf", "/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf"},
         {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf"},
         {"/usr/share/fonts/truetype/tlwg/Garuda.ttf", "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf"}},
    };
    for (const auto& group : groups) {
        for (const Choice& c : group) {
            if (!FileExists(c.regular)) continue;
            out.emplace_back(bold && c.bold && FileExists(c.bold) ? c.bold : c.regular);
            break;
        }
    }
    return out;
}

namespace {

bool TtfReady() {
    static const bool ready = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Warning(std::string("Text is not drawn: SDL_ttf did not start: ") + TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

uint64_t HashText(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}


// ---------------------------------------------------------------- letters from several fonts
//
// SDL_ttf draws a string with one font. A text with letters the main font lacks is cut into
// runs, each drawn with the first font of the list that has its letters, and laid out here: lines
// break at spaces and, in scripts written without them (Chinese, Japanese, Korean, Thai), between
// letters, though never inside a run of katakana (one borrowed word) nor before a mark that never
// begins a line. A text the main font draws whole goes straight to SDL_ttf as before.

using FontList = std::vector<TTF_Font*>;

char32_t NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A mark drawn over or under the letter before it (accents, Thai vowels and tones): it stays in
// that letter's font and on its line.
bool IsMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x20D0 && c <= 0x20FF) || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F);
}

// Katakana, the script of borrowed words: a run of it is one word ("スターターパック"), never
// broken across lines.
bool Katakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }

// Marks a line never begins with: small kana, the long-vowel bar, closing punctuation. Each stays
// with the letter before it.
bool NeverBeginsALine(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FC\u30FB"
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3009\u300B\uFF5D\uFF3D";
    return (c >= 0x31F0 && c <= 0x31FF) || kMarks.find(c) != std::u32string_view::npos;
}

// Scripts written without spaces between words: a line may break before or after each letter.
bool BreaksAround(char32_t c) {
    // Katakana runs are words (loan words such as a pack's name) and Korean is written with
    // spaces between its words: a line breaks around neither's letters, only between words.
    const bool katakana = (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF65 && c <= 0xFF9F);
    if (katakana) return false;
    return (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool Provides(TTF_Font* font, char32_t c) {
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

// Whether the main font lacks a letter of `text`.
bool NeedsFallback(const FontList& fonts, std::string_view text) {
    if (fonts.size() < 2) return false;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodepoint(text, i);
        if (c >= 0x20 && !IsMark(c) && !Provides(fonts[0], c)) return true;
    }
    return false;
}

struct Glyph {
    char32_t cp;
    int font;
};

// A piece a line never breaks inside: a word, one letter of a script without spaces, a space or
// a line break.
struct Piece {
    size_t begin = 0, end = 0;  // into the glyphs
    int width = 0;
    bool space = false, newline = false;
};

struct Layout {
    std::vector<Glyph> glyphs;
    std::vector<Piece> pieces;
    std::vector<int> used;  // the fonts drawn with
};

// The width of glyphs [begin, end) drawn run by run.
int RunsWidth(const FontList& fonts, const std::vector<Glyph>& glyphs, size_t begin, size_t end) {
    int width = 0;
    std::string run;
    for (size_t i = begin; i < end;) {
        const int font = glyphs[i].font;
        run.clear();
        for (; i < end && glyphs[i].font == font; ++i) AppendUtf8(run, glyphs[i].cp);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(fonts[static_cast<size_t>(font)], run.c_str(), &w, &h) == 0) width += w;
    }
    return width;
}

Layout LayOutText(const FontList& fonts, std::string_view text) {
    Layout out;
    for (size_t i = 0; i < text.size();) {
        const char32_t c = NextCodepoint(text, i);
        int font = 0;
        if (c >= 0x20) {
            const int previous = out.glyphs.empty() ? 0 : out.glyphs.back().font;
            if (IsMark(c) && Provides(fonts[static_cast<size_t>(previous)], c)) {
                font = previous;
            } else {
                for (size_t f = 0; f < fonts.size(); ++f) {
                    if (Provides(fonts[f], c)) {
                        font = static_cast<int>(f);
                        break;
                    }
                }
            }
        }
        out.glyphs.push_back({c, font});
        if (std::find(out.used.begin(), out.used.end(), font) == out.used.end()) out.used.push_back(font);
    }
    const auto& g = out.glyphs;
    for (size_t i = 0; i < g.size();) {
        Piece p;
        p.begin = i;
        if (g[i].cp == '\n') {
            p.newline = true;
            ++i;
        } else if (g[i].cp == ' ' || g[i].cp == '\t') {
            p.space = true;
            ++i;
        } else if (Katakana(g[i].cp)) {
            while (i < g.size() && (Katakana(g[i].cp) || IsMark(g[i].cp))) ++i;
            while (i < g.size() && NeverBeginsALine(g[i].cp)) ++i;
        } else if (BreaksAround(g[i].cp)) {
            ++i;
            while (i < g.size() && (IsMark(g[i].cp) || NeverBeginsALine(g[i].cp))) ++i;
        } else {
            while (i < g.size() && g[i].cp != '\n' && g[i].cp != ' ' && g[i].cp != '\t' && !BreaksAround(g[i].cp)) ++i;
        }
        p.end = i;
        if (!p.newline) p.width = RunsWidth(fonts, g, p.begin, p.end);
        out.pieces.push_back(p);
    }
    return out;
}

// The lines of a laid-out text, as ranges of its pieces, broken to fit `wrapWidth` (0: only at
// line breaks). A space where a line breaks is not drawn.
std::vector<std::pair<size_t, size_t>> BreakLines(const Layout& layout, int wrapWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    int width = 0;
    for (size_t i = 0; i < layout.pieces.size(); ++i) {
        const Piece& p = layout.pieces[i];
        if (p.newline) {
            lines.emplace_back(start, i);
            start = i + 1;
            width = 0;
            continue;
        }
        if (wrapWidth > 0 && width > 0 && width + p.width > wrapWidth && !p.space) {
            size_t end = i;
            while (end > start && layout.pieces[end - 1].space) --end;
            lines.emplace_back(start, end);
            start = i;
            width = 0;
        }
        if (p.space && width == 0 && i == start && !lines.empty() && wrapWidth > 0) {
            start = i + 1;  // no space at the start of a wrapped line
            continue;
        }
        width += p.width;
    }
    lines.emplace_back(start, layout.pieces.size());
    return lines;
}

// The text drawn white on clear, one run per font: the same kind of surface SDL_ttf gives.
SDL_Surface* RenderWithFallback(const FontList& fonts, std::string_view text, int wrapWidth) {
    const Layout layout = LayOutText(fonts, text);
    const auto lines = BreakLines(layout, wrapWidth);
    int ascent = 0, descent = 0, skip = 0;
    for (int f : layout.used) {
        TTF_Font* font = fonts[static_cast<size_t>(f)];
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
        skip = std::max(skip, TTF_FontLineSkip(font));
    }
    const int lineHeight = std::max(skip, ascent + descent);
    int width = 0;
    std::vector<int> widths;
    for (auto [a, b] : lines) {
        int w = 0;
        for (size_t i = a; i < b; ++i) w += layout.pieces[i].width;
        widths.push_back(w);
        width = std::max(width, w);
    }
    if (width <= 0) return nullptr;
    const int height = lineHeight * static_cast<int>(lines.size());
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
    std::string run;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto [a, b] = lines[l];
        if (a >= b) continue;
        const size_t begin = layout.pieces[a].begin, end = layout.pieces[b - 1].end;
        int x = 0;
        for (size_t i = begin; i < end;) {
            const int f = layout.glyphs[i].font;
            const size_t runStart = i;
            run.clear();
            for (; i < end && layout.glyphs[i].font == f && layout.glyphs[i].cp != '\n'; ++i) AppendUtf8(run, layout.glyphs[i].cp);
            if (run.empty()) {
                ++i;
                continue;
            }
            TTF_Font* font = fonts[static_cast<size_t>(f)];
            const int advance = RunsWidth(fonts, layout.glyphs, runStart, i);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255})) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
                SDL_Rect to{x, static_cast<int>(l) * lineHeight + ascent - TTF_FontAscent(font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, out, &to);
                SDL_FreeSurface(s);
            }
            x += advance;
        }
    }
    return out;
}

// `text` drawn with the main font, or run by run when it lacks letters.
SDL_Surface* RenderTextSurface(const FontList& fonts, const std::string& text, int wrapWidth) {
    if (fonts.empty() || !fonts[0]) return nullptr;
    if (!NeedsFallback(fonts, text)) {
        return TTF_RenderUTF8_Blended_Wrapped(fonts[0], text.c_str(), SDL_Color{255, 255, 255, 255},
                                              static_cast<Uint32>(wrapWidth));
    }
    return RenderWithFallback(fonts, text, wrapWidth);
}

// The width in pixels of the widest piece a line cannot break inside.
int WidestPiece(const FontList& fonts, const std::string& text) {
    if (fonts.empty() || !fonts[0]) return 0;
    if (!NeedsFallback(fonts, text)) {
        int widest = 0;
        size_t start = 0;
        std::string word;
        while (start < text.size()) {
            const size_t end = std::min(text.find_first_of(" \n\t", start), text.size());
            if (end > start) {
                word.assign(text, start, end - start);
                int w = 0, h = 0;
                if (TTF_SizeUTF8(fonts[0], word.c_str(), &w, &h) == 0) widest = std::max(widest, w);
            }
            start = end + 1;
        }
        return widest;
    }
    int widest = 0;
    for (const Piece& p : LayOutText(fonts, text).pieces) {
        if (!p.space && !p.newline) widest = std::max(widest, p.width);
    }
    return widest;
}

// Where each line after the first begins in `text` (byte offsets) when drawn with `fonts` wrapped
// at `wrapWidth` (0: at line breaks only). A text the main font draws whole is wrapped by SDL_ttf:
// at the last space that lets a line fit, else inside the word at the last letter that fits. A
// text drawn run by run breaks as BreakLines breaks it.
std::vector<size_t> LineStarts(const FontList& fonts, const std::string& text, int wrapWidth) {
    std::vector<size_t> starts;
    if (fonts.empty() || !fonts[0]) return starts;
    if (NeedsFallback(fonts, text)) {
        const Layout layout = LayOutText(fonts, text);
        std::vector<size_t> offsets;  // the byte offset of each glyph, one a codepoint
        for (size_t i = 0; i < text.size();) {
            offsets.push_back(i);
            NextCodepoint(text, i);
        }
        offsets.push_back(text.size());
        const auto lines = BreakLines(layout, wrapWidth);
        for (size_t l = 1; l < lines.size(); ++l) {
            const size_t piece = lines[l].first;
            const size_t glyph = piece < layout.pieces.size() ? layout.pieces[piece].begin : layout.glyphs.size();
            starts.push_back(offsets[std::min(glyph, offsets.size() - 1)]);
        }
        return starts;
    }
    const auto fits = [&](size_t from, size_t to) {
        int w = 0, h = 0;
        const std::string part = text.substr(from, to - from);
        return TTF_SizeUTF8(fonts[0], part.c_str(), &w, &h) == 0 && w <= wrapWidth;
    };
    size_t line = 0;
    while (line < text.size()) {
        size_t end = std::min(text.find('\n', line), text.size());
        if (wrapWidth > 0 && !fits(line, end)) {
            // The longest run of whole letters from `line` that fits.
            size_t fit = line;
            for (size_t i = line; i < end;) {
                size_t next = i;
                NextCodepoint(text, next);
                if (!fits(line, next)) break;
                fit = i = next;
            }
            size_t space = std::string::npos;
            for (size_t i = line; i <= fit && i < end; ++i) {
                if (text[i] == ' ' || text[i] == '\t') space = i;
            }
            size_t next = line;
            if (space != std::string::npos && space > line) {
                next = space;
                while (next < end && (text[next] == ' ' || text[next] == '\t')) ++next;
            } else {
                next = fit > line ? fit : line + 1;
                while (next < end && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
            }
            if (next < text.size()) starts.push_back(next);
            line = next;
            continue;
        }
        if (end >= text.size()) break;
        line = end + 1;
        if (line < text.size()) starts.push_back(line);
    }
    return starts;
}

// The main font and the fallbacks found, at one size and weight (null when the main font is absent).
FontList OpenFonts(int pixels, bool bold) {
    FontList fonts;
    if (!TtfReady()) return fonts;
    TTF_Font* main = TTF_OpenFont(FontPath(bold).c_str(), pixels);
    if (!main) return fonts;
    fonts.push_back(main);
    for (const std::string& path : FallbackPaths(bold)) {
        if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixels)) fonts.push_back(f);
    }
    return fonts;
}

}  // namespace

struct SdlPainter::TextEntry {
    std::string raw;
    bool richText = false;
    int pixels = 0;
    bool bold = false;
    int wrapWidth = 0;
    int boxW = 0, boxH = 0;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int drawnPixels = 0;  // the size the letters came out at
    uint64_t lastUsed = 0;
    // Software renderer only: the letters as drawn in white, in RGBA, and a copy in the colour
    // last drawn twice running (SDL's coloured copy is several times slower than its plain one).
    SDL_Surface* letters = nullptr;
    uint32_t lastColor = 0xFFFFFFFFu;  // 0xRRGGBBAA
    uint64_t colorFrame = 0;           // the frame it was last drawn in another colour
    SDL_Texture* tinted = nullptr;
    uint32_t tint = 0xFFFFFFFFu;
    ~TextEntry() {
        if (texture) SDL_DestroyTexture(texture);
        if (tinted) SDL_DestroyTexture(tinted);
        if (letters) SDL_FreeSurface(letters);
    }
};

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    pictureFormat_ = SDL_PIXELFORMAT_RGBA32;
    shadeFormat_ = SDL_PIXELFORMAT_XBGR8888;
    if (software_) {
        // The layout of the pixels drawn into: a window's own surface, else the off-screen
        // image's RGBA. Pictures and shades kept in that layout are copied without reordering
        // their bytes, by SDL's quickest copies.
        uint32_t target = SDL_PIXELFORMAT_RGBA32;
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) {
            if (SDL_Surface* surface = SDL_GetWindowSurface(window)) target = surface->format->format;
        }
        int bits = 0;
        Uint32 r = 0, g = 0, b = 0, a = 0;
        if (SDL_PixelFormatEnumToMasks(target, &bits, &r, &g, &b, &a) && bits == 32) {
            const Uint32 withAlpha = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
            const Uint32 opaque = SDL_MasksToPixelFormatEnum(32, r, g, b, 0);
            if (withAlpha != SDL_PIXELFORMAT_UNKNOWN) pictureFormat_ = withAlpha;
            if (opaque != SDL_PIXELFORMAT_UNKNOWN) shadeFormat_ = opaque;
        }
    }
    vertices_.reserve(4096);
    indices_.reserve(8192);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    batchBlend_ = SDL_BLENDMODE_BLEND;
}

SdlPainter::~SdlPainter() {
    texts_.clear();
    DropPictures();
    for (const ShadeEntry& e : shades_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    if (atlas_) SDL_DestroyTexture(atlas_);
    for (auto& [key, list] : fonts_) {
        for (TTF_Font* font : list) TTF_CloseFont(font);
    }
}

int SdlPainter::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(w, 1);
}

int SdlPainter::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return std::max(h, 1);
}

bool SdlPainter::hasFont() const {
    if (!TtfReady()) return false;
    std::FILE* f = std::fopen(FontPath(false).c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

void SdlPainter::Clear(Color color) {
    if (Deferring()) {
        commands_.clear();
        points_.clear();
        stringsUsed_ = 0;
        Add(Command::Op::Clear, Rect(0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height())), color);
        return;
    }
    record_.clear();
    vertices_.clear();
    indices_.clear();
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlPainter::UseBatch(SDL_Texture* texture, int blend) {
    if (texture == batchTexture_ && blend == batchBlend_) return;
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    if (texture) SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blend));
    else SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(blend));
}

namespace {
Rect Bounds(std::span<const Vector2> points) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vector2& p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}
}  // namespace

void SdlPainter::Record(DrawnItem::Kind kind, Rect rect, Color color) {
    DrawnItem item;
    item.kind = kind;
    item.layer = layer_;
    item.element = element_;
    item.rect = rect;
    item.color = color;
    item.clipped = clipped_;
    item.clip = clip_;
    record_.push_back(std::move(item));
}

SdlPainter::Command& SdlPainter::Add(Command::Op op, Rect bounds, Color color) {
    Command& c = commands_.emplace_back();
    c.op = op;
    c.color = color;
    // A pixel whose centre a shape's edge passes is the farthest it reaches.
    c.bounds = Rect::MinMaxRect(std::floor(bounds.xMin()) - 1.0f, std::floor(bounds.yMin()) - 1.0f, std::ceil(bounds.xMax()) + 1.0f,
                                std::ceil(bounds.yMax()) + 1.0f);
    return c;
}

uint32_t SdlPainter::Keep(std::span<const Vector2> points) {
    const auto at = static_cast<uint32_t>(points_.size());
    points_.insert(points_.end(), points.begin(), points.end());
    return at;
}

void SdlPainter::FillFan(std::span<const Vector2> points, Color color) {
    if (points.size() < 3) return;
    if (Deferring()) {
        Command& c = Add(Command::Op::Fan, Bounds(points), color);
        c.first = Keep(points);
        c.count = static_cast<uint32_t>(points.size());
        return;
    }
    if (recording_) Record(DrawnItem::Kind::Shape, Bounds(points), color);
    FillShape(points, color);
}

void SdlPainter::FillAround(std::span<const Vector2> outer, std::span<const Vector2> inner, Color color) {
    if (outer.size() < 3) return;
    if (Deferring()) {
        Command& c = Add(Command::Op::Around, Bounds(outer), color);
        c.first = Keep(outer);
        c.count = static_cast<uint32_t>(outer.size());
        c.second = Keep(inner);
        c.count2 = static_cast<uint32_t>(inner.size());
        return;
    }
    if (recording_) Record(DrawnItem::Kind::Shape, Bounds(outer), color);
    if (software_ && inner.size() >= 3 && Byte(color.a) == 255 && FillRing(outer, inner, color)) return;
    FillShape(outer, color);
}

void SdlPainter::FillShape(std::span<const Vector2> points, Color color) {
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (c.a == 0) return;  // nothing to see (hit areas, faded-out layers)
    // Opaque shapes go without blending: SDL's software renderer fills those straight into the
    // image, where a blended triangle is drawn through a scratch surface of its own.
    UseBatch(nullptr, c.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // SDL's software renderer tests every pixel of each triangle's bounds (and blends through a
    // scratch image of them): a fan's thin triangles cover the whole shape's box again and again.
    // A convex shape filled as rows of pixels costs a small part of that, opaque or blended.
    if (software_ && FillConvexRows(points, color)) return;
    const int base = static_cast<int>(vertices_.size());
    for (const Vector2& p : points) vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0.0f, 0.0f}});
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    if (vertices_.size() > 60000) Flush();
}

bool SdlPainter::ConvexSpans(std::span<const Vector2> points, Spans& spans, int rowsFrom, int rowsTo) {
    const size_t n = points.size();
    spans.first = spans.last = 0;
    // Convex: every turn along the outline goes the same way (collinear points are allowed).
    int turn = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        const int sign = cross > 1e-4f ? 1 : (cross < -1e-4f ? -1 : 0);
        if (sign == 0) continue;
        if (turn != 0 && sign != turn) return false;
        turn = sign;
    }
    if (turn == 0) return true;  // no area: nothing to fill
    float top = points[0].y, bottom = top;
    for (const Vector2& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // The rows whose pixel centres lie inside, each from the outline's left to its right crossing
    // at that centre, as the triangles would have covered them.
    int first = static_cast<int>(std::ceil(top - 0.5f)), last = static_cast<int>(std::ceil(bottom - 0.5f));
    // Rows outside the rows being painted again would be clipped away: not worked out.
    first = std::max(first, rowsFrom), last = std::min(last, rowsTo);
    if (last <= first) return true;
    spans.first = first, spans.last = last;
    // Edge by edge, each row it crosses (a pixel centre between its ends' heights) takes its
    // crossing: every edge visits only its own rows.
    const size_t count = static_cast<size_t>(last - first);
    spans.left.assign(count, std::numeric_limits<float>::max());
    spans.right.assign(count, std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % n];
        const float lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        if (lo == hi) continue;
        const auto crosses = [&](int y) {
            const float cy = static_cast<float>(y) + 0.5f;
            return (a.y <= cy) != (b.y <= cy);
        };
        // A first guess from the heights, then settled by the crossing test itself.
        int y0 = std::max(first, static_cast<int>(std::ceil(lo - 0.5f)));
        int y1 = std::min(last, static_cast<int>(std::ceil(hi - 0.5f)));
        while (y0 > first && crosses(y0 - 1)) --y0;
        while (y0 < y1 && !crosses(y0)) ++y0;
        while (y1 < last && crosses(y1)) ++y1;
        while (y1 > y0 && !crosses(y1 - 1)) --y1;
        for (int y = y0; y < y1; ++y) {
            const float cy = static_cast<float>(y) + 0.5f;
            const float x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
            const size_t row = static_cast<size_t>(y - first);
            spans.left[row] = std::min(spans.left[row], x), spans.right[row] = std::max(spans.right[row], x);
        }
    }
    // As pixels: from the first whose centre is inside to the first past the right crossing.
    for (size_t row = 0; row < count; ++row) {
        spans.left[row] = std::ceil(spans.left[row] - 0.5f), spans.right[row] = std::ceil(spans.right[row] - 0.5f);
    }
    return true;
}

void SdlPainter::AddSpan(float x0, float x1, int y) {
    if (x1 <= x0) return;
    // A span as wide as one of the last two bands, and straight under it, makes that band
    // taller: the straight sides of a panel are one rectangle each, not one a row.
    const float fy = static_cast<float>(y);
    for (size_t back = 1; back <= 2 && rows_.size() >= back * 4; ++back) {
        float* band = rows_.data() + rows_.size() - back * 4;
        if (band[0] == x0 && band[2] == x1 - x0 && band[1] + band[3] == fy) {
            band[3] += 1.0f;
            return;
        }
    }
    rows_.insert(rows_.end(), {x0, fy, x1 - x0, 1.0f});
}

bool SdlPainter::FillConvexRows(std::span<const Vector2> points, Color color) {
    // A translucent shape keeps all its rows: how its bands blend depends on their size.
    const bool opaque = Byte(color.a) == 255;
    if (!ConvexSpans(points, spans_, opaque ? RowsFrom() : std::numeric_limits<int>::min(),
                     opaque ? RowsTo() : std::numeric_limits<int>::max()))
        return false;
    rows_.clear();
    for (int y = spans_.first; y < spans_.last; ++y) {
        const size_t row = static_cast<size_t>(y - spans_.first);
        AddSpan(spans_.left[row], spans_.right[row], y);
    }
    if (rows_.empty()) return true;
    FillBands(color);
    return true;
}

bool SdlPainter::FillRing(std::span<const Vector2> outer, std::span<const Vector2> inner, Color color) {
    if (!ConvexSpans(outer, spans_, RowsFrom(), RowsTo()) || !ConvexSpans(inner, hole_, RowsFrom(), RowsTo())) return false;
    // Each row of the outline less the row the inner shape will fill (its own rows, drawn
    // next): at most a piece either side of it.
    rows_.clear();
    for (int y = spans_.first; y < spans_.last; ++y) {
        const size_t row = static_cast<size_t>(y - spans_.first);
        const float x0 = spans_.left[row], x1 = spans_.right[row];
        const bool holed = y >= hole_.first && y < hole_.last;
        const float h0 = holed ? hole_.left[static_cast<size_t>(y - hole_.first)] : 0.0f;
        const float h1 = holed ? hole_.right[static_cast<size_t>(y - hole_.first)] : 0.0f;
        if (!holed || h1 <= h0) {
            AddSpan(x0, x1, y);
            continue;
        }
        AddSpan(x0, std::min(x1, h0), y);
        AddSpan(std::max(x0, h1), x1, y);
    }
    UseBatch(nullptr, SDL_BLENDMODE_NONE);
    if (!rows_.empty()) FillBands(color);
    return true;
}

void SdlPainter::FillBands(Color color) {
    Flush();
    const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (c.a < 255) {
        // SDL blends a filled rectangle one pixel at a time; a large band is copied from a shade
        // of its colour instead, which SDL blends at its constant strength two pixels at a time
        // (a dimmed screen behind a popup is one such band over the whole screen).
        constexpr float kShadeArea = 4096.0f;
        size_t kept = 0;
        for (size_t i = 0; i < rows_.size(); i += 4) {
            const SDL_FRect band{rows_[i], rows_[i + 1], rows_[i + 2], rows_[i + 3]};
            if (band.w * band.h >= kShadeArea && Shade(band, c)) continue;
            std::copy_n(rows_.begin() + static_cast<ptrdiff_t>(i), 4, rows_.begin() + static_cast<ptrdiff_t>(kept));
            kept += 4;
        }
        rows_.resize(kept);
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    static_assert(sizeof(SDL_FRect) == 4 * sizeof(float));
    if (!rows_.empty()) {
        SDL_RenderFillRectsF(renderer_, reinterpret_cast<const SDL_FRect*>(rows_.data()), static_cast<int>(rows_.size() / 4));
    }
}

bool SdlPainter::Shade(const SDL_FRect& band, SDL_Color color) {
    const int w = static_cast<int>(band.w), h = static_cast<int>(band.h);
    const int rgb = (color.r << 16) | (color.g << 8) | color.b;
    // One shade a colour (a popup's dimmed screen and its panel take turns every frame), made on
    // the colour's second sight as pictures are: a colour that changes every frame stays blended
    // by SDL's rectangles.
    auto it = std::find_if(shades_.begin(), shades_.end(), [rgb](const ShadeEntry& e) { return e.rgb == rgb; });
    if (it == shades_.end()) {
        if (shades_.size() >= kMaxShades) {
            auto oldest = std::min_element(shades_.begin(), shades_.end(),
                                           [](const ShadeEntry& a, const ShadeEntry& b) { return a.lastUsed < b.lastUsed; });
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            shades_.erase(oldest);
        }
        shades_.push_back(ShadeEntry{rgb, nullptr, 0, 0, frame_, frame_});
        unsettled_ = true;  // copied from its shade from the next frame's sight on
        return false;
    }
    it->lastUsed = frame_;
    if (!it->texture && it->firstSeen == frame_) {
        unsettled_ = true;
        return false;
    }
    if (!it->texture || it->w < w || it->h < h) {
        if (it->texture) SDL_DestroyTexture(it->texture);
        it->w = std::max(it->w, w), it->h = std::max(it->h, h);
        it->texture = SDL_CreateTexture(renderer_, shadeFormat_, SDL_TEXTUREACCESS_STREAMING, it->w, it->h);
        if (!it->texture) return false;
        SDL_SetTextureBlendMode(it->texture, SDL_BLENDMODE_BLEND);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_PixelFormat* format = SDL_AllocFormat(shadeFormat_);
        if (!format || SDL_LockTexture(it->texture, nullptr, &pixels, &pitch) != 0) {
            if (format) SDL_FreeFormat(format);
            SDL_DestroyTexture(it->texture);
            it->texture = nullptr;
            return false;
        }
        const Uint32 value = SDL_MapRGB(format, color.r, color.g, color.b);
        SDL_FreeFormat(format);
        for (int y = 0; y < it->h; ++y) {
            std::fill_n(reinterpret_cast<Uint32*>(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch), it->w, value);
        }
        SDL_UnlockTexture(it->texture);
    }
    SDL_SetTextureAlphaMod(it->texture, color.a);
    const SDL_Rect from{0, 0, w, h};
    return SDL_RenderCopyF(renderer_, it->texture, &from, &band) == 0;
}

SDL_Texture* SdlPainter::AtlasTexture(const AtlasImage& atlas) {
    if (atlas_ && atlasVersion_ == atlas.version) return atlas_;
    if (atlas.width <= 0 || atlas.height <= 0) return nullptr;
    Flush();
    DropPictures();  // scaled from the old pixels
    if (atlas_) {
        int w = 0, h = 0;
        SDL_QueryTexture(atlas_, nullptr, nullptr, &w, &h);
        if (w == atlas.width && h == atlas.height) {
            // New drawings in cells of the same image: the pixels change, the texture stays.
            SDL_RenderFlush(renderer_);
            SDL_UpdateTexture(atlas_, nullptr, atlas.rgba.data(), atlas.width * 4);
            atlasVersion_ = atlas.version;
            return atlas_;
        }
        SDL_RenderFlush(renderer_);
        SDL_DestroyTexture(atlas_);
    }
    atlas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas.width, atlas.height);
    atlasVersion_ = atlas.version;
    if (!atlas_) {
        static bool told = false;
        if (!told) Log::Warning(std::string("Pictures are not drawn: no atlas texture: ") + SDL_GetError());
        told = true;
        return nullptr;
    }
    SDL_UpdateTexture(atlas_, nullptr, atlas.rgba.data(), atlas.width * 4);
    // Pictures are shown at every size: sampled smoothly (the cells' glow room keeps neighbours apart).
    SDL_SetTextureScaleMode(atlas_, SDL_ScaleModeLinear);
    return atlas_;
}

void SdlPainter::DrawImage(const AtlasImage& atlas, const Rect& source, const Vector2 (&corners)[4], Color tint,
                           bool additive) {
    if (Deferring()) {
        Command& c = Add(Command::Op::Image, Bounds(corners), tint);
        c.first = Keep(corners);
        c.count = 4;
        c.atlas = &atlas;
        c.atlasVersion = atlas.version;
        c.source = source;
        c.additive = additive;
        return;
    }
    if (recording_) Record(DrawnItem::Kind::Picture, Bounds(corners), tint);
    SDL_Texture* texture = AtlasTexture(atlas);
    if (!texture) {
        // Filled in the tint instead: one record is enough.
        const bool was = recording_;
        recording_ = false;
        Painter::DrawImage(atlas, source, corners, tint, additive);
        recording_ = was;
        return;
    }
    UseBatch(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    if (software_ && blits_ && BlitUpright(atlas, texture, source, corners, c, additive)) return;
    const float iw = 1.0f / static_cast<float>(atlas.width), ih = 1.0f / static_cast<float>(atlas.height);
    const float u0 = source.xMin() * iw, u1 = source.xMax() * iw, v0 = source.yMin() * ih, v1 = source.yMax() * ih;
    const SDL_FPoint uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, c, uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    if (vertices_.size() > 60000) Flush();
}

bool SdlPainter::BlitUpright(const AtlasImage& atlas, SDL_Texture* texture, const Rect& source, const Vector2 (&corners)[4],
                             SDL_Color tint, bool additive) {
    // Upright: the left and right edges run straight down, the top and bottom straight across
    // (a picture turned half round is one mirrored both ways). Off by less than a twentieth of a
    // pixel over its whole edge, a picture turned a hair's breadth is drawn upright.
    constexpr float kSlack = 0.05f;
    const auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    if (!same(corners[0].x, corners[1].x) || !same(corners[2].x, corners[3].x) || !same(corners[1].y, corners[2].y) ||
        !same(corners[0].y, corners[3].y)) {
        return false;
    }
    if (tint.a == 0) return true;
    // The pixels whose centres the two triangles would have covered.
    const float left = std::min(corners[1].x, corners[2].x), right = std::max(corners[1].x, corners[2].x);
    const float top = std::min(corners[0].y, corners[1].y), bottom = std::max(corners[0].y, corners[1].y);
    const float x0 = std::ceil(left - 0.5f), x1 = std::ceil(right - 0.5f);
    const float y0 = std::ceil(top - 0.5f), y1 = std::ceil(bottom - 0.5f);
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Rect from{static_cast<int>(std::lround(source.xMin())), static_cast<int>(std::lround(source.yMin())),
                  static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    if (from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 || from.x + from.w > atlas.width || from.y + from.h > atlas.height) {
        return true;
    }
    const SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
    // The source's top-left corner shows at corners[1]: right of the top-right one, the picture
    // is mirrored across; under the bottom-left one, mirrored up and down.
    int flip = SDL_FLIP_NONE;
    if (corners[1].x > corners[2].x) flip |= SDL_FLIP_HORIZONTAL;
    if (corners[1].y > corners[0].y) flip |= SDL_FLIP_VERTICAL;
    Flush();  // what was queued before lies under the picture
    const int blend = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const PictureKey key{from.x, from.y, from.w, from.h, static_cast<int>(to.w), static_cast<int>(to.h), flip,
                         (uint32_t{tint.r} << 24) | (uint32_t{tint.g} << 16) | (uint32_t{tint.b} << 8) | tint.a};
    const Shown* shown = ShownPicture(atlas, key);
    if (!shown) unsettled_ = true;  // scaled as it is copied until its own copy is made
    if (shown) {
        if (!shown->texture) return true;  // nothing but clear pixels
        SDL_SetTextureBlendMode(shown->texture, static_cast<SDL_BlendMode>(blend));
        const SDL_FRect part{to.x + static_cast<float>(shown->kept.x), to.y + static_cast<float>(shown->kept.y),
                             static_cast<float>(shown->kept.w), static_cast<float>(shown->kept.h)};
        SDL_RenderCopyF(renderer_, shown->texture, nullptr, &part);
        return true;
    }
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer_, texture, &from, &to);
    else SDL_RenderCopyExF(renderer_, texture, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The batched triangles carry their tint in their corners: the texture's own stays white.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

size_t SdlPainter::PictureKeyHash::operator()(const PictureKey& k) const {
    uint64_t h = Mix(static_cast<uint64_t>(k.x) << 32 | static_cast<uint32_t>(k.y), static_cast<uint64_t>(k.w) << 32 | static_cast<uint32_t>(k.h));
    h = Mix(h, static_cast<uint64_t>(k.width) << 32 | static_cast<uint32_t>(k.height));
    return static_cast<size_t>(Mix(h, static_cast<uint64_t>(k.flip) << 32 | k.tint));
}

const SdlPainter::Shown* SdlPainter::ShownPicture(const AtlasImage& atlas, const PictureKey& key) {
    // Seen for the first time, a picture is scaled by the renderer as it is copied: one that
    // changes size every frame (growing in, say) never costs more than that. Seen again, it is
    // scaled, mirrored and tinted once into a picture of its own, copied as it is from then on.
    auto [it, fresh] = pictures_.try_emplace(key);
    Shown& shown = it->second;
    shown.lastUsed = frame_;
    if (fresh) shown.firstSeen = frame_;
    if (shown.made) return &shown;
    if (shown.firstSeen == frame_) return nullptr;
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(atlas.rgba.data()) + (static_cast<size_t>(key.y) * static_cast<size_t>(atlas.width) + static_cast<size_t>(key.x)) * 4,
        key.w, key.h, 32, atlas.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32);
    // The same smooth scaling the renderer's own scaled copy does.
    const bool made = cell && scaled && SDL_SoftStretchLinear(cell, nullptr, scaled, nullptr) == 0;
    if (made) {
        shown.texture = TintedCopy(static_cast<const uint8_t*>(scaled->pixels), scaled->w, scaled->h, scaled->pitch, key.tint,
                                   key.flip, &shown.kept);
        shown.made = shown.texture || shown.kept.w == 0;
    }
    if (scaled) SDL_FreeSurface(scaled);
    if (cell) SDL_FreeSurface(cell);
    return shown.made ? &shown : nullptr;
}

SDL_Texture* SdlPainter::TintedCopy(const uint8_t* rgba, int w, int h, int pitch, uint32_t tint, int flip, Block* kept) {
    const uint32_t tr = tint >> 24, tg = (tint >> 16) & 0xFF, tb = (tint >> 8) & 0xFF, ta = tint & 0xFF;
    const bool flipX = (flip & SDL_FLIP_HORIZONTAL) != 0, flipY = (flip & SDL_FLIP_VERTICAL) != 0;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    scratch_.resize(rowBytes * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = rgba + static_cast<ptrdiff_t>(y) * pitch;
        uint8_t* out = scratch_.data() + static_cast<size_t>(flipY ? h - 1 - y : y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = in + static_cast<ptrdiff_t>(x) * 4;
            uint8_t* q = out + static_cast<ptrdiff_t>(flipX ? w - 1 - x : x) * 4;
            // Tinted as SDL's copies modulate: each channel times the tint's, over 255.
            q[0] = static_cast<uint8_t>(p[0] * tr / 255);
            q[1] = static_cast<uint8_t>(p[1] * tg / 255);
            q[2] = static_cast<uint8_t>(p[2] * tb / 255);
            q[3] = static_cast<uint8_t>(p[3] * ta / 255);
        }
    }
    // Clear pixels change nothing under them, blended or added: only the block around the rest
    // is kept (a drawing's glow room and the corners it leaves empty are never copied).
    Block part{0, 0, w, h};
    if (kept) {
        int x0 = w, x1 = -1, y0 = h, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = scratch_.data() + static_cast<size_t>(y) * rowBytes;
            for (int x = 0; x < w; ++x) {
                if (row[static_cast<size_t>(x) * 4 + 3] == 0) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        part = x1 < 0 ? Block{} : Block{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        *kept = part;
        if (part.w == 0) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
    if (!texture) return nullptr;
    const uint8_t* pixels = scratch_.data() + static_cast<size_t>(part.y) * rowBytes + static_cast<size_t>(part.x) * 4;
    if (pictureFormat_ != SDL_PIXELFORMAT_RGBA32) {
        converted_.resize(scratch_.size());
        SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_RGBA32, pixels, static_cast<int>(rowBytes), pictureFormat_,
                          converted_.data(), static_cast<int>(rowBytes));
        pixels = converted_.data();
    }
    SDL_UpdateTexture(texture, nullptr, pixels, static_cast<int>(rowBytes));
    return texture;
}

void SdlPainter::DropPictures() {
    for (auto& [key, shown] : pictures_) {
        if (shown.texture) SDL_DestroyTexture(shown.texture);
    }
    pictures_.clear();
}

void SdlPainter::SetClip(const Rect* pixels) {
    if (Deferring()) {
        Command& c = commands_.emplace_back();
        c.op = Command::Op::Clip;
        c.clipOn = pixels != nullptr;
        if (pixels) c.source = *pixels;
        return;
    }
    Flush();  // what was queued before keeps the clip it was drawn under
    clipped_ = pixels != nullptr;
    if (pixels) clip_ = *pixels;
    if (!pixels && !region_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect region{regionRect_.x, regionRect_.y, regionRect_.w, regionRect_.h};
    SDL_Rect r = region_ ? region : SDL_Rect{0, 0, width(), height()};
    if (pixels) {
        const int x0 = static_cast<int>(std::floor(pixels->xMin())), y0 = static_cast<int>(std::floor(pixels->yMin()));
        const int x1 = static_cast<int>(std::ceil(pixels->xMax())), y1 = static_cast<int>(std::ceil(pixels->yMax()));
        const SDL_Rect own{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (!region_) {
            SDL_RenderSetClipRect(renderer_, &own);
            return;
        }
        if (!SDL_IntersectRect(&own, &region, &r)) r = SDL_Rect{0, 0, 0, 0};
    }
    // SDL takes an empty clip for none at all: nothing of this element lies in the region.
    regionEmpty_ = r.w <= 0 || r.h <= 0;
    if (!regionEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::Flush() {
    if (!indices_.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

const std::vector<_TTF_Font*>& SdlPainter::FontsFor(int pixels, FontStyle style) {
    const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    const int key = pixels * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    FontList fonts = OpenFonts(pixels, bold);
    if (fonts.empty()) {
        static bool told = false;
        if (!told) Log::Warning("Text is not drawn: no font at " + FontPath(bold) + ": " + TTF_GetError());
        told = true;
    }
    return fonts_[key] = std::move(fonts);
}

SdlPainter::TextEntry* SdlPainter::TextSlot(const TextDraw& d) {
    const int pixels = std::clamp(static_cast<int>(std::lround(d.pixelSize)), 1, kMaxFontPixels);
    const bool bold = d.style == FontStyle::Bold || d.style == FontStyle::BoldAndItalic;
    const int wrapWidth = d.wrap ? std::max(1, static_cast<int>(d.size.x)) : 0;
    // The box a label must fit in: a line too long for it is drawn smaller.
    const int boxW = static_cast<int>(d.size.x), boxH = static_cast<int>(d.size.y);
    uint64_t key = HashText(d.text);
    key = Mix(key, static_cast<uint64_t>(pixels));
    key = Mix(key, static_cast<uint64_t>(wrapWidth));
    key = Mix(key, (static_cast<uint64_t>(boxW) << 20) ^ static_cast<uint64_t>(boxH));
    key = Mix(key, (bold ? 2u : 0u) | (d.richText ? 1u : 0u));
    auto& slot = texts_[key];
    if (!slot || slot->raw != d.text || slot->pixels != pixels || slot->wrapWidth != wrapWidth || slot->bold != bold ||
        slot->richText != d.richText || slot->boxW != boxW || slot->boxH != boxH) {
        slot = std::make_unique<TextEntry>();
        slot->raw = std::string(d.text);
        slot->richText = d.richText;
        slot->pixels = pixels;
        slot->bold = bold;
        slot->wrapWidth = wrapWidth;
        slot->boxW = boxW;
        slot->boxH = boxH;
        const std::string shown = Text::Visible(d.text, d.richText);
        int size = pixels;
        for (int attempt = 0; !shown.empty() && attempt < 4; ++attempt) {
            const FontList& fonts = FontsFor(size, d.style);
            if (fonts.empty()) return slot.get();
            SDL_Surface* s = RenderTextSurface(fonts, shown, wrapWidth);
            if (!s) break;
            // Too wide (one line) or too tall (wrapped) for its box by more than a little:
            // smaller, down to a floor that stays readable. Wrapped text breaks between words
            // only, so its longest word must fit a line too.
            float over = std::max(boxW > 4 && !d.wrap ? static_cast<float>(s->w) / static_cast<float>(boxW) : 0.0f,
                                  boxH > 4 ? static_cast<float>(s->h) / (static_cast<float>(boxH) * 1.15f) : 0.0f);
            // A word even a pixel wider than its line is broken inside by the wrapping: it must fit.
            const float wordOver = d.wrap && boxW > 4 ? static_cast<float>(WidestPiece(fonts, shown)) / static_cast<float>(boxW) : 0.0f;
            constexpr int kSmallest = 9;
            if ((over > 1.02f || wordOver > 1.0f) && size > kSmallest && attempt < 3) {
                over = std::max(over, wordOver);
                SDL_FreeSurface(s);
                size = std::max(kSmallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) / over)));
                continue;
            }
            slot->texture = SDL_CreateTextureFromSurface(renderer_, s);
            slot->drawnPixels = size;
            slot->w = s->w;
            slot->h = s->h;
            if (software_) slot->letters = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            break;
        }
    }
    slot->lastUsed = frame_;
    return slot.get();
}

// Where a text's letters land: its texture's size placed in its box by its alignment.
SDL_FRect SdlPainter::TextPlace(const TextDraw& d, const TextEntry& slot) {
    const int col = static_cast<int>(d.alignment) % 3, row = static_cast<int>(d.alignment) / 3;
    const float x = d.min.x + (d.size.x - static_cast<float>(slot.w)) * 0.5f * static_cast<float>(col);
    const float y = d.min.y + (d.size.y - static_cast<float>(slot.h)) * 0.5f * static_cast<float>(row);
    return SDL_FRect{x, y, static_cast<float>(slot.w), static_cast<float>(slot.h)};
}

void SdlPainter::DrawText(const TextDraw& d) {
    if (Deferring()) {
        TextEntry* slot = TextSlot(d);
        if (!slot || !slot->texture) return;
        const SDL_FRect to = TextPlace(d, *slot);
        Command& c = Add(Command::Op::Text, Rect(to.x, to.y, to.w, to.h), d.color);
        c.text = d;
        // Kept in a string the last frames left (no allocation once the texts are known).
        if (stringsUsed_ < strings_.size()) strings_[stringsUsed_].assign(d.text);
        else strings_.emplace_back(d.text);
        c.first = static_cast<uint32_t>(stringsUsed_++);
        return;
    }
    TextEntry* slot = TextSlot(d);
    if (!slot || !slot->texture) return;
    const int wrapWidth = d.wrap ? std::max(1, static_cast<int>(d.size.x)) : 0;

    Flush();  // the shapes drawn before this text stay under it
    const SDL_FRect to = TextPlace(d, *slot);
    const uint32_t rgba = (uint32_t{Byte(d.color.r)} << 24) | (uint32_t{Byte(d.color.g)} << 16) | (uint32_t{Byte(d.color.b)} << 8) |
                          Byte(d.color.a);
    SDL_Texture* tinted = nullptr;
    if (slot->letters && rgba != 0xFFFFFFFFu) {
        if (!slot->tinted || slot->tint != rgba) {
            // Made once the colour outlasted the frame it came in (a frame painted in several
            // rectangles draws a text once a rectangle, and shows it as one painted whole).
            if (slot->lastColor == rgba && slot->colorFrame != frame_) {
                if (slot->tinted) SDL_DestroyTexture(slot->tinted);
                slot->tinted = TintedCopy(static_cast<const uint8_t*>(slot->letters->pixels), slot->letters->w, slot->letters->h,
                                          slot->letters->pitch, rgba, 0);
                slot->tint = rgba;
            }
        }
        if (slot->tinted && slot->tint == rgba) tinted = slot->tinted;
        else unsettled_ = true;  // its coloured copy is made when it is drawn so again
    }
    if (slot->lastColor != rgba) {
        slot->lastColor = rgba;
        slot->colorFrame = frame_;
    }
    if (tinted) {
        SDL_SetTextureBlendMode(tinted, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, tinted, nullptr, &to);
    } else {
        SDL_SetTextureColorMod(slot->texture, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
        SDL_SetTextureAlphaMod(slot->texture, Byte(d.color.a));
        SDL_RenderCopyF(renderer_, slot->texture, nullptr, &to);
    }
    if (recording_) {
        Record(DrawnItem::Kind::Text, Rect(to.x, to.y, to.w, to.h), d.color);
        DrawnItem& item = record_.back();
        item.text = Text::Visible(d.text, d.richText);
        item.box = Rect(d.min.x, d.min.y, d.size.x, d.size.y);
        item.pixels = slot->drawnPixels;
        const FontList& fonts = FontsFor(slot->drawnPixels, d.style);
        item.lineStarts = LineStarts(fonts, item.text, wrapWidth);
    }
}

bool SdlPainter::Deferring() const { return retain_ && !recording_ && !executing_ && frame_ >= restUntil_; }

void SdlPainter::RedrawChangesOnly(bool on) {
    retain_ = on && software_;
    whole_ = true;
    lastCommands_.clear();
}

bool SdlPainter::Same(const Command& a, const Command& b) const {
    if (a.op != b.op || !(a.color == b.color)) return false;
    const auto points = [](const std::vector<Vector2>& x, uint32_t i, const std::vector<Vector2>& y, uint32_t j, uint32_t n) {
        return std::equal(x.begin() + i, x.begin() + i + n, y.begin() + j);
    };
    switch (a.op) {
        case Command::Op::Clear: return true;
        case Command::Op::Clip: return a.clipOn == b.clipOn && (!a.clipOn || a.source == b.source);
        case Command::Op::Fan: return a.count == b.count && points(points_, a.first, lastPoints_, b.first, a.count);
        case Command::Op::Around:
            return a.count == b.count && a.count2 == b.count2 && points(points_, a.first, lastPoints_, b.first, a.count) &&
                   points(points_, a.second, lastPoints_, b.second, a.count2);
        case Command::Op::Image:
            return a.atlas == b.atlas && a.atlasVersion == b.atlasVersion && a.source == b.source && a.additive == b.additive &&
                   points(points_, a.first, lastPoints_, b.first, 4);
        case Command::Op::Text: {
            const TextDraw& x = a.text;
            const TextDraw& y = b.text;
            return a.bounds == b.bounds && strings_[a.first] == lastStrings_[b.first] && x.richText == y.richText &&
                   x.pixelSize == y.pixelSize && x.style == y.style && x.alignment == y.alignment && x.wrap == y.wrap &&
                   x.min == y.min && x.size == y.size;
        }
    }
    return false;
}

void SdlPainter::Execute(const Command& c) {
    switch (c.op) {
        case Command::Op::Clear: {
            if (!region_) {
                Clear(c.color);
                return;
            }
            // SDL's clear ignores the clip: the region is filled as the clear fills it.
            Flush();
            batchTexture_ = nullptr;
            batchBlend_ = SDL_BLENDMODE_NONE;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255);
            const SDL_Rect region{regionRect_.x, regionRect_.y, regionRect_.w, regionRect_.h};
            SDL_RenderFillRect(renderer_, &region);
            return;
        }
        case Command::Op::Clip: {
            const Rect clip = c.source;
            SetClip(c.clipOn ? &clip : nullptr);
            return;
        }
        case Command::Op::Fan: FillFan(std::span<const Vector2>(points_.data() + c.first, c.count), c.color); return;
        case Command::Op::Around:
            FillAround(std::span<const Vector2>(points_.data() + c.first, c.count),
                       std::span<const Vector2>(points_.data() + c.second, c.count2), c.color);
            return;
        case Command::Op::Image: {
            const Vector2 corners[4] = {points_[c.first], points_[c.first + 1], points_[c.first + 2], points_[c.first + 3]};
            DrawImage(*c.atlas, c.source, corners, c.color, c.additive);
            return;
        }
        case Command::Op::Text: {
            TextDraw d = c.text;
            d.text = strings_[c.first];
            DrawText(d);
            return;
        }
    }
}

void SdlPainter::Paint() {
    const int w = width(), h = height();
    const Rect screen(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    bool whole = whole_ || lastCommands_.empty() || w != lastWidth_ || h != lastHeight_;
    whole_ = false;
    lastWidth_ = w, lastHeight_ = h;
    // Pictures from a repainted atlas are all scaled anew.
    for (const Command& c : commands_) {
        if (c.op == Command::Op::Image && (!atlas_ || c.atlasVersion != atlasVersion_)) whole = true;
    }
    // What differs from the last frame: the commands between the longest run alike at the start
    // and the one at the end, as they were and as they are, and what was drawn unsettled.
    std::vector<Rect>& regions = regions_;
    regions.clear();
    if (!whole) {
        const size_t n = commands_.size(), m = lastCommands_.size();
        size_t p = 0, q = 0;
        while (p < n && p < m && Same(commands_[p], lastCommands_[p])) ++p;
        while (q < n - p && q < m - p && Same(commands_[n - 1 - q], lastCommands_[m - 1 - q])) ++q;
        const auto changed = [&](const Command& c) {
            // A clip that changes changes what every command after it shows.
            if (c.op == Command::Op::Clip) whole = true;
            else regions.push_back(c.bounds);
        };
        for (size_t i = p; i < n - q && !whole; ++i) changed(commands_[i]);
        for (size_t j = p; j < m - q && !whole; ++j) changed(lastCommands_[j]);
        regions.insert(regions.end(), unsettledRegions_.begin(), unsettledRegions_.end());
    }
    unsettledRegions_.clear();
    // Whole pixels inside the frame, overlapping ones joined; a large share is drawn whole.
    if (!whole) {
        for (Rect& r : regions) {
            const float x0 = std::max(0.0f, r.xMin()), y0 = std::max(0.0f, r.yMin());
            const float x1 = std::min(screen.xMax(), r.xMax()), y1 = std::min(screen.yMax(), r.yMax());
            r = x1 > x0 && y1 > y0 ? Rect::MinMaxRect(x0, y0, x1, y1) : Rect();
        }
        std::erase_if(regions, [](const Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; });
        // Each rectangle joins the first one kept that it touches, in one pass. Kept ones may come
        // to overlap: painting a rectangle again paints it from its clear up, the same pixels.
        constexpr float kNear = 4.0f;
        size_t kept = 0;
        for (size_t i = 0; i < regions.size(); ++i) {
            const Rect b = regions[i];
            bool joined = false;
            for (size_t j = 0; j < kept && !joined; ++j) {
                const Rect a = regions[j];
                if (a.xMin() > b.xMax() + kNear || b.xMin() > a.xMax() + kNear || a.yMin() > b.yMax() + kNear || b.yMin() > a.yMax() + kNear)
                    continue;
                regions[j] = Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()), std::max(a.xMax(), b.xMax()),
                                              std::max(a.yMax(), b.yMax()));
                joined = true;
            }
            if (!joined) regions[kept++] = b;
        }
        regions.resize(kept);
        float area = 0.0f;
        for (const Rect& r : regions) area += r.width * r.height;
        if (area > 0.5f * screen.width * screen.height) whole = true;
    }
    // Each command's reach in whole pixels, in a list of its own: every rectangle reads it once.
    if (!whole) {
        reach_.clear();
        for (const Command& c : commands_) {
            const bool always = c.op == Command::Op::Clip || c.op == Command::Op::Clear;
            reach_.push_back(always ? Block{0, 0, -1, -1}
                                    : Block{static_cast<int>(c.bounds.xMin()), static_cast<int>(c.bounds.yMin()),
                                            static_cast<int>(c.bounds.xMax()), static_cast<int>(c.bounds.yMax())});
        }
        // Painting by rectangles runs a command once for each rectangle it reaches, over the part
        // of it inside: a frame where that comes to more than painting it whole (a round, where
        // much moves) is painted whole. Each run is reckoned its pixels and a fixed share for
        // working out its shape.
        constexpr double kRun = 256.0;
        double byRegions = 0.0, byWhole = static_cast<double>(screen.width) * screen.height;
        for (const Block& b : reach_) {
            if (b.w >= 0) byWhole += kRun + static_cast<double>(std::max(0, b.w - b.x)) * std::max(0, b.h - b.y);
        }
        for (const Rect& r : regions) {
            const int x0 = static_cast<int>(r.xMin()), y0 = static_cast<int>(r.yMin());
            const int x1 = static_cast<int>(r.xMax()), y1 = static_cast<int>(r.yMax());
            byRegions += static_cast<double>(x1 - x0) * (y1 - y0);
            for (const Block& b : reach_) {
                if (b.w < 0 || b.x >= x1 || b.w <= x0 || b.y >= y1 || b.h <= y0) continue;
                byRegions += kRun + static_cast<double>(std::min(b.w, x1) - std::max(b.x, x0)) * (std::min(b.h, y1) - std::max(b.y, y0));
            }
        }
        if (byRegions > byWhole) whole = true;
    }
    executing_ = true;
    const auto run = [&](const Command& c) {
        Execute(c);
        if (unsettled_) unsettledRegions_.push_back(c.bounds);
        unsettled_ = false;
    };
    // Frames painted whole one after another (a round, where much moves) pay for keeping and
    // setting them against each other for nothing: after a second of them, the next two are
    // painted as they are asked, and then kept again.
    constexpr int kWholeRun = 60, kRest = 120;
    wholeRun_ = whole ? wholeRun_ + 1 : 0;
    if (wholeRun_ >= kWholeRun) {
        wholeRun_ = 0;
        restUntil_ = frame_ + 1 + kRest;
    }
    if (whole) {
        for (const Command& c : commands_) run(c);
        changed_ = true;
        paintedRegions_ = 0;
    } else {
        paintedRegions_ = static_cast<int>(regions.size());
        for (const Rect& r : regions) {
            region_ = true;
            regionEmpty_ = false;
            regionRect_ = Block{static_cast<int>(r.xMin()), static_cast<int>(r.yMin()), static_cast<int>(r.width), static_cast<int>(r.height)};
            const SDL_Rect region{regionRect_.x, regionRect_.y, regionRect_.w, regionRect_.h};
            SDL_RenderSetClipRect(renderer_, &region);
            const int x0 = regionRect_.x, y0 = regionRect_.y, x1 = regionRect_.x + regionRect_.w, y1 = regionRect_.y + regionRect_.h;
            for (size_t i = 0; i < commands_.size(); ++i) {
                const Block& b = reach_[i];  // x0, y0, x1, y1; a clip or the clear has none
                if (b.w < 0) {
                    run(commands_[i]);
                    continue;
                }
                if (regionEmpty_ || b.x >= x1 || b.w <= x0 || b.y >= y1 || b.h <= y0) continue;
                run(commands_[i]);
            }
            Flush();
        }
        region_ = false;
        regionEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        changed_ = !regions.empty();
    }
    executing_ = false;
    std::swap(commands_, lastCommands_);
    std::swap(points_, lastPoints_);
    std::swap(strings_, lastStrings_);
    commands_.clear();
    points_.clear();
    stringsUsed_ = 0;
}

void SdlPainter::EndFrame() {
    if (retain_ && !recording_ && frame_ >= restUntil_) {
        Paint();
    } else {
        whole_ = true;  // painted as it was asked: the next frame kept has nothing to set against
        changed_ = true;
    }
    Flush();
    ++frame_;
    if (frame_ % 30 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second || frame_ - it->second->lastUsed > kTextKeepFrames) it = texts_.erase(it);
        else ++it;
    }
    for (auto it = shades_.begin(); it != shades_.end();) {
        if (frame_ - it->lastUsed <= kTextKeepFrames) {
            ++it;
            continue;
        }
        if (it->texture) SDL_DestroyTexture(it->texture);
        it = shades_.erase(it);
    }
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (frame_ - it->second.lastUsed <= kTextKeepFrames) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = pictures_.erase(it);
    }
}

TextExtent MeasureText(const TextDraw& d) {
    TextExtent out;
    const int pixels = std::clamp(static_cast<int>(std::lround(d.pixelSize)), 1, kMaxFontPixels);
    const bool bold = d.style == FontStyle::Bold || d.style == FontStyle::BoldAndItalic;
    // One font per size and weight for the whole run (measuring is for checks, not every
    // frame), closed when the program ends.
    struct Fonts {
        std::unordered_map<int, FontList> open;
        ~Fonts() {
            for (auto& [key, list] : open) {
                for (TTF_Font* font : list) TTF_CloseFont(font);
            }
        }
    };
    static Fonts fonts;
    const int key = pixels * 2 + (bold ? 1 : 0);
    auto it = fonts.open.find(key);
    if (it == fonts.open.end()) it = fonts.open.emplace(key, OpenFonts(pixels, bold)).first;
    const FontList& list = it->second;
    if (list.empty()) return out;
    out.measured = true;
    const std::string shown = Text::Visible(d.text, d.richText);
    if (shown.empty()) return out;
    const int wrapWidth = d.wrap ? std::max(1, static_cast<int>(d.size.x)) : 0;
    if (SDL_Surface* s = RenderTextSurface(list, shown, wrapWidth)) {
        out.width = static_cast<float>(s->w);
        out.height = static_cast<float>(s->h);
        SDL_FreeSurface(s);
    }
    out.widestWord = static_cast<float>(WidestPiece(list, shown));
    return out;
}

// ---------------------------------------------------------------- off-screen

std::unique_ptr<OffscreenImage> OffscreenImage::Create(int width, int height, std::string* error) {
    auto image = std::unique_ptr<OffscreenImage>(new OffscreenImage());
    image->surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (image->surface_) image->renderer_ = SDL_CreateSoftwareRenderer(image->surface_);
    if (!image->renderer_) {
        if (error) *error = std::string("cannot make an off-screen image: ") + SDL_GetError();
        return nullptr;
    }
    image->painter_ = std::make_unique<SdlPainter>(image->renderer_);
    return image;
}

OffscreenImage::~OffscreenImage() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int OffscreenImage::width() const { return surface_->w; }
int OffscreenImage::height() const { return surface_->h; }

void OffscreenImage::Draw(FrameDrawer& drawer) {
    drawer.Draw(*painter_);
    painter_->EndFrame();
    SDL_RenderFlush(renderer_);
}

void OffscreenImage::KeepRecord(bool on) { painter_->KeepRecord(on); }
void OffscreenImage::RedrawChangesOnly(bool on) { painter_->RedrawChangesOnly(on); }
int OffscreenImage::paintedRegions() const { return painter_->paintedRegions(); }
bool OffscreenImage::changed() const { return painter_->changed(); }
const std::vector<DrawnItem>& OffscreenImage::record() const { return painter_->record(); }
void OffscreenImage::BlitUprightPictures(bool on) { painter_->BlitUprightPictures(on); }

uint32_t OffscreenImage::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;  // RGBA32: bytes R, G, B, A
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

bool OffscreenImage::WritePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + path + ": " + why;
        return false;
    };
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(surface_->w);
    png.height = static_cast<png_uint_32>(surface_->h);
    png.format = PNG_FORMAT_RGBA;
    // Write beside the target, then rename, so a reader never sees half a picture.
    const std::string partial = path + ".part";
    if (!png_image_write_to_file(&png, partial.c_str(), 0, surface_->pixels, surface_->pitch, nullptr)) {
        std::remove(partial.c_str());
        return fail(png.message);
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return fail("rename failed");
    }
    return true;
}

}  // namespace engine::sdl
