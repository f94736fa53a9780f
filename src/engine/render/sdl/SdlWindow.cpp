#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/sdl/SdlPainter.h"
#include "engine/ui/Canvas.h"

namespace engine::sdl {

// ---------------------------------------------------------------- input

void WindowInput::SetWindowSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

Vector2 WindowInput::ToScreen(float x, float y) const {
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(width_);
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(height_);
    return {x * sx, (static_cast<float>(height_) - y) * sy};
}

void WindowInput::FlushMove() {
    if (!movePending_) return;
    movePending_ = false;
    Input::InjectTouch(0, TouchPhase::Moved, move_);
}

void WindowInput::EndEvents() { FlushMove(); }

void WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || down_) return;
            down_ = true;
            movePending_ = false;
            Input::InjectTouch(0, TouchPhase::Began, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            // A frame takes one move per finger: only the latest position of a frame is sent.
            if (!down_) return;
            move_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            movePending_ = true;
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !down_) return;
            FlushMove();
            down_ = false;
            Input::InjectTouch(0, TouchPhase::Ended, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE) return;
            if (e.type == SDL_KEYDOWN) {
                if (e.key.repeat || backHeldBy_ != 0) return;
                backHeldBy_ = key;
                Input::InjectKeyDown(KeyCode::Escape);
            } else if (backHeldBy_ == key) {
                backHeldBy_ = 0;
                Input::InjectKeyUp(KeyCode::Escape);
            }
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && down_) {
                // The button may come up where the window no longer hears it.
                FlushMove();
                down_ = false;
                Input::InjectTouch(0, TouchPhase::Canceled, move_);
            }
            return;
        case SDL_QUIT:
            Application::Quit();
            return;
        default:
            return;
    }
}

// ---------------------------------------------------------------- window

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display for a window");
    auto w = std::unique_ptr<Window>(new Window());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail("cannot open a window");
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, 0);
    if (!w->renderer_) return fail("cannot draw in the window");
    w->painter_ = std::make_unique<SdlPainter>(w->renderer_);
    w->FollowSize();
    return w;
}

Window::~Window() {
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::FollowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w <= 0 || h <= 0) return;
    input_.SetWindowSize(w, h);
    if (w != Screen::width() || h != Screen::height()) {
        Canvas::SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        Screen::SetResolution(w, h, false);
    }
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowSize();
        input_.Handle(e);
    }
    input_.EndEvents();
}

void Window::Present(FrameDrawer& drawer) {
    drawer.Draw(*painter_);
    painter_->EndFrame();
    SDL_RenderPresent(renderer_);
}

double SteadySeconds() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
}

void Sleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::sdl
