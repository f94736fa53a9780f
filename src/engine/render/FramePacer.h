#pragma once
// Keeps the fixed step in time with a real clock, for a window a person plays in: each frame
// asks how many steps are due by now. The simulation never runs ahead of the clock and never
// skips a step's logic: when drawing falls behind, several steps run before the next drawing
// (a drawn frame is dropped, not a step). After a stall longer than `maxCatchUp` steps the
// game stops trying to catch up and carries on from the present, a little behind the clock.
namespace engine {

class FramePacer {
public:
    explicit FramePacer(double step = 1.0 / 60.0, int maxCatchUp = 15) : step_(step), maxCatchUp_(maxCatchUp) {}

    // Steps to run now; `now` is in seconds of a steady clock. The first call starts the clock
    // and gives one step.
    int StepsDue(double now) {
        if (!started_) {
            started_ = true;
            next_ = now + step_;
            return 1;
        }
        int due = 0;
        while (now >= next_ && due < maxCatchUp_) {
            ++due;
            next_ += step_;
        }
        if (now >= next_) next_ = now + step_;  // the rest of the stall is let go
        return due;
    }
    // Seconds until the next step is due (0 when one is due already).
    double SecondsToNext(double now) const { return started_ && next_ > now ? next_ - now : 0.0; }

private:
    double step_;
    int maxCatchUp_;
    double next_ = 0.0;
    bool started_ = false;
};

}  // namespace engine
