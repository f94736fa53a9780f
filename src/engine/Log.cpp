/*
 * Filters log lines by level, strips markup from them and hands them to the installed sink, or to
 * stderr when none is set. The sink, the minimum level and the active capture are process-wide
 * state. A capture works by installing a sink of its own that finds it through the active pointer,
 * and its destructor puts the default output back.
 */
#include "engine/Log.h"

#include <cstdio>
#include <string>

#include "engine/ui/Text.h"

namespace engine {

namespace {
// Built on first use, so a line logged while other statics are still initialising finds a valid
// sink.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}
void WriteDefault(LogLevel level, std::string_view text) {
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (static_cast<int>(level) < static_cast<int>(MinimumLevel())) return;
    // A log line is plain text: colour and style markup meant for a label is taken out here, so
    // no writer has to remember to.
    std::string plain;
    // Lines without '<' skip the copy. The stripped string is declared outside this block because
    // `text` points into it until the sink returns.
    if (text.find('<') != std::string_view::npos) {
        plain = Text::Visible(text, true);
        text = plain;
    }
    if (CurrentSink()) {
        CurrentSink()(level, text);
    } else {
        WriteDefault(level, text);
    }
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }
void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

LogCapture::LogCapture(bool echo) : echo_(echo) {
    ActiveCapture() = this;
    Log::SetSink([](LogLevel level, std::string_view text) {
        LogCapture* self = ActiveCapture();
        if (!self) return;
        // The text is copied, as the view may point at a string local to Write.
        self->lines_.push_back({level, std::string(text)});
        if (self->echo_) WriteDefault(level, text);
    });
}

LogCapture::~LogCapture() {
    ActiveCapture() = nullptr;
    Log::SetSink({});
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
