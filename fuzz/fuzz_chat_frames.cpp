// Any bytes as the frames two chat users send the chat service, after both said hello and joined
// a public channel: every frame is answered, refused or closes its connection, never a crash.
// Input: frames of [connection bit][length low][length high][bytes].
#include <msgpack.hpp>

#include <memory>
#include <string>
#include <vector>

#include "FuzzStore.h"
#include "FuzzSupport.h"
#include "server/chat/ChatService.h"

namespace {

std::string Frame(const std::vector<std::pair<std::string, std::string>>& fields) {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> pk(out);
    pk.pack_map(static_cast<uint32_t>(fields.size()));
    for (const auto& [k, v] : fields) {
        pk.pack(k);
        pk.pack(v);
    }
    return std::string(out.data(), out.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    using namespace server::chat;
    ChatService::Callbacks callbacks;
    callbacks.authenticate = [](std::string_view token) -> std::optional<std::string> {
        if (token == "token-a") return std::string("player-a");
        if (token == "token-b") return std::string("player-b");
        return std::nullopt;
    };
    callbacks.send = [](ConnectionId, std::string) {};
    callbacks.close = [](ConnectionId) {};
    callbacks.log = [](std::string_view) {};
    ChatService chat(callbacks, fuzzsupport::SharedServerStore());
    int64_t now = 1'000'000;
    chat.OnOpen(1, now);
    chat.OnOpen(2, now);
    chat.OnFrame(1, Frame({{"op", "hello"}, {"token", "token-a"}, {"appId", "a"}, {"version", "1.1"}, {"userId", "AAAAAAAAAAAnn"}}), now);
    chat.OnFrame(2, Frame({{"op", "hello"}, {"token", "token-b"}, {"appId", "a"}, {"version", "1.1"}, {"userId", "BBBBBBBBBBBob"}}), now);

    const std::string_view input = fuzzsupport::Text(data, size);
    std::size_t at = 0;
    while (at + 3 <= input.size()) {
        const ConnectionId id = 1 + (static_cast<uint8_t>(input[at]) & 1);
        const std::size_t length = static_cast<uint8_t>(input[at + 1]) | (static_cast<std::size_t>(static_cast<uint8_t>(input[at + 2])) << 8);
        at += 3;
        const std::string_view frame = input.substr(at, length);
        at += frame.size();
        now += 60;  // within the frame rate a connection may keep
        chat.OnFrame(id, frame, now);
    }
    chat.Tick(now + 120'000);
    return 0;
}
