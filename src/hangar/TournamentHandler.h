#pragma once
// The tournament client as the level select sees it: the configuration read, the start of the
// client for the player, and the state and clock events of the current tournament round. The
// backend side arrives with the competitions subsystem; until then the configuration read is a
// replaceable hook that answers "none", so the level select keeps retrying.
#include <functional>
#include <string>
#include <vector>

enum class EventState { OnGoing, OnRewarding, Coming, Ended };

struct TournamentConfig {
    std::string id;
    int league = 0;
};

class TournamentHandler {
public:
    using StateHandler = std::function<void(EventState)>;
    using TickHandler = std::function<void(const std::string& remaining)>;

    // Asks for the configuration; the callback gets it, or nullptr when there is none.
    using ConfigReader = std::function<void(std::function<void(const TournamentConfig*)>)>;
    static inline ConfigReader readConfig;
    static void ReadConfig(std::function<void(const TournamentConfig*)> callback);

    // Starts the client for the player; an empty id is refused with an error log.
    static bool Init(const std::string& id, const std::string& userId, const std::string& nickname, int league,
                     bool createDatabase);
    static inline bool initialized = false;
    static inline std::string initId;

    // Subscriptions return a token for Remove.
    static int AddStateListener(StateHandler h);
    static int AddRewardTimeTick(TickHandler h);
    static int AddEndTimeTick(TickHandler h);
    static int AddStartTimeTick(TickHandler h);
    static void Remove(int token);

    // Raised by the client (and by tests).
    static void RaiseState(EventState state);
    static void RaiseRewardTimeTick(const std::string& text);
    static void RaiseEndTimeTick(const std::string& text);
    static void RaiseStartTimeTick(const std::string& text);

    // Drops listeners and hooks (a world reset).
    static void Reset();

private:
    enum class Kind { State, Reward, End, Start };
    struct Listener {
        int token;
        Kind kind;
        StateHandler state;
        TickHandler tick;
    };
    static int Add(Listener l);
    static void RaiseTick(Kind kind, const std::string& text);
    static inline std::vector<Listener> listeners_;
    static inline int nextToken_ = 1;
};

// The stored tournament id of this player, made at random the first time.
class VeVUzUDuvevuRezid {
public:
    static std::string GetOrRandomUserId();
};
