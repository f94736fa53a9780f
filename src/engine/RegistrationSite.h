#pragma once
// Where a scene or template was registered: the call's source line and, while a subsystem's
// registration runs, that subsystem's name. Two registrations of one name from different sites
// are a mistake the engine refuses; the same site again is the same registration run once more
// (the game registers again after every world reset) and replaces its own entry.
#include <optional>
#include <source_location>
#include <string>

namespace engine {

struct RegistrationSite {
    std::string owner;  // the subsystem registering, "" outside one
    std::string file;
    unsigned line = 0;

    static RegistrationSite At(const std::source_location& where);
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
