#pragma once
// Where a scene or template was registered: the call's source line and, while a subsystem's
// registration runs, that subsystem's name. Two registrations of one name from different sites
// are a mistake the engine refuses; the same site again is the same registration run once more
// (the game registers again after every world reset) and replaces its own entry.
#include <optional>
#include <string>

namespace engine {

// The file and line of a call, taken as a default argument (`CallSite where =
// CallSite::current()`) so it names the caller. It stands in for std::source_location, which the
// standard library cannot provide under clang 14 (the compiler the fuzz build uses lacks the
// builtin it is made of); the file and line builtins it uses exist in every compiler we build with.
class CallSite {
public:
    static constexpr CallSite current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return CallSite(file, line);
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }

private:
    constexpr CallSite(const char* file, unsigned line) : file_(file), line_(line) {}
    const char* file_;
    unsigned line_;
};

struct RegistrationSite {
    std::string owner;  // the subsystem registering, "" outside one
    std::string file;
    unsigned line = 0;

    static RegistrationSite At(const CallSite& where);
    bool SameCall(const RegistrationSite& other) const { return line == other.line && file == other.file; }
    // "hangar (src/hangar/HangarRegistration.cpp:40)"
    std::string Describe() const;
};

// Who holds a registered name: the site of its entry and, after a deliberate replace, the site
// whose entry was replaced (that site registering again restores its own, as a fresh run does).
struct RegistrationClaim {
    RegistrationSite holder;
    std::optional<RegistrationSite> replaced;

    bool Admits(const RegistrationSite& site) const {
        return holder.SameCall(site) || (replaced && replaced->SameCall(site));
    }
    void Take(RegistrationSite site) {
        holder = std::move(site);
        replaced.reset();
    }
    void Override(RegistrationSite site) {
        if (!replaced) replaced = std::move(holder);
        holder = std::move(site);
    }
};

// Names the subsystem whose registrations run while it is alive (nests; the innermost wins).
class RegistrationOwner {
public:
    explicit RegistrationOwner(std::string owner);
    ~RegistrationOwner();
    RegistrationOwner(const RegistrationOwner&) = delete;
    RegistrationOwner& operator=(const RegistrationOwner&) = delete;

    static const std::string& Current();

private:
    std::string previous_;
};

}  // namespace engine
