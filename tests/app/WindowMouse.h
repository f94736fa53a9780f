#pragma once
// A person at the real window: an X server of the test's own (Xvfb, on a display it picks) and
// a mouse whose presses, drags and wheel turns go through SDL's event queue into the game's
// window, as the desktop's would. Everything is aimed at what the frame draws.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"

extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

// An Xvfb server for this process's windows; `ok()` is false (and the test skips) where none
// can start.
class XvfbDisplay {
public:
    XvfbDisplay() {
        const char* xvfb = "/usr/bin/Xvfb";
        if (access(xvfb, X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        server_ = fork();
        if (server_ < 0) return;
        if (server_ == 0) {
            // The server goes with the test even when the test is killed (a ctest time-out).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(xvfb, "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "540x960x24", nullptr);
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
        // The server writes its display number once it is ready.
        std::string number;
        char c = 0;
        while (read(fd_, &c, 1) == 1 && c != '\n') number += c;
        if (number.empty()) return;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The X libraries keep what they allocate until the process ends.
        if (__lsan_disable) __lsan_disable();
        ok_ = true;
    }
    ~XvfbDisplay() {
        if (ok_ && __lsan_enable) __lsan_enable();
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return ok_; }

private:
    pid_t server_ = -1;
    int fd_ = -1;
    bool ok_ = false;
};

// The mouse, in window coordinates (y down), sent as SDL events to the window.
class WindowMouse {
public:
    // The middle of what the frame draws for `object` (the bounds a touch finds), in window
    // coordinates; none when it is not drawn.
    static std::optional<SDL_Point> MiddleOf(engine::GameObject* object) {
        if (!object) return std::nullopt;
        engine::FrameDrawer drawer;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != object) continue;
            const float x = t.bounds.x + t.bounds.width * 0.5f, y = t.bounds.y + t.bounds.height * 0.5f;
            return SDL_Point{static_cast<int>(x), engine::Screen::height() - 1 - static_cast<int>(y)};
        }
        return std::nullopt;
    }
    static void Move(int x, int y, bool pressed) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = pressed ? SDL_BUTTON_LMASK : 0;
        SDL_PushEvent(&e);
    }
    static void Button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void Wheel(int x, int y, int notches) {
        Move(x, y, false);
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    // Text typed on the keyboard, as the desktop hands it to the focused window.
    static void Type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
};

// A person's errands at the window, one after another, each given a limit in seconds of the
// game's clock; a step that is not done by its limit stops the script with its name.
class MouseScript {
public:
    using Done = std::function<bool()>;
    void Add(std::string what, Done done, double limitSeconds = 30.0) {
        steps_.push_back({std::move(what), std::move(done), limitSeconds});
    }
    // Called before each step of the game.
    void Tick(double now) {
        if (finished() || !stuck_.empty()) return;
        Step& s = steps_[at_];
        if (started_ < 0) started_ = now;
        if (s.done()) {
            ++at_;
            started_ = -1;
            return;
        }
        if (now - started_ > s.limit) stuck_ = s.what;
    }
    bool finished() const { return at_ >= steps_.size(); }
    const std::string& stuckAt() const { return stuck_; }
    size_t done() const { return at_; }

private:
    struct Step {
        std::string what;
        Done done;
        double limit;
    };
    std::vector<Step> steps_;
    size_t at_ = 0;
    double started_ = -1;
    std::string stuck_;
};

// A click on what `find` returns once it is drawn: pressed on one frame, released on the next.
inline MouseScript::Done ClickOn(std::function<engine::GameObject*()> find) {
    auto state = std::make_shared<std::optional<SDL_Point>>();
    return [find, state] {
        if (*state) {
            WindowMouse::Button(false, (*state)->x, (*state)->y);
            return true;
        }
        const auto at = WindowMouse::MiddleOf(find());
        if (!at) return false;
        WindowMouse::Move(at->x, at->y, false);
        WindowMouse::Button(true, at->x, at->y);
        *state = at;
        return false;
    };
}
inline MouseScript::Done ClickOn(std::string path) {
    return ClickOn([path] { return engine::GameObject::Find(path); });
}

// Waits `seconds` of the game's clock, as a person looks before the next click.
inline MouseScript::Done Look(double seconds, std::function<double()> now) {
    auto since = std::make_shared<double>(-1.0);
    return [seconds, now, since] {
        if (*since < 0) *since = now();
        return now() - *since >= seconds;
    };
}
