#include "FrameCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "ScreenCheck.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "framework/popups/PopupManager.h"

namespace framecheck {
namespace {

using engine::DrawLayer;
using engine::Rect;
using engine::sdl::DrawnItem;
using screencheck::PathOf;

constexpr float kSlack = 3.0f;  // pixels a drawn edge may pass another by (rounding, a glyph's overhang)

std::string Round(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Describe(Rect r) { return Round(r.x) + "," + Round(r.y) + " " + Round(r.width) + "x" + Round(r.height); }

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
Rect Union(Rect a, Rect b) {
    return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}
bool Contains(Rect r, float x, float y) { return x >= r.x && x <= r.xMax() && y >= r.y && y <= r.yMax(); }
bool Inside(Rect inner, Rect outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.xMax() <= outer.xMax() + slack &&
           inner.yMax() <= outer.yMax() + slack;
}
// The gap between two rectangles (0 when they touch or overlap).
float Gap(Rect a, Rect b) {
    const float dx = std::max({0.0f, b.x - a.xMax(), a.x - b.xMax()});
    const float dy = std::max({0.0f, b.y - a.yMax(), a.y - b.yMax()});
    return std::sqrt(dx * dx + dy * dy);
}

engine::GameObject* ObjectOf(const DrawnItem& item) { return item.element ? item.element->gameObject() : nullptr; }
bool Under(engine::GameObject* g, engine::GameObject* root) {
    return g && root && (g == root || g->transform()->IsChildOf(root->transform()));
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
// A letter of any script: ASCII letters, and every byte of a character past ASCII.
bool HasLetter(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || std::isalpha(u);
    });
}
// Digits with nothing but separators, signs and a multiplier's "x" round them ("1,100", "0/200",
// "x1", "+5", "12:04", "75%").
bool BareNumber(const std::string& s) {
    bool digit = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto u = static_cast<unsigned char>(s[i]);
        if (std::isdigit(u)) digit = true;
        else if (std::string_view(" \t\n.,:/+-%()x").find(s[i]) != std::string_view::npos) continue;
        else if (s.compare(i, 2, "\xC3\x97") == 0) ++i;  // ×
        else return false;
    }
    return digit;
}

bool Visible(const DrawnItem& item) { return item.color.a >= 0.1f; }

// Where an item shows: its rectangle cut to its clip (empty when clipped away).
Rect Shown(const DrawnItem& item) { return item.clipped ? Intersect(item.rect, item.clip) : item.rect; }

struct Frame {
    std::vector<DrawnItem> items;  // what shows, in drawing order
    std::vector<DrawnItem> dimmed;  // the interface drawn under the last cover, dimmed by it
    std::map<engine::GameObject*, Rect> drawnBy;  // each element's shapes and pictures together
    engine::GameObject* cover = nullptr;  // what drew the last thing covering the whole screen
    float w = 0, h = 0;
};

// The element's nearest ancestor that drew a shape or picture whose rectangle holds the point: the
// panel or face the element lies on (null: the screen).
engine::GameObject* PanelOf(const Frame& f, engine::GameObject* g, float x, float y, Rect* rect) {
    for (engine::Transform* t = g ? g->transform()->parent() : nullptr; t; t = t->parent()) {
        auto it = f.drawnBy.find(t->gameObject());
        if (it == f.drawnBy.end()) continue;
        if (!Contains(it->second, x, y)) continue;
        *rect = it->second;
        return it->first;
    }
    return nullptr;
}

engine::GameObject* ButtonOf(engine::GameObject* g) {
    for (engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
        if (auto* b = t->gameObject()->GetComponent<engine::Button>(); b && b->enabled()) return t->gameObject();
    }
    return nullptr;
}

std::string Quote(const std::string& text) {
    std::string s = text.substr(0, 40);
    for (char& c : s) {
        if (c == '\n') c = ' ';
    }
    return "'" + s + "'";
}

void CheckOrder(const std::vector<DrawnItem>& all, std::vector<Fault>& out) {
    bool interface = false;
    for (const DrawnItem& item : all) {
        if (item.layer == DrawLayer::Interface && Visible(item)) interface = true;
        if (interface && (item.layer == DrawLayer::Background || item.layer == DrawLayer::World)) {
            out.push_back({std::string(item.layer == DrawLayer::Background ? "the sky" : "the world") + " is drawn over the interface",
                           "at " + Describe(item.rect)});
            return;
        }
    }
}

void CheckTexts(const Frame& f, std::vector<Fault>& out) {
    struct T {
        const DrawnItem* item;
        Rect at;
        bool whole;  // not cut by its scroll view
    };
    std::vector<T> texts;
    for (const DrawnItem& item : f.items) {
        if (item.kind != DrawnItem::Kind::Text || Blank(item.text) || !Visible(item)) continue;
        const Rect at = Shown(item);
        if (at.width <= kSlack || at.height <= kSlack) continue;
        texts.push_back({&item, at, at.width >= item.rect.width - kSlack && at.height >= item.rect.height - kSlack});
    }
    for (const T& t : texts) {
        engine::GameObject* g = ObjectOf(*t.item);
        const std::string what = "text " + (g ? PathOf(g) : std::string("?"));
        const std::string shown = Quote(t.item->text) + " at " + Describe(t.item->rect);
        if (t.whole && !Inside(t.at, {0, 0, f.w, f.h}, kSlack)) out.push_back({what + " runs off the screen", shown});
        if (!t.whole) continue;
        // On a button when its box's middle is on it; else on the panel its box's middle lies in.
        const float cx = t.item->box.x + t.item->box.width * 0.5f, cy = t.item->box.y + t.item->box.height * 0.5f;
        Rect holder;
        engine::GameObject* button = ButtonOf(g);
        auto face = button ? f.drawnBy.find(button) : f.drawnBy.end();
        if (face != f.drawnBy.end() && button != g && Contains(face->second, cx, cy)) {
            if (!Inside(t.at, face->second, kSlack))
                out.push_back({what + " runs past its button " + PathOf(button), shown + " on " + Describe(face->second)});
        } else if (engine::GameObject* panel = PanelOf(f, g, cx, cy, &holder)) {
            if (!Inside(t.at, holder, kSlack)) out.push_back({what + " runs past its panel " + PathOf(panel), shown + " on " + Describe(holder)});
        }
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Rect a = texts[i].at, b = texts[j].at;
            const Rect o = Intersect(a, b);
            // Lines of a font stand a little apart: their boxes may touch by a quarter of a line.
            if (o.width <= kSlack || o.height <= std::max(kSlack, 0.25f * std::min(a.height, b.height))) continue;
            // A text drawn twice at one spot is a shadow or an outline.
            if (texts[i].item->text == texts[j].item->text && Gap(a, b) == 0.0f && std::fabs(a.x - b.x) <= kSlack &&
                std::fabs(a.y - b.y) <= kSlack)
                continue;
            engine::GameObject* ga = ObjectOf(*texts[i].item);
            engine::GameObject* gb = ObjectOf(*texts[j].item);
            if (ga == gb) continue;
            out.push_back({"text " + (ga ? PathOf(ga) : "?") + " and text " + (gb ? PathOf(gb) : "?") + " are drawn over each other",
                           Quote(texts[i].item->text) + " at " + Describe(a) + ", " + Quote(texts[j].item->text) + " at " + Describe(b)});
        }
    }
}

// A number says what it counts with a text of letters or a picture beside it, in its panel.
void CheckNumbers(const Frame& f, std::vector<Fault>& out) {
    for (const DrawnItem& n : f.items) {
        if (n.kind != DrawnItem::Kind::Text || !Visible(n) || !BareNumber(n.text)) continue;
        const Rect at = Shown(n);
        if (at.width <= kSlack || at.height <= kSlack) continue;
        engine::GameObject* g = ObjectOf(n);
        Rect panel{0, 0, f.w, f.h};
        PanelOf(f, g, at.x + at.width * 0.5f, at.y + at.height * 0.5f, &panel);
        // On a button, what else the button shows speaks for the number (a price's coin); else
        // only what stands beside it in its panel does.
        engine::GameObject* button = ButtonOf(g);
        auto face = button ? f.drawnBy.find(button) : f.drawnBy.end();
        const bool small = face != f.drawnBy.end() && Contains(face->second, at.x + at.width * 0.5f, at.y + at.height * 0.5f);
        if (small) panel = face->second;
        const float near = std::max(40.0f, 2.0f * at.height);
        // A count of a total ("3 / 5") is said by the title of its row: a text beside it under
        // the same parent.
        const bool count = n.text.find('/') != std::string::npos;
        engine::Transform* row = g ? g->transform()->parent() : nullptr;
        bool said = false;
        for (const DrawnItem& other : f.items) {
            if (&other == &n || !Visible(other)) continue;
            const bool words = other.kind == DrawnItem::Kind::Text && !Blank(other.text) && HasLetter(other.text);
            if (words && count && row && ObjectOf(other) && ObjectOf(other)->transform()->parent() == row) {
                said = true;
                break;
            }
            if (!words && other.kind != DrawnItem::Kind::Picture) continue;
            const Rect o = Shown(other);
            if (o.width <= 1.0f || o.height <= 1.0f) continue;
            // A picture says what a number counts when it is an icon beside it or a badge under
            // it: a backdrop or a card's art that merely holds the number says nothing.
            const float icon = std::max(4.0f * at.height, 96.0f);
            if (!words && (o.width > icon || o.height > icon)) continue;
            const bool inPanel = Contains(panel, o.x + o.width * 0.5f, o.y + o.height * 0.5f);
            if ((small && inPanel) || ((inPanel || Contains(o, at.x, at.y)) && Gap(at, o) <= near)) {
                said = true;
                break;
            }
        }
        if (!said) out.push_back({"number " + (g ? PathOf(g) : "?") + " says not what it counts", Quote(n.text) + " at " + Describe(at)});
    }
}

// A framed square box (rim and face) with nothing drawn on it: a picture slot whose picture never
// came, an empty tile. A control's face and the parts of a toggle, slider, field or list are
// judged as controls.
bool PartOfAControl(engine::GameObject* g) {
    if (g->GetComponent<engine::Selectable>()) return true;
    int up = 0;
    for (engine::Transform* t = g->transform(); t && up < 3; t = t->parent(), ++up) {
        engine::GameObject* o = t->gameObject();
        if (o->GetComponent<engine::Toggle>() || o->GetComponent<engine::Slider>() || o->GetComponent<engine::InputField>() ||
            o->GetComponent<engine::Dropdown>())
            return true;
    }
    return false;
}

void CheckBlankSlots(const Frame& f, std::vector<Fault>& out) {
    struct Box {
        Rect rect;
        size_t first = 0;
        int shapes = 0;
        bool other = false;  // it draws a picture or words of its own
    };
    std::map<engine::GameObject*, Box> boxes;
    for (size_t i = 0; i < f.items.size(); ++i) {
        const DrawnItem& item = f.items[i];
        engine::GameObject* g = ObjectOf(item);
        if (!g || !Visible(item)) continue;
        Box& b = boxes[g];
        if (item.kind != DrawnItem::Kind::Shape) {
            b.other = true;
            continue;
        }
        if (b.shapes == 0) b.rect = item.rect, b.first = i;
        else b.rect = Union(b.rect, item.rect);
        ++b.shapes;
    }
    for (const auto& [g, b] : boxes) {
        // A framed box draws its rim and its face; a plain fill (a bar, a dimmer, a swatch) one shape.
        if (b.shapes < 2 || b.other || g == f.cover) continue;
        const Rect r = b.rect;
        const float small = std::min(r.width, r.height), large = std::max(r.width, r.height);
        if (small < 16.0f || large > 0.5f * f.w || large > 2.0f * small) continue;
        if (!Inside(r, {0, 0, f.w, f.h}, kSlack)) continue;
        if (PartOfAControl(g)) continue;
        bool shows = false;
        for (size_t j = b.first + 1; j < f.items.size() && !shows; ++j) {
            const DrawnItem& item = f.items[j];
            if (ObjectOf(item) == g || !Visible(item)) continue;
            if (item.kind == DrawnItem::Kind::Text && Blank(item.text)) continue;
            const Rect o = Shown(item);
            if (o.width <= 1.0f || o.height <= 1.0f) continue;
            shows = Contains(r, o.x + o.width * 0.5f, o.y + o.height * 0.5f);
        }
        if (!shows) out.push_back({"picture slot " + PathOf(g) + " is drawn blank", "at " + Describe(r)});
    }
}

// The codepoint that ends before byte `at` of `s` and the one that begins there.
char32_t DecodeAt(const std::string& s, size_t at) {
    if (at >= s.size()) return 0;
    const auto c = static_cast<unsigned char>(s[at]);
    if (c < 0x80) return c;
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 0;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra && at + static_cast<size_t>(k) < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[at + static_cast<size_t>(k)]) & 0x3F);
    return cp;
}
size_t PreviousStart(const std::string& s, size_t at) {
    size_t i = at;
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
    }
    return i;
}
bool Katakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F); }
// Marks a line never begins with: small kana, the long-vowel bar, closing punctuation.
bool NeverBeginsALine(char32_t c) {
    static constexpr std::u32string_view kMarks =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6\u30FC\u30FB"
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF09\u300D\u300F\u3011\u3009\u300B\uFF5D\uFF3D";
    return (c >= 0x31F0 && c <= 0x31FF) || kMarks.find(c) != std::u32string_view::npos;
}
// A letter of a script that spaces its words (Latin, Greek, Cyrillic, Vietnamese's marks) or a digit.
bool SpacedLetter(char32_t c) {
    if (c < 0x80) return std::isalnum(static_cast<int>(c)) != 0;
    if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, symbols, arrows
    return c < 0x0E00 || (c >= 0x1E00 && c < 0x2000);
}

void CheckBrokenWords(const Frame& f, std::vector<Fault>& out) {
    for (const DrawnItem& item : f.items) {
        if (item.kind != DrawnItem::Kind::Text || item.lineStarts.empty() || !Visible(item)) continue;
        const Rect at = Shown(item);
        if (at.width <= kSlack || at.height <= kSlack) continue;
        for (size_t start : item.lineStarts) {
            if (start == 0 || start >= item.text.size()) continue;
            const char32_t before = DecodeAt(item.text, PreviousStart(item.text, start)), after = DecodeAt(item.text, start);
            const bool broken = (SpacedLetter(before) && SpacedLetter(after)) || (Katakana(before) && Katakana(after)) ||
                                (before != ' ' && before != '\n' && NeverBeginsALine(after));
            if (!broken) continue;
            engine::GameObject* g = ObjectOf(item);
            // Three letters either side of the break, the break shown as '/'.
            const size_t from = PreviousStart(item.text, PreviousStart(item.text, PreviousStart(item.text, start)));
            size_t to = start;
            for (int k = 0; k < 3 && to < item.text.size(); ++k) {
                ++to;
                while (to < item.text.size() && (static_cast<unsigned char>(item.text[to]) & 0xC0) == 0x80) ++to;
            }
            const std::string shown = item.text.substr(from, start - from) + "/" + item.text.substr(start, to - start);
            out.push_back({"text " + (g ? PathOf(g) : std::string("?")) + " breaks a word across its lines",
                           Quote(shown) + " in " + Quote(item.text) + " at " + Describe(item.rect)});
            break;
        }
    }
}

// What an element and its children draw that shows it means something: a text or a picture
// (among `items`).
bool DrawsSomething(const std::vector<DrawnItem>& items, engine::GameObject* root, const std::vector<engine::GameObject*>& skip) {
    for (const DrawnItem& item : items) {
        if (!Visible(item)) continue;
        if (item.kind == DrawnItem::Kind::Shape) continue;
        if (item.kind == DrawnItem::Kind::Text && Blank(item.text)) continue;
        const Rect at = Shown(item);
        if (at.width <= 1.0f || at.height <= 1.0f) continue;
        engine::GameObject* g = ObjectOf(item);
        if (root && !Under(g, root)) continue;
        if (std::any_of(skip.begin(), skip.end(), [&](engine::GameObject* s) { return Under(g, s); })) continue;
        return true;
    }
    return false;
}

void CheckButtonsAndScreen(const Frame& f, std::vector<Fault>& out) {
    std::vector<engine::GameObject*> waysBack;
    for (const auto& b : screencheck::VisibleButtons()) {
        // A button a touch still reaches under a dimmed layer shows what it showed before.
        if (!DrawsSomething(f.items, b.object, {}) && !DrawsSomething(f.dimmed, b.object, {})) out.push_back({"button " + PathOf(b.object) + " draws neither a caption nor a glyph", ""});
        if (screencheck::LooksLikeAWayBack(b.object)) waysBack.push_back(b.object);
    }
    auto* manager = VASKPlugins::PopupManager::mInstance.get();
    VASKPlugins::BasePopup* top = manager ? manager->TopPopup() : nullptr;
    // A panel of the scene drawn over the whole popup stack (the reward shown while the popup
    // that gave it waits) hides the top popup: what shows is the screen's own.
    if (top && f.cover) {
        engine::Transform* stack = manager->parent.get() ? manager->parent.get() : manager->transform();
        const bool popupUnder = std::any_of(f.dimmed.begin(), f.dimmed.end(),
                                            [&](const DrawnItem& item) { return Under(ObjectOf(item), top->gameObject()); });
        if (popupUnder && !Under(f.cover, stack->gameObject())) top = nullptr;
    }
    if (top) {
        if (!DrawsSomething(f.items, top->gameObject(), waysBack))
            out.push_back({"popup " + PathOf(top->gameObject()) + " draws nothing but its way back", ""});
    } else if (!DrawsSomething(f.items, nullptr, waysBack)) {
        out.push_back({"the screen draws nothing but its way back", ""});
    }
}

}  // namespace

std::vector<Fault> InspectDrawnFrame() {
    std::vector<Fault> out;
    auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
    if (!image) {
        out.push_back({"no off-screen image to draw in", ""});
        return out;
    }
    image->KeepRecord(true);
    engine::FrameDrawer drawer;
    image->Draw(drawer);
    const std::vector<DrawnItem>& all = image->record();
    Frame f;
    f.w = static_cast<float>(image->width());
    f.h = static_cast<float>(image->height());
    CheckOrder(all, out);
    // What lies under the last thing covering the whole screen does not show; a fade laid over
    // the frame is not part of it.
    size_t from = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const DrawnItem& item = all[i];
        if (item.layer == DrawLayer::Cover || item.kind == DrawnItem::Kind::Text || item.clipped || item.color.a < 0.3f) continue;
        if (item.rect.x <= 0.5f && item.rect.y <= 0.5f && item.rect.xMax() >= f.w - 0.5f && item.rect.yMax() >= f.h - 0.5f) {
            from = i;
            f.cover = ObjectOf(item);
        }
    }
    for (size_t i = 0; i < from; ++i) {
        if (all[i].layer == DrawLayer::Interface) f.dimmed.push_back(all[i]);
    }
    for (size_t i = from; i < all.size(); ++i) {
        if (all[i].layer != DrawLayer::Interface) continue;
        f.items.push_back(all[i]);
        const DrawnItem& item = f.items.back();
        if (item.kind == DrawnItem::Kind::Text || !ObjectOf(item) || !Visible(item)) continue;
        auto [it, added] = f.drawnBy.emplace(ObjectOf(item), item.rect);
        if (!added) it->second = Union(it->second, item.rect);
    }
    CheckTexts(f, out);
    CheckNumbers(f, out);
    CheckBlankSlots(f, out);
    CheckBrokenWords(f, out);
    CheckButtonsAndScreen(f, out);
    // One line per fault, however many elements repeat it.
    std::sort(out.begin(), out.end(), [](const Fault& a, const Fault& b) { return a.key < b.key; });
    out.erase(std::unique(out.begin(), out.end(), [](const Fault& a, const Fault& b) { return a.key == b.key; }), out.end());
    return out;
}

std::set<std::string> DrawnElements() {
    std::set<std::string> out;
    auto image = engine::sdl::OffscreenImage::Create(engine::Screen::width(), engine::Screen::height());
    if (!image) return out;
    image->KeepRecord(true);
    engine::FrameDrawer drawer;
    image->Draw(drawer);
    for (const DrawnItem& item : image->record()) {
        if (item.layer != DrawLayer::Interface || !Visible(item) || !ObjectOf(item)) continue;
        if (item.kind == DrawnItem::Kind::Text && Blank(item.text)) continue;
        const Rect at = Shown(item);
        if (at.width <= 1.0f || at.height <= 1.0f) continue;
        out.insert(PathOf(ObjectOf(item)));
    }
    return out;
}

std::vector<Fault> Leftovers(const std::string& popup, const std::set<std::string>& before, const std::set<std::string>& during,
                             const std::set<std::string>& after) {
    // What the screen under the popup drew before is its own: a tree of the screen that grows
    // while the popup is up (a button it shows once its data came) is no leftover. What stays
    // behind lies in the popups' layer, or in a tree of its own that was not there before.
    const auto root = [](const std::string& path) { return path.substr(0, path.find('/')); };
    std::set<std::string> screenRoots;
    for (const std::string& path : before) screenRoots.insert(root(path));
    const std::string layer = root(popup);
    std::vector<std::string> stayed;
    for (const std::string& path : after) {
        if (!during.contains(path) || before.contains(path)) continue;
        if (root(path) != layer && screenRoots.contains(root(path))) continue;
        stayed.push_back(path);
    }
    std::vector<Fault> out;
    for (const std::string& path : stayed) {
        // The outermost: an element whose parent stayed too is said by its parent's line.
        bool inner = false;
        for (const std::string& other : stayed) inner = inner || (path.size() > other.size() && path.compare(0, other.size() + 1, other + "/") == 0);
        if (!inner) out.push_back({"popup " + popup + " leaves " + path + " drawn after it closed", ""});
    }
    return out;
}

}  // namespace framecheck
