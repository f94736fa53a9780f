/*
 * Counts game time from the moment the object is enabled and writes the remaining percentage, so
 * enabling it again restarts the drain from 100.
 */
#include "round/items/DownTimeShield.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/Time.h"
#include "engine/ui/Text.h"

int DownTimeShield::PercentLeft(float elapsed, float total) {
    // A zero or negative length has nothing left to drain.
    if (total <= 0.0f) return 0;
    // Update calls this only while sec is below timeShield, which keeps the result within 0..100;
    // 2.5 of 10 seconds gives 75.
    return static_cast<int>(100.0f - elapsed / total * 100.0f);
}

void DownTimeShield::Show(int percent) {
    engine::Text* t = text.get();
    if (!t) return;
    buffer_.clear();
    fmt::format_to(std::back_inserter(buffer_), "{}%", percent);
    if (t->text() != buffer_) t->SetText(buffer_);
}

void DownTimeShield::OnEnable() {
    Show(100);
    check = true;
    sec = 0.0f;
}

void DownTimeShield::Update() {
    if (!check) return;
    sec += engine::Time::deltaTime();
    if (sec >= timeShield) {
        Show(0);
        sec = 0.0f;
        check = false;
        return;
    }
    Show(PercentLeft(sec, timeShield));
}
