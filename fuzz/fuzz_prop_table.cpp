// Any bytes as a property table the rooms service relays from another player: read into a table
// of the protocol's value kinds or refused, and a table read back packs to bytes that read the same.
#include <msgpack.hpp>

#include "FuzzSupport.h"
#include "engine/net/MsgPack.h"
#include "pvp/PropTable.h"
#include "pvp/PvPPlayerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::Quiet();
    try {
        // As the rooms client reads a frame: bounded by its size.
        const msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(data), size, nullptr,
                                                              nullptr, engine::net::detail::LimitsFor(size));
        const auto table = PropTable::From(handle.get());
        if (!table) return 0;
        const std::string packed = table->Pack();
        const msgpack::object_handle again = msgpack::unpack(packed.data(), packed.size());
        const auto reread = PropTable::From(again.get());
        if (!reread || reread->Pack() != packed) __builtin_trap();
        // A record inside it as a peer's published state.
        if (const PropTable* g = table->Table("g")) (void)PvPPlayerData::Parse(*g);
        (void)PvPPlayerData::Parse(*table);
    } catch (const std::exception&) {
    }
    return 0;
}
