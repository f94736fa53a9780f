#pragma once
// The server's reading and writing of message bodies. A body is parsed once into a MessagePack
// object (its `type` read from it for the dispatch), then converted into the record the code
// names; answers are written from the shared records (src/backend/messages).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <msgpack.hpp>

namespace server::backend {

// One parsed request body. `error` is empty when `handle` holds a map.
struct ParsedBody {
    msgpack::object_handle handle;
    std::string error;

    explicit operator bool() const { return error.empty(); }
    const msgpack::object& root() const { return handle.get(); }
};

// Parses `bytes` as one MessagePack map (trailing bytes refused). No container may claim more
// elements than the body has bytes, so a short hostile header cannot ask for gigabytes.
inline ParsedBody ParseBody(std::string_view bytes) {
    ParsedBody body;
    if (bytes.empty()) {
        body.error = "empty body";
        return body;
    }
    try {
        std::size_t offset = 0;
        const std::size_t n = bytes.size();
        body.handle =
            msgpack::unpack(bytes.data(), n, offset, nullptr, nullptr, msgpack::unpack_limit(n, n, n, n, n, 64));
        if (offset != n) {
            body.error = "bytes after the message";
        } else if (body.root().type != msgpack::type::MAP) {
            body.error = "the body is not a map";
        }
    } catch (const std::exception& e) {
        body.error = std::string("undecodable body: ") + e.what();
    }
    return body;
}

// The integer under `key` of a map, if there is one.
inline std::optional<int64_t> IntMember(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP) return std::nullopt;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv& kv = map.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR || std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) != key) {
            continue;
        }
        if (kv.val.type == msgpack::type::POSITIVE_INTEGER && kv.val.via.u64 <= INT64_MAX) {
            return static_cast<int64_t>(kv.val.via.u64);
        }
        if (kv.val.type == msgpack::type::NEGATIVE_INTEGER) return kv.val.via.i64;
        return std::nullopt;
    }
    return std::nullopt;
}

// Converts a parsed map into the record; false (with the reason) when a member has the wrong
// shape or is out of its range.
template <class T>
bool Read(const msgpack::object& root, T& out, std::string& error) {
    try {
        root.convert(out);
        return true;
    } catch (const std::exception& e) {
        error = std::string("the message does not have the expected shape: ") + e.what();
    }
    return false;
}

template <class T>
std::string Write(const T& message) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, message);
    return std::string(buffer.data(), buffer.size());
}

}  // namespace server::backend
