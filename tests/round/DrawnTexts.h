#pragma once
// The texts a frame draws now, as the frame drawer lays them out: what a player reads.
#include <span>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"

namespace roundtest {

class DrawnTexts : public engine::Painter {
public:
    std::vector<std::string> texts;

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { texts.clear(); }
    void FillFan(std::span<const engine::Vector2>, engine::Color) override {}
    void DrawText(const engine::TextDraw& d) override {
        if (d.color.a > 0.0f) texts.emplace_back(d.text);
    }

    static std::vector<std::string> Now() {
        DrawnTexts t;
        engine::FrameDrawer().Draw(t);
        return t.texts;
    }
    static bool Shows(const std::string& text) {
        for (const std::string& s : Now()) {
            if (s == text) return true;
        }
        return false;
    }
    // Some drawn text holds `part`.
    static bool ShowsPart(const std::string& part) {
        for (const std::string& s : Now()) {
            if (s.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace roundtest
