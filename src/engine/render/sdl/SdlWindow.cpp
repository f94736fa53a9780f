#include "engine/render/sdl/SdlWindow.h"

#include <cstdlib>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/TouchRouter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollHandler.h"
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

namespace {

// The text field being edited, if any: the keyboard's text goes there.
InputField* EditedField() {
    for (InputField* f : FindObjectsOfType<InputField>()) {
        if (f->isFocused()) return f;
    }
    return nullptr;
}

}  // namespace

void WindowInput::Wheel(float x, float y, Vector2 notches) {
    // The wheel turns the nearest element under the pointer, or above it, that scrolls.
    GameObject* over = TouchRouter::ElementAt(ToScreen(x, y));
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* handler = dynamic_cast<IScrollHandler*>(c.get());
            if (handler && c->isActiveAndEnabled()) {
                handler->OnScroll(notches);
                return;
            }
        }
    }
}

void WindowInput::SetBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    // The order a phone keeps: focus goes before the pause, and comes back after the resume.
    if (background) {
        World::SendApplicationFocus(false);
        World::SendApplicationPause(true);
    } else {
        World::SendApplicationPause(false);
        World::SendApplicationFocus(true);
    }
}

void WindowInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || down_) return;
            down_ = true;
            movePending_ = false;
            Input::InjectTouch(0, TouchPhase::Began, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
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
        case SDL_MOUSEWHEEL: {
            // Where the wheel turned: the event says so from SDL 2.26 on, else the last motion.
            const bool said = e.wheel.mouseX != 0 || e.wheel.mouseY != 0;
            const float x = said ? static_cast<float>(e.wheel.mouseX) : pointer_.x;
            const float y = said ? static_cast<float>(e.wheel.mouseY) : pointer_.y;
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Wheel(x, y, {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
            return;
        }
        case SDL_TEXTINPUT:
            if (InputField* field = EditedField()) field->ProcessTyping(e.text.text);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (InputField* field = EditedField(); field && backHeldBy_ == 0) {
                // While a field is edited the keys edit it, as a phone's keyboard does: Backspace
                // deletes, Return and Escape put the keyboard away.
                if (e.type != SDL_KEYDOWN) return;
                if (key == SDLK_BACKSPACE) field->Backspace();
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) field->DeactivateInputField();
                return;
            }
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
            // A window in the background is a phone's app in the background: a round pauses.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                SetBackground(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
                SetBackground(false);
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

namespace {

// The GL driver's own name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)", say), read from the
// renderer's current context; empty when the renderer is not GL.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// True when the renderer draws through one of Mesa's processor-side GL drivers.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    const std::string name = GlRendererName();
    for (const char* driver : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (name.find(driver) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display for a window");
#if defined(__GLIBC__)
    // A software GL driver frees and takes back a few hundred kilobytes at the top of the heap
    // every frame; with the default trim threshold the C library hands those pages back to the
    // kernel each time and faults them in again (about 35,000 page faults a second on the home
    // screen, a sixth of the window's processor time). Keep up to 64 MiB of freed heap instead.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    auto w = std::unique_ptr<Window>(new Window());
    const auto open = [&] {
        w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, SDL_WINDOW_RESIZABLE);
        w->renderer_ = w->window_ ? SDL_CreateRenderer(w->window_, -1, 0) : nullptr;
    };
    open();
    if (!w->window_) return fail("cannot open a window");
    if (!w->renderer_) return fail("cannot draw in the window");
    if (DrawsThroughSoftwareGl(w->renderer_) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        // Without a graphics processor (a virtual display, say) GL is rasterised on the processor
        // by a general-purpose driver that spreads every frame over all cores and loads a shader
        // compiler of some 55 MB; SDL's own software renderer draws these frames in about half
        // the processor time and a third of the memory. Setting SDL_RENDER_DRIVER keeps a choice.
        Log::Info(std::string("The window's GL is drawn by the processor (") + GlRendererName() +
                  "); drawing with SDL's software renderer instead");
        SDL_DestroyRenderer(w->renderer_);
        SDL_DestroyWindow(w->window_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        open();
        if (!w->window_) return fail("cannot open a window");
        if (!w->renderer_) return fail("cannot draw in the window");
    }
    w->painter_ = std::make_unique<SdlPainter>(w->renderer_);
    // The window's surface keeps its pixels between frames: a frame is painted again only where
    // it differs from the last (the home screen left alone changes a few stars a frame).
    // VOIDRUSH_FULL_REDRAW=1 paints every frame whole, to set figures against.
    const char* full = std::getenv("VOIDRUSH_FULL_REDRAW");
    w->painter_->RedrawChangesOnly(!(full && *full && *full != '0'));
    w->FollowSize();
    // The keyboard types into the game's text fields.
    SDL_StartTextInput();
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
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            painter_->RedrawWhole();
        input_.Handle(e);
    }
    input_.EndEvents();
}

void Window::Present(FrameDrawer& drawer) {
    drawer.Draw(*painter_);
    painter_->EndFrame();
    // A frame that changed no pixel is not sent to the display again.
    if (painter_->changed()) SDL_RenderPresent(renderer_);
}

double SteadySeconds() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
}

void Sleep(double seconds) {
    if (seconds > 0.0) SDL_Delay(static_cast<Uint32>(seconds * 1000.0));
}

}  // namespace engine::sdl
