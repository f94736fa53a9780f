/*
 * Registers a bot over HTTP, then uses the returned token to connect its room client and records
 * the callbacks as strings that tests can search. A file-wide list holds the live bots. Their
 * clients are polled from two places: an engine frame hook while the world steps, and PumpUntil
 * while a test waits in wall time.
 */
#include "support/PvPBot.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/World.h"
#include "engine/net/WebSocket.h"
#include "support/VoidrushServer.h"

namespace testsupport {

namespace {
std::vector<PvPBot*>& Bots() {
    static std::vector<PvPBot*> bots;
    return bots;
}
}  // namespace

Registered RegisterInstall(const VoidrushServer& server, const std::string& wantedId) { return RegisterInstall(server.url(), wantedId); }

Registered RegisterInstall(const std::string& httpUrl, const std::string& wantedId) {
    httplib::Client http(httpUrl);
    // The device id and secret are built from wantedId alone, so the same id always sends the same
    // body.
    const nlohmann::json body{{"deviceId", "bot-" + wantedId}, {"installSecret", std::string(64, 'b') + wantedId}, {"wantedId", wantedId}};
    auto res = http.Post("/auth/v1/register", body.dump(), "application/json");
    if (!res || res->status != 200) throw std::runtime_error("bot registration failed for " + wantedId);
    const auto answer = nlohmann::json::parse(res->body);
    return {answer.at("playerId").get<std::string>(), answer.at("token").get<std::string>()};
}

PvPBot::PvPBot(const VoidrushServer& server, const std::string& wantedId, const std::string& version)
    : PvPBot(server.url(), server.roomsUrl(), wantedId, version) {}

// Registration runs in the initialiser list, so if it throws, no list entry or frame hook is left
// behind.
PvPBot::PvPBot(const std::string& httpUrl, const std::string& roomsUrl, const std::string& wantedId, const std::string& version)
    : registered_(RegisterInstall(httpUrl, wantedId)), url_(roomsUrl), version_(version) {
    client_.SetListener(this);
    client_.Connect(url_, registered_.token, version_);
    Bots().push_back(this);
    hook_ = engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [this] { client_.Poll(); });
}

PvPBot::~PvPBot() {
    // The hook captures this, so it must go before the bot does.
    engine::World::RemoveFrameHook(hook_);
    auto& bots = Bots();
    bots.erase(std::remove(bots.begin(), bots.end(), this), bots.end());
}

void PvPBot::Reconnect() { client_.Connect(url_, registered_.token, version_); }

void PvPBot::Reconnect(const std::string& roomsUrl) {
    url_ = roomsUrl;
    Reconnect();
}

bool PvPBot::Saw(const std::string& notice) const { return std::find(notices.begin(), notices.end(), notice) != notices.end(); }

void PvPBot::OnPlayerPropertiesChanged(const RoomClient::Player& p) {
    notices.push_back("props:" + std::to_string(p.actor));
    // Actor 2 with c at 3 adds "props:2" above and "2:3" here.
    propsOrder.push_back(std::to_string(p.actor) + ":" + std::to_string(p.props.Int("c")));
}

void PvPBot::OnEvent(int code, const std::string& content, int sender) {
    notices.push_back("event:" + std::to_string(code) + ":" + std::to_string(sender));
    eventContents.push_back(content);
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        engine::net::WebSocket::PollAll();
        // Loops over a copy, so a bot created during a poll cannot invalidate the iteration.
        for (PvPBot* bot : std::vector<PvPBot*>(Bots())) bot->client().Poll();
        // Tested before the deadline, so even a zero timeout polls once and can succeed.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PumpFor(int ms) {
    // The condition never holds, so only the time limit ends the wait.
    PumpUntil([] { return false; }, ms);
}

}  // namespace testsupport
