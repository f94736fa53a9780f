#include "hangar/TournamentHandler.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "profile/StoredKeys.h"

namespace {
void EnsureResetHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::AddResetHook([] { TournamentHandler::Reset(); });
}
}  // namespace

void TournamentHandler::ReadConfig(std::function<void(const TournamentConfig*)> callback) {
    EnsureResetHook();
    if (readConfig) {
        readConfig(std::move(callback));
    } else if (callback) {
        callback(nullptr);
    }
}

bool TournamentHandler::Init(const std::string& id, const std::string& /*userId*/, const std::string& /*nickname*/,
                             int /*league*/, bool /*createDatabase*/) {
    if (id.empty()) {
        engine::Log::Error("TournamentHandler: Init refused an empty id");
        return false;
    }
    EnsureResetHook();
    initialized = true;
    initId = id;
    return true;
}

int TournamentHandler::Add(Listener l) {
    EnsureResetHook();
    l.token = nextToken_++;
    listeners_.push_back(std::move(l));
    return listeners_.back().token;
}

int TournamentHandler::AddStateListener(StateHandler h) { return Add({0, Kind::State, std::move(h), {}}); }
int TournamentHandler::AddRewardTimeTick(TickHandler h) { return Add({0, Kind::Reward, {}, std::move(h)}); }
int TournamentHandler::AddEndTimeTick(TickHandler h) { return Add({0, Kind::End, {}, std::move(h)}); }
int TournamentHandler::AddStartTimeTick(TickHandler h) { return Add({0, Kind::Start, {}, std::move(h)}); }

void TournamentHandler::Remove(int token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

void TournamentHandler::RaiseState(EventState state) {
    // A copy: a handler may unsubscribe while the event is raised.
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.kind == Kind::State && l.state) l.state(state);
    }
}

void TournamentHandler::RaiseTick(Kind kind, const std::string& text) {
    auto copy = listeners_;
    for (auto& l : copy) {
        if (l.kind == kind && l.tick) l.tick(text);
    }
}

void TournamentHandler::RaiseRewardTimeTick(const std::string& text) { RaiseTick(Kind::Reward, text); }
void TournamentHandler::RaiseEndTimeTick(const std::string& text) { RaiseTick(Kind::End, text); }
void TournamentHandler::RaiseStartTimeTick(const std::string& text) { RaiseTick(Kind::Start, text); }

void TournamentHandler::Reset() {
    listeners_.clear();
    readConfig = nullptr;
    initialized = false;
    initId.clear();
}

std::string VeVUzUDuvevuRezid::GetOrRandomUserId() {
    static constexpr const char* kPlaceholder = "0000000000";
    std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    if (!id.empty() && id != kPlaceholder) return id;
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    id.clear();
    for (int i = 0; i < 10; ++i) id += kChars[engine::Random::Range(0, static_cast<int>(sizeof kChars) - 1)];
    engine::Prefs::SetString(stored_keys::CURRENT_ID, id);
    return id;
}
