/*
 * Keeps live chat bots in one shared registry, and turns what their connections report into
 * records that tests query. A bot enters the registry when constructed and leaves it when
 * destroyed. Its client is polled from two places, a per-frame engine hook and PumpChatUntil, so
 * tests can wait with or without running frames.
 */
#include "support/ChatBot.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/World.h"
#include "support/VoidrushServer.h"

namespace testsupport {

namespace {
// Holds plain pointers and owns none of the bots.
std::vector<ChatBot*>& ChatBots() {
    static std::vector<ChatBot*> bots;
    return bots;
}
}  // namespace

ChatBot::ChatBot(const VoidrushServer& server, const std::string& wantedId, const std::string& userId, const std::string& version)
    : ChatBot(server, RegisterInstall(server, wantedId), userId, version) {}

ChatBot::ChatBot(const VoidrushServer& server, Registered install, const std::string& userId, const std::string& version)
    : install_(std::move(install)), userId_(userId), version_(version), url_(server.chatUrl()) {
    // The listener is set before connecting so that no early event goes unrecorded.
    client_.SetListener(this);
    client_.Connect(url_, install_.token, kChatAppId, version_, userId_);
    ChatBots().push_back(this);
    hook_ = engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [this] { client_.Poll(); });
}

ChatBot::~ChatBot() {
    // The hook's lambda captures `this`, so it must not outlive the bot.
    engine::World::RemoveFrameHook(hook_);
    auto& bots = ChatBots();
    bots.erase(std::remove(bots.begin(), bots.end(), this), bots.end());
}

void ChatBot::Reconnect(const std::string& userId) {
    // A new id is stored, so later calls with an empty id reuse it.
    if (!userId.empty()) userId_ = userId;
    client_.Connect(url_, install_.token, kChatAppId, version_, userId_);
}

std::vector<std::string> ChatBot::PayloadsOn(const std::string& channel) const {
    std::vector<std::string> out;
    for (const auto& b : batches)
        if (b.channel == channel) out.insert(out.end(), b.payloads.begin(), b.payloads.end());
    return out;
}

std::vector<std::string> ChatBot::SendersOn(const std::string& channel) const {
    std::vector<std::string> out;
    for (const auto& b : batches)
        if (b.channel == channel) out.insert(out.end(), b.senders.begin(), b.senders.end());
    return out;
}

bool ChatBot::Refused(const std::string& operation, const std::string& reason) const {
    return std::any_of(refusals.begin(), refusals.end(), [&](const Refusal& r) { return r.operation == operation && r.reason == reason; });
}

int ChatBot::LastStatusOf(const std::string& user) const {
    // Searches newest first: after statuses 2 then 6 for one user, the result is 6.
    for (auto it = statuses.rbegin(); it != statuses.rend(); ++it)
        if (it->user == user) return it->status;
    return -1;
}

std::string ChatPayload(const std::string& text, const std::string& cmd) {
    // The library sorts object keys, so the text runs cmd, fbId, msg, time.
    return nlohmann::json{{"cmd", cmd}, {"msg", text}, {"fbId", nullptr}, {"time", "10:00:00 AM"}}.dump();
}

bool PumpChatUntil(const std::function<bool()>& done, int timeoutMs) {
    return PumpUntil(
        [&] {
            // Loops over a copy because a callback that creates a bot would grow the registry and
            // invalidate its iterators.
            for (ChatBot* bot : std::vector<ChatBot*>(ChatBots())) bot->client().Poll();
            return done();
        },
        timeoutMs);
}

}  // namespace testsupport
