/*
 * Posts the tournament requests and hands each outcome to its caller, or only logs it where that
 * kind of call has no value for a failure. A public method stores the callback in a field, fills a
 * request and posts it with PostRequestKeeping, which puts that call's callbacks back in the
 * fields while Process or OnError runs. Two of the behaviours serve two kinds of caller through
 * two callback fields, of which a call sets one and clears the other. The configuration is also
 * cached, and once it is, a read needs no request.
 */
#include "backend/TournamentBehaviours.h"

#include <cstdio>

#include "framework/time/AsynDateTime.h"
#include "profile/ItemManager.h"

namespace {

// Read anew for each request, so a request carries the league that was active when it was built.
int League() { return static_cast<int>(ItemManager::activeTourCP); }

// The trusted date as the configuration names days: "2020/05/17".
std::string Today() {
    const DateTime now = AsynDateTime::Now();
    char text[16];
    // Zero padding keeps month and day two digits wide: 7 March 2021 gives "2021/03/07", ten
    // characters and the terminator.
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", now.Year(), now.Month(), now.Day());
    return text;
}

// What a behaviour that tells its caller nothing of an empty answer still writes down.
void LogEmptyAnswer() { engine::Log::Error("OnError empty answer"); }

}  // namespace

void ReadTournamentConfigBehaviour::ReadConfig(Callback done) {
    // A cached read runs the callback before ReadConfig returns, so a caller must have its own
    // state ready before calling.
    if (isConfigLoaded) {
        if (done) done(config, rankRewards);
        return;
    }
    callback = std::move(done);
    req = tournament_wire::ReadTournamentConfigRequest{};
    req.league = League();
    req.date = Today();
    req.version = 1;
    // Read on the device's own date (the web clock not synced yet), the day may be the wrong one.
    askedOnTrustedDate = AsynDateTime::Instance()->syncTimeSuccess;
    PostRequestKeeping(req, callback);
}

void ReadTournamentConfigBehaviour::Process(const tournament_wire::ReadTournamentConfigResponse* data) {
    if (!data) {
        if (callback) callback(std::nullopt, std::nullopt);
        return;
    }
    // Only a whole configuration of the trusted day is kept: a refusal, an answer without a
    // configuration or one for the device's own date would otherwise stand for the whole run, so
    // the next read asks again.
    if (data->status == 0 && data->config && data->rankRewards && askedOnTrustedDate) {
        isConfigLoaded = true;
        config = data->config;
        rankRewards = data->rankRewards;
        if (callback) callback(config, rankRewards);
        return;
    }
    // This answer is passed on but not cached; either part may be absent, so the caller has to
    // check both.
    if (callback) callback(data->config, data->rankRewards);
}

void ReadTournamentConfigBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (callback) callback(std::nullopt, std::nullopt);
}

void PlayTournamentBehaviour::Play(const std::string& date, const std::string& start, int gold, Callback done) {
    callback = std::move(done);
    // Clearing the other callback matters because both are kept with the call: if Enter follows
    // before Play's answer, that answer still finds entryCallback null and does not reach Enter's
    // caller.
    entryCallback = nullptr;
    tournament_wire::PlayTournamentRequest sent;
    sent.date = date;
    sent.start = start;
    sent.gold = gold;
    sent.league = League();
    PostRequestKeeping(std::move(sent), callback, entryCallback);
}

void PlayTournamentBehaviour::Enter(const std::string& date, const std::string& start, int gold, EntryCallback done) {
    callback = nullptr;
    entryCallback = std::move(done);
    tournament_wire::PlayTournamentRequest sent;
    sent.date = date;
    sent.start = start;
    sent.gold = gold;
    sent.league = League();
    PostRequestKeeping(std::move(sent), callback, entryCallback);
}

void PlayTournamentBehaviour::Process(const tournament_wire::PlayTournamentResponse* data) {
    // Runs before the null check so that Enter's caller also hears of an empty answer, as nullopt;
    // for Play such an answer is only logged.
    if (entryCallback) entryCallback(data ? Entry(*data) : std::nullopt);
    if (!data) return LogEmptyAnswer();
    if (callback) callback(data->players, data->rewards);
}

void PlayTournamentBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    // Only Enter's caller is told of a failure; a failed Play ends with the base's log line.
    if (entryCallback) entryCallback(std::nullopt);
}

void UpdateTopTournamentBehaviour::UpdateTournament(const std::string& date, const std::string& start,
                                                    const VaskClientLib::Data::TournamentUserScore& score,
                                                    Callback done, int league) {
    callback = std::move(done);
    tournament_wire::UpdateTopTournamentRequest sent;
    sent.date = date;
    sent.start = start;
    sent.size = 10;
    sent.score = score;
    // A negative league stands for the active one, while 0 and above are sent as given, so league
    // 0 can still be asked for.
    sent.league = league >= 0 ? league : League();
    PostRequestKeeping(std::move(sent), callback);
}

void UpdateTopTournamentBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    // Unlike the callback, this handler is not kept with the call: a failure runs whichever one is
    // set at that moment.
    if (failed) failed();
}

void UpdateTopTournamentBehaviour::Process(const tournament_wire::UpdateTopTournamentResponse* data) {
    if (!data) return LogEmptyAnswer();
    // Stored before the callback runs, so the callback can read the status of its own answer; an
    // empty answer leaves the previous value.
    lastStatus = data->status;
    if (callback) callback(data->detail);
}

void ReadTournamentDetailBehaviour::ReadConfig(const std::string& date, const std::string& start, Callback done) {
    callback = std::move(done);
    tournament_wire::ReadTournamentDetailRequest sent;
    sent.date = date;
    sent.start = start;
    sent.size = 10;
    sent.league = League();
    PostRequestKeeping(std::move(sent), callback);
}

void ReadTournamentDetailBehaviour::Process(const tournament_wire::ReadTournamentDetailResponse* data) {
    if (!data) return LogEmptyAnswer();
    if (callback) callback(data->detail);
}

void UpdateTopAllTournamentBehaviour::UpdateScore(const VaskClientLib::Data::TournamentAllScore& score, Callback done) {
    callback = std::move(done);
    // As in PlayTournamentBehaviour, the unused callback is cleared and kept with the call, so a
    // score update never answers a prize claim.
    prizeCallback = nullptr;
    tournament_wire::UpdateTopAllTournamentRequest sent;
    sent.score = score;
    PostRequestKeeping(std::move(sent), callback, prizeCallback);
}

void UpdateTopAllTournamentBehaviour::ClaimPrize(const VaskClientLib::Data::TournamentAllScore& score, const std::string& date,
                                                 const std::string& start, int league, PrizeCallback done) {
    callback = nullptr;
    prizeCallback = std::move(done);
    tournament_wire::UpdateTopAllTournamentRequest sent;
    sent.score = score;
    sent.date = date;
    sent.start = start;
    // The league comes from the caller, not from the active one, so a claim can name a tournament
    // of another league.
    sent.league = league;
    PostRequestKeeping(std::move(sent), callback, prizeCallback);
}

void UpdateTopAllTournamentBehaviour::Process(const tournament_wire::UpdateTopAllTournamentResponse* data) {
    // Runs on an empty answer and on any status too, so it tells the caller that an answer came,
    // not that the score was accepted.
    if (callback) callback();
    // Only status 0 yields a prize; an empty answer or a status such as 2 gives nullopt, the same
    // value a failed exchange gives.
    if (prizeCallback) prizeCallback(data && data->status == 0 ? Prize(*data) : std::nullopt);
}

void UpdateTopAllTournamentBehaviour::OnError(const std::string& error) {
    RequestBehaviour::OnError(error);
    if (prizeCallback) prizeCallback(std::nullopt);
}

void ReadTopAllTournamentBehaviour::ReadTopAll(const std::string& userId, Callback done) {
    callback = std::move(done);
    tournament_wire::ReadTopAllTournamentRequest sent;
    sent.userId = userId;
    sent.size = 100;
    PostRequestKeeping(std::move(sent), callback);
}

void ReadTopAllTournamentBehaviour::Process(const tournament_wire::ReadTopAllTournamentResponse* data) {
    if (!callback) return;
    // An empty answer and a failure look alike to the caller: no records and an empty rank.
    if (!data) return callback(std::nullopt, "");
    callback(data->records, data->rank);
}

void ReadTopAllTournamentBehaviour::OnError(const std::string& error) {
    if (callback) callback(std::nullopt, "");
    RequestBehaviour::OnError(error);
}
