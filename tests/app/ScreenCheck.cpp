/*
 * Checks one drawn frame of the user interface for faults a player would see and reports each as a
 * sentence. InspectFrame asks the frame drawer for its touchable elements to judge the buttons,
 * then has it draw into TextRecorder, a painter that keeps the texts instead of painting pixels,
 * and measures each against its box, its clip and the screen. Both passes depend on order:
 * whatever comes later lies on top, so an element covering the screen discards what was collected
 * before it. VisibleButtons applies the same rule to give a caller click points.
 */
#include "ScreenCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/screenkit/ScreenKit.h"

namespace screencheck {
namespace {

constexpr float kSlack = 2.0f;  // pixels of rounding a drawn edge may be off by

// Nearest whole pixel, so 12.6 reads as 13. Faults that differ only by a fraction of a pixel can
// thus end up as the same message, which InspectFrame then drops as a duplicate.
std::string Round(float v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string Describe(engine::Rect r) {
    return Round(r.x) + "," + Round(r.y) + " " + Round(r.width) + "x" + Round(r.height);
}

bool Related(engine::GameObject* a, engine::GameObject* b) {
    return a->transform()->IsChildOf(b->transform()) || b->transform()->IsChildOf(a->transform());
}

// Both axes must share more than the slack: boxes spanning x 0 to 100 and 99 to 200 share 1 px and
// count as neighbours. Boxes that lie apart give a negative share and fail too.
bool Overlap(engine::Rect a, engine::Rect b) {
    const float ox = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float oy = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return ox > kSlack && oy > kSlack;
}

// Boxes that don't meet give zero width or height, never a negative size, so callers can compare
// the result with the slack directly.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool CoversScreen(engine::Rect r, float w, float h) {
    return r.x <= 0.5f && r.y <= 0.5f && r.x + r.width >= w - 0.5f && r.y + r.height >= h - 0.5f;
}

// The texts a frame draws, in the painter's pixels (top-left origin), after the last fill that
// covers the whole frame.
class TextRecorder : public engine::Painter {
public:
    struct Drawn {
        std::string text;
        engine::TextDraw draw;  // its `text` points at `text` once recorded
        bool clipped = false;
        engine::Rect clip;
    };
    TextRecorder(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Clear(engine::Color) override { texts.clear(); }
    // A fill hides the texts recorded before it only if its alpha is at least 0.3 and the box
    // around its points spans the frame. Fainter fills leave them in the list.
    void FillFan(std::span<const engine::Vector2> points, engine::Color color) override {
        if (points.empty() || color.a < 0.3f) return;
        float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const engine::Rect r{x0, y0, x1 - x0, y1 - y0};
        // A clipped fill may paint less than its points span, so it can't be taken to cover the
        // frame.
        if (clipped_) return;
        if (CoversScreen(r, static_cast<float>(w_), static_cast<float>(h_))) texts.clear();
    }
    void DrawText(const engine::TextDraw& d) override {
        Drawn one;
        // The characters are copied because the records are read after drawing has ended. The
        // reader points its own copy of the draw at this string before measuring.
        one.text = std::string(d.text);
        one.draw = d;
        one.clipped = clipped_;
        one.clip = clip_;
        texts.push_back(std::move(one));
    }
    // Null ends the clipping. The last rectangle then stays in clip_, so a recorded clip means
    // something only when its clipped flag is set.
    void SetClip(const engine::Rect* pixels) override {
        clipped_ = pixels != nullptr;
        if (pixels) clip_ = *pixels;
    }
    std::vector<Drawn> texts;

private:
    int w_, h_;
    bool clipped_ = false;
    engine::Rect clip_;
};

// The keys of the language table: a text equal to one of them is a key shown raw.
const std::set<std::string>& LanguageKeys() {
    // Built on the first call and kept for the life of the process, even when the table was
    // missing or malformed. With an empty set, only the spelling test in IsRawKey remains.
    static const std::set<std::string> keys = [] {
        std::set<std::string> out;
        const auto text = engine::Resources::TryLoadText("Localization/English");
        if (!text) return out;
        // With exceptions turned off, bad JSON yields a discarded value, which is no object and so
        // falls out at the next check.
        const auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (!doc.is_object() || !doc.contains("items") || !doc["items"].is_array()) return out;
        for (const auto& item : doc["items"]) {
            if (item.is_object() && item.contains("key") && item["key"].is_string()) out.insert(item["key"].get<std::string>());
        }
        return out;
    }();
    return keys;
}

bool IsRawKey(const std::string& shown) {
    // A language key's spelling: lower-case words joined by underscores ("msg_xxx", "txt_xxx").
    static const std::regex keyLike("^(msg|txt|btn|lbl|title|des|desc|text|tut|noti|pvp|clan|chat)_[a-z0-9_]+$");
    std::string trimmed = shown;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.erase(trimmed.begin());
    // Either test is enough: the table catches keys with an unusual spelling, the pattern catches
    // keys the table lacks. "txt_play" matches the pattern; "Txt_play" does not, as capitals are
    // not allowed.
    return LanguageKeys().contains(trimmed) || std::regex_match(trimmed, keyLike);
}

// The element a recorded text came from, for the message.
std::string TextPath(const std::string& text) {
    // Matches by content alone, so when two elements show the same words the path is that of
    // whichever is found first.
    for (engine::Text* t : engine::FindObjectsOfType<engine::Text>()) {
        if (t->isActiveAndEnabled() && t->text() == text) return PathOf(t->gameObject());
    }
    return "a text";
}

// Whether the button shows what it does: a caption, a picture of its own, or the icon the
// renderer draws on a face without either.
bool ShowsSomething(engine::GameObject* button) {
    for (engine::Text* t : button->GetComponentsInChildren<engine::Text>(false)) {
        if (t->isActiveAndEnabled() && !t->visibleText().empty() && t->color().a > 0.1f) return true;
    }
    for (engine::Image* i : button->GetComponentsInChildren<engine::Image>(false)) {
        if (i->isActiveAndEnabled() && i->hasSprite() && i->color().a > 0.1f) return true;
    }
    for (engine::Graphic* g : button->GetComponentsInChildren<engine::Graphic>(false)) {
        if (g->isActiveAndEnabled() && g->color().a > 0.1f && engine::FrameDrawer::FaceIcon(*g) >= 0) return true;
    }
    return false;
}

}  // namespace

// Walks up to the root, putting each parent's name in front: a Play button in Panel under Canvas
// gives "Canvas/Panel/Play".
std::string PathOf(engine::GameObject* g) {
    std::string path = g->name();
    for (engine::Transform* t = g->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<VisibleButton> VisibleButtons() {
    engine::FrameDrawer drawer;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    std::vector<VisibleButton> out;
    for (const auto& t : drawer.Touchables()) {
        const engine::Rect r = t.bounds;
        // Clearing comes before adding, so a button that itself fills the screen is still listed.
        if (CoversScreen(r, w, h)) out.clear();
        if (auto* b = t.object->GetComponent<engine::Button>(); b && b->IsActive()) {
            out.push_back({t.object, r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        }
    }
    return out;
}

bool LooksLikeAWayBack(engine::GameObject* button) {
    std::string name = button->name();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // A round's way out is its pause menu; a room's is its leave button.
    for (const char* word : {"back", "close", "home", "exit", "cancel", "no", "later", "menu", "skip", "ok", "claim", "pause", "leave"}) {
        // Matches anywhere in the lower-cased name: "BtnClose" counts through "close", and short
        // entries also match inside longer words, as "no" does in "notice".
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

std::vector<std::string> InspectFrame() {
    std::vector<std::string> problems;
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::FrameDrawer drawer;

    // Buttons.
    std::vector<engine::FrameDrawer::Touchable> buttons;
    for (const auto& t : drawer.Touchables()) {
        if (CoversScreen(t.bounds, w, h)) buttons.clear();
        if (auto* b = t.object->GetComponent<engine::Button>(); b && b->IsActive()) buttons.push_back(t);
    }
    for (const auto& b : buttons) {
        const engine::Rect r = b.bounds;
        // Written as the negation of "lies inside", so bounds that are not a number are reported
        // as well.
        if (!(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)) {
            problems.push_back("button " + PathOf(b.object) + " leaves the screen: " + Describe(r));
        }
        // The click is tried at the button's centre. Landing on a child, such as its caption,
        // counts as hitting the button; anything else there is covering it.
        engine::GameObject* hit = drawer.ElementAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        if (!(hit && (hit == b.object || hit->transform()->IsChildOf(b.object->transform())))) {
            problems.push_back("a click on button " + PathOf(b.object) + " lands on " + (hit ? PathOf(hit) : std::string("nothing")));
        }
        if (!ShowsSomething(b.object)) problems.push_back("button " + PathOf(b.object) + " is a blank box: no caption");
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            // A button nested in another shares its area by design, so such pairs are not
            // compared.
            if (Related(buttons[i].object, buttons[j].object)) continue;
            if (Overlap(buttons[i].bounds, buttons[j].bounds)) {
                problems.push_back("button " + PathOf(buttons[i].object) + " overlaps button " + PathOf(buttons[j].object));
            }
        }
    }

    // Texts, in the painter's pixels (top-left origin) at the screen's size.
    TextRecorder recorder(engine::Screen::width(), engine::Screen::height());
    drawer.Draw(recorder);
    // Points into the recorder's list, which must not change while these entries are in use.
    struct Shown {
        const TextRecorder::Drawn* drawn;
        engine::Rect extent;  // where its letters are drawn, inside its clip
    };
    std::vector<Shown> shown;
    for (const auto& t : recorder.texts) {
        engine::TextDraw d = t.draw;
        d.text = t.text;
        const std::string visible = engine::Text::Visible(t.text, d.richText);
        if (visible.find_first_not_of(" \t\n") == std::string::npos || d.color.a < 0.1f) continue;
        const engine::sdl::TextExtent e = engine::sdl::MeasureText(d);
        if (!e.measured) continue;
        const engine::Rect box{d.min.x, d.min.y, d.size.x, d.size.y};
        // The alignment counts through a 3 by 3 grid, row by row from the top left. Value 5 gives
        // column 2, row 1: an 80 px text in a 200 px box starts (200 - 80) * 0.5 * 2 = 120 px in,
        // flush right and centred vertically.
        const int col = static_cast<int>(d.alignment) % 3, row = static_cast<int>(d.alignment) / 3;
        engine::Rect extent{d.min.x + (d.size.x - e.width) * 0.5f * static_cast<float>(col),
                            d.min.y + (d.size.y - e.height) * 0.5f * static_cast<float>(row), e.width, e.height};
        // In a scroll view, what lies past its edge is scrolled away, not cut.
        if (t.clipped) {
            const engine::Rect inside = Intersect(extent, t.clip);
            if (inside.width <= kSlack || inside.height <= kSlack) continue;
            const bool whole = inside.width >= extent.width - kSlack && inside.height >= extent.height - kSlack;
            extent = inside;
            // A text partly scrolled away skips the fit checks, yet its visible part still takes
            // part in the overlap test.
            if (!whole) {
                shown.push_back({&t, extent});
                continue;
            }
        }
        const std::string what = "text '" + visible.substr(0, 40) + "' (" + TextPath(t.text) + ")";
        if (IsRawKey(visible)) problems.push_back(what + " shows a language key, not its words");
        // Wrapped text can break between words, so only its widest word must fit; unwrapped text
        // must fit whole. In a 120 px box, 122 passes and 123 is reported.
        if (d.wrap && e.widestWord > d.size.x + kSlack) {
            problems.push_back(what + " breaks a word: " + Round(e.widestWord) + " px wide in a box " + Round(d.size.x) + " px wide");
        } else if (!d.wrap && e.width > d.size.x + kSlack) {
            problems.push_back(what + " is wider than its box: " + Round(e.width) + " px in " + Round(d.size.x) + " px");
        }
        if (e.height > d.size.y + kSlack) {
            problems.push_back(what + " is taller than its box: " + Round(e.height) + " px in " + Round(d.size.y) + " px");
        }
        if (extent.x < -kSlack || extent.y < -kSlack || extent.x + extent.width > w + kSlack || extent.y + extent.height > h + kSlack) {
            problems.push_back(what + " runs off the screen: " + Describe(extent));
        }
        (void)box;
        shown.push_back({&t, extent});
    }
    // Unlike buttons, related elements get no exemption here, so the same words drawn twice in one
    // place are reported too.
    for (size_t i = 0; i < shown.size(); ++i) {
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (!Overlap(shown[i].extent, shown[j].extent)) continue;
            problems.push_back("text '" + shown[i].drawn->text.substr(0, 30) + "' (" + TextPath(shown[i].drawn->text) +
                               ") and text '" + shown[j].drawn->text.substr(0, 30) + "' (" + TextPath(shown[j].drawn->text) +
                               ") are drawn over each other");
        }
    }
    // A layout that names a part its screen lacks (a misspelt or stale path) places nothing there.
    for (const std::string& fault : screenkit::TakeLayoutFaults()) problems.push_back("layout: " + fault);
    // One line per fault, however many frames or elements repeat it.
    std::sort(problems.begin(), problems.end());
    // Unique removes only neighbouring repeats, so it needs the sort before it. The report is
    // therefore in alphabetical order, not in the order of the checks.
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace screencheck
