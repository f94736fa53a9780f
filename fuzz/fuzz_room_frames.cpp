// Any bytes as the frames two players send the rooms service, after both said hello and met in
// one room: every frame is answered, refused or closes its connection, never a crash. The same
// bytes are also read as a player's table and as the end-of-match table the service checks.
// Input: frames of [connection bit][length low][length high][bytes].
#include <msgpack.hpp>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/net/MsgPack.h"
#include "server/rooms/EndTableCheck.h"
#include "server/rooms/RoomService.h"

namespace {

std::string Frame(const std::vector<std::pair<std::string, msgpack::object>>& fields) {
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
    using namespace server::rooms;
    RoomService::Callbacks callbacks;
    callbacks.authenticate = [](std::string_view token) -> std::optional<std::string> {
        if (token == "token-a") return std::string("player-a");
        if (token == "token-b") return std::string("player-b");
        return std::nullopt;
    };
    callbacks.send = [](ConnectionId, std::string) {};
    callbacks.close = [](ConnectionId) {};
    callbacks.log = [](std::string_view) {};
    RoomService rooms(callbacks);
    int64_t now = 1'000'000;
    rooms.OnOpen(1, now);
    rooms.OnOpen(2, now);
    msgpack::zone zone;
    auto o = [&zone](const auto& v) { return msgpack::object(v, zone); };
    rooms.OnFrame(1, Frame({{"op", o("hello")}, {"token", o("token-a")}, {"version", o("1.25")}}), now);
    rooms.OnFrame(2, Frame({{"op", o("hello")}, {"token", o("token-b")}, {"version", o("1.25")}}), now);
    rooms.OnFrame(1, Frame({{"op", o("create")}, {"name", o("room")}, {"maxPlayers", o(2)}, {"playerTtlMs", o(1000)}}), now);
    rooms.OnFrame(2, Frame({{"op", o("join")}, {"name", o("room")}}), now);

    const std::string_view input = fuzzsupport::Text(data, size);
    std::size_t at = 0;
    while (at + 3 <= input.size()) {
        const ConnectionId id = 1 + (static_cast<uint8_t>(input[at]) & 1);
        const std::size_t length = static_cast<uint8_t>(input[at + 1]) | (static_cast<std::size_t>(static_cast<uint8_t>(input[at + 2])) << 8);
        at += 3;
        const std::string_view frame = input.substr(at, length);
        at += frame.size();
        now += 60;  // within the frame rate a connection may keep
        rooms.OnFrame(id, frame, now);
    }
    rooms.Tick(now + 120'000);

    try {
        const msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(data), size, nullptr,
                                                              nullptr, engine::net::detail::LimitsFor(size));
        (void)IsPlayerTable(handle.get());
    } catch (const std::exception&) {
    }
    (void)CheckEndTable(input, {std::string(input)}, {std::string(input)});
    return 0;
}
