/*
 * Captures where a registration call came from and formats it for error messages. The owner name
 * lives in one process-wide string that RegistrationOwner swaps in and puts back on destruction,
 * so these objects must end in reverse order of their creation.
 */
#include "engine/RegistrationSite.h"

#include <string_view>

namespace engine {

namespace {
std::string& CurrentOwner() {
    static std::string owner;
    return owner;
}

// The path from the source tree's top folder on, so messages read the same on every machine.
std::string ShortPath(std::string_view file) {
    for (std::string_view top : {"/src/", "/tests/", "/app/", "/bench/", "/fuzz/"}) {
        // The last match counts, so "/home/src/game/src/a.cpp" becomes "src/a.cpp". The folders
        // are tried in list order, and at + 1 drops the leading slash.
        const auto at = file.rfind(top);
        if (at != std::string_view::npos) return std::string(file.substr(at + 1));
    }
    return std::string(file);
}
}  // namespace

RegistrationSite RegistrationSite::At(const CallSite& where) {
    return RegistrationSite{CurrentOwner(), ShortPath(where.file_name()), static_cast<unsigned>(where.line())};
}

std::string RegistrationSite::Describe() const {
    const std::string place = file + ":" + std::to_string(line);
    return owner.empty() ? place : owner + " (" + place + ")";
}

RegistrationOwner::RegistrationOwner(std::string owner) : previous_(std::move(CurrentOwner())) {
    CurrentOwner() = std::move(owner);
}

RegistrationOwner::~RegistrationOwner() { CurrentOwner() = std::move(previous_); }

const std::string& RegistrationOwner::Current() { return CurrentOwner(); }

}  // namespace engine
