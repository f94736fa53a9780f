#pragma once
// The daily tournament's six requests: the day's configuration (kept for the behaviour's whole
// life once a whole one of the trusted day came), entering, submitting a score, reading the
// standings, submitting the overall score and reading the overall top list. Each call keeps its own caller's callback;
// what each tells its caller of a refusal, an empty answer or a failed send differs by request,
// and three of them say nothing at all of a failure, so their callers must not wait on them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/RequestBehaviour.h"
#include "backend/messages/TournamentMessages.h"

namespace tournament_wire = VaskClientLib::Message::Impl::Tournament;

class ReadTournamentConfigBehaviour
    : public RequestBehaviour<tournament_wire::ReadTournamentConfigRequest, tournament_wire::ReadTournamentConfigResponse> {
public:
    using Config = std::optional<VaskClientLib::Data::TournamentConfig>;
    using Rewards = std::optional<std::vector<VaskClientLib::Data::TournamentReward>>;
    using Callback = std::function<void(const Config&, const Rewards&)>;

    bool isConfigLoaded = false;
    Config config;
    Rewards rankRewards;
    tournament_wire::ReadTournamentConfigRequest req;

    // The cached answer at once when one came; otherwise asks for today's (trusted date). Only a
    // whole configuration read on the synced web clock's date is cached.
    void ReadConfig(Callback done);
    bool askedOnTrustedDate = false;
    void Process(const tournament_wire::ReadTournamentConfigResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
};

class PlayTournamentBehaviour
    : public RequestBehaviour<tournament_wire::PlayTournamentRequest, tournament_wire::PlayTournamentResponse> {
public:
    using Callback = std::function<void(int players, int rewards)>;
    void Play(const std::string& date, const std::string& start, int gold, Callback done);
    // The same entry; `done` hears the server's answer (status 0: the entry and the fee it
    // recorded), or nothing at all when none came (an empty answer, a failed send).
    using Entry = std::optional<tournament_wire::PlayTournamentResponse>;
    using EntryCallback = std::function<void(const Entry&)>;
    void Enter(const std::string& date, const std::string& start, int gold, EntryCallback done);
    void Process(const tournament_wire::PlayTournamentResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
    EntryCallback entryCallback;
};

class UpdateTopTournamentBehaviour
    : public RequestBehaviour<tournament_wire::UpdateTopTournamentRequest, tournament_wire::UpdateTopTournamentResponse> {
public:
    using Callback = std::function<void(const std::optional<VaskClientLib::Data::TournamentDetail>&)>;
    // `league` names the round's league (a result kept from an earlier run); by default the
    // league the player looks at.
    void UpdateTournament(const std::string& date, const std::string& start,
                          const VaskClientLib::Data::TournamentUserScore& score, Callback done, int league = -1);
    void Process(const tournament_wire::UpdateTopTournamentResponse* data) override;
    // A send that failed after its tries is logged; `failed` (when set) hears of it too.
    void OnError(const std::string& error) override;
    std::function<void()> failed;
    // The status of the last answer (0 done), read by the callback.
    int32_t lastStatus = 0;

private:
    Callback callback;
};

class ReadTournamentDetailBehaviour
    : public RequestBehaviour<tournament_wire::ReadTournamentDetailRequest, tournament_wire::ReadTournamentDetailResponse> {
public:
    using Callback = std::function<void(const std::optional<VaskClientLib::Data::TournamentDetail>&)>;
    void ReadConfig(const std::string& date, const std::string& start, Callback done);
    void Process(const tournament_wire::ReadTournamentDetailResponse* data) override;

private:
    Callback callback;
};

class UpdateTopAllTournamentBehaviour
    : public RequestBehaviour<tournament_wire::UpdateTopAllTournamentRequest, tournament_wire::UpdateTopAllTournamentResponse> {
public:
    using Callback = std::function<void()>;
    void UpdateScore(const VaskClientLib::Data::TournamentAllScore& score, Callback done);
    // The same claim naming the round whose prize it asks for; `done` hears what the server
    // recorded for that round (status 0), or nothing at all (no answer, a refusal, a failed send).
    using Prize = std::optional<tournament_wire::UpdateTopAllTournamentResponse>;
    using PrizeCallback = std::function<void(const Prize&)>;
    void ClaimPrize(const VaskClientLib::Data::TournamentAllScore& score, const std::string& date, const std::string& start,
                    int league, PrizeCallback done);
    void Process(const tournament_wire::UpdateTopAllTournamentResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
    PrizeCallback prizeCallback;
};

class ReadTopAllTournamentBehaviour
    : public RequestBehaviour<tournament_wire::ReadTopAllTournamentRequest, tournament_wire::ReadTopAllTournamentResponse> {
public:
    using Records = std::optional<std::vector<VaskClientLib::Data::TournamentAllScore>>;
    using Callback = std::function<void(const Records&, const std::string& rank)>;
    void ReadTopAll(const std::string& userId, Callback done);
    void Process(const tournament_wire::ReadTopAllTournamentResponse* data) override;
    void OnError(const std::string& error) override;

private:
    Callback callback;
};
