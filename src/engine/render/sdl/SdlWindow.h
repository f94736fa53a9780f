#pragma once
// A desktop window to play in. The window's pixels are the engine's Screen (its size follows
// the window); the mouse is one finger and its wheel scrolls the scroll view under it, Escape and
// Backspace are the back key, typed text goes to the text field being edited (as a phone's
// keyboard would), losing the window's focus sends the game to the background (paused) and
// getting it back brings it to the front, and closing the window asks the application to quit,
// as the platform's quit would.
#include <memory>
#include <string>

#include "engine/Math.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class FrameDrawer;
}

namespace engine::sdl {

class SdlPainter;

// Turns window events into the engine's input. Needs no display: tests hand it events.
class WindowInput {
public:
    // The window's size in its own (event) coordinates.
    void SetWindowSize(int width, int height);
    // One event from the window.
    void Handle(const SDL_Event& event);
    // Sends the last mouse move of the frame as one touch move; call after the frame's events.
    void EndEvents();
    // Where a window point lands on the engine's Screen (pixels from the bottom-left).
    Vector2 ToScreen(float x, float y) const;
    bool fingerDown() const { return down_; }
    // Whether the game was last sent to the background by the window.
    bool inBackground() const { return background_; }

private:
    void FlushMove();
    void Wheel(float x, float y, Vector2 notches);
    void SetBackground(bool background);
    int width_ = 1, height_ = 1;
    bool down_ = false;
    bool background_ = false;
    Vector2 pointer_;  // the mouse's last window position, pressed or not
    bool movePending_ = false;
    Vector2 move_;
    int backHeldBy_ = 0;  // the key now holding the back key down
};

class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Voidrush";
    };
    // Opens the window and sets the engine's Screen to its size; null with `error` set when
    // there is no display or SDL cannot make the window.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error = nullptr);
    ~Window();

    // Takes every waiting event; a close asks engine::Application to quit.
    void PumpEvents();
    // Draws the world's current state and shows it.
    void Present(FrameDrawer& drawer);
    WindowInput& input() { return input_; }

private:
    Window() = default;
    void FollowSize();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    WindowInput input_;
};

// Seconds of a steady clock, for pacing.
double SteadySeconds();
// Waits about `seconds` without spinning.
void Sleep(double seconds);

}  // namespace engine::sdl
