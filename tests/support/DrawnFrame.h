#pragma once
// What one frame draws, as a person would see it: every text with its box, as its letters read
// (rich-text tags taken out as the label takes them; the tagged text and the paint are kept for
// a test of colour), and every shape and picture with the interface element it belongs to.
// Built by drawing the current state once through the game's own frame drawer.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace testsupport {

class DrawnFrame : public engine::Painter {
public:
    struct Text {
        std::string text;  // what the player reads
        engine::Vector2 min, size;
        const engine::Graphic* element;
        std::string markup;  // as the element holds it, colour tags and all
        engine::Color color;  // the text's own paint, under any colour tag
    };
    struct Shape {
        const engine::Graphic* element;
        engine::Color color;
        bool picture;  // drawn from the look atlas (an icon or a drawing), not a flat fill
    };
    std::vector<Text> texts;
    std::vector<Shape> shapes;

    // The frame as it would be drawn now.
    static DrawnFrame Now() {
        DrawnFrame frame;
        engine::FrameDrawer drawer;
        drawer.Draw(frame);
        return frame;
    }

    bool HasText(const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
    }
    // A drawn text that holds `part`.
    bool HasTextWith(const std::string& part) const {
        return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text.find(part) != std::string::npos; });
    }
    // The texts drawn inside an element's own subtree (found by the element's object).
    std::vector<std::string> TextsOf(const engine::GameObject* under) const;
    // The shapes drawn for one element, in drawing order.
    std::vector<Shape> ShapesOf(const engine::Graphic* element) const {
        std::vector<Shape> out;
        for (const Shape& s : shapes)
            if (s.element == element) out.push_back(s);
        return out;
    }
    // How an element is drawn, as the colours of its shapes in order (pictures marked): two
    // elements drawn alike show the same picture.
    std::vector<std::string> ColoursOf(const engine::Graphic* element) const {
        std::vector<std::string> out;
        for (const Shape& s : shapes) {
            if (s.element != element) continue;
            char c[64];
            std::snprintf(c, sizeof c, "%.3f,%.3f,%.3f,%.3f%s", s.color.r, s.color.g, s.color.b, s.color.a, s.picture ? "p" : "");
            out.push_back(c);
        }
        return out;
    }
    // The most opaque shape drawn for an element, or none (alpha -1): how strongly it shows.
    float AlphaOf(const engine::Graphic* element) const {
        float a = -1.0f;
        for (const Shape& s : shapes)
            if (s.element == element) a = std::max(a, s.color.a);
        return a;
    }

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override {
        texts.clear();
        shapes.clear();
    }
    void FillFan(std::span<const engine::Vector2>, engine::Color color) override {
        if (element_) shapes.push_back({element_, color, false});
    }
    void DrawText(const engine::TextDraw& d) override {
        texts.push_back({engine::Text::Visible(d.text, d.richText), d.min, d.size, element_, std::string(d.text), d.color});
    }
    // The drawn text that reads `text`, or none: its markup and paint tell its colours.
    const Text* Find(const std::string& text) const {
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
        return at == texts.end() ? nullptr : &*at;
    }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&)[4], engine::Color tint,
                   bool) override {
        if (element_) shapes.push_back({element_, tint, true});
    }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }

private:
    const engine::Graphic* element_ = nullptr;
};

inline std::vector<std::string> DrawnFrame::TextsOf(const engine::GameObject* under) const {
    std::vector<std::string> out;
    for (const Text& t : texts) {
        if (!t.element) continue;
        for (const engine::Transform* at = t.element->transform(); at; at = at->parent()) {
            if (at->gameObject() == under) {
                out.push_back(t.text);
                break;
            }
        }
    }
    return out;
}

}  // namespace testsupport
