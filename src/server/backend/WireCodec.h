#pragma once
// The server's reading and writing of message bodies. A body is parsed once into a MessagePack
// object (its `type` read from it for the dispatch), then converted into the record the code
// names; answers are written from the shared records (src/backend/messages).
#include <cmath>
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

// Whether a parsed body holds a float that is not a finite number (NaN or an infinity): no such
// value is ever kept or shown to others.
inline bool HasNonFinite(const msgpack::object& value, int depth = 0) {
    if (depth > 64) return true;
    switch (value.type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: return !std::isfinite(value.via.f64);
        case msgpack::type::ARRAY:
            for (uint32_t i = 0; i < value.via.array.size; ++i) {
                if (HasNonFinite(value.via.array.ptr[i], depth + 1)) return true;
            }
            return false;
        case msgpack::type::MAP:
            for (uint32_t i = 0; i < value.via.map.size; ++i) {
                if (HasNonFinite(value.via.map.ptr[i].key, depth + 1) || HasNonFinite(value.via.map.ptr[i].val, depth + 1))
                    return true;
            }
            return false;
        default: return false;
    }
}

namespace detail {

template <class Packer>
void PackSigned(Packer& out, const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::POSITIVE_INTEGER:
            if (value.via.u64 > static_cast<uint64_t>(INT64_MAX)) {
                out.pack_uint64(value.via.u64);  // no signed form holds it
                return;
            }
            [[fallthrough]];
        case msgpack::type::NEGATIVE_INTEGER: {
            const int64_t v = value.type == msgpack::type::POSITIVE_INTEGER ? static_cast<int64_t>(value.via.u64) : value.via.i64;
            if (v >= -32 && v <= 127) {
                out.pack_int8(static_cast<int8_t>(v));  // the one-byte fixint forms
            } else if (v >= INT8_MIN && v <= INT8_MAX) {
                out.pack_fix_int8(static_cast<int8_t>(v));
            } else if (v >= INT16_MIN && v <= INT16_MAX) {
                out.pack_fix_int16(static_cast<int16_t>(v));
            } else if (v >= INT32_MIN && v <= INT32_MAX) {
                out.pack_fix_int32(static_cast<int32_t>(v));
            } else {
                out.pack_fix_int64(v);
            }
            return;
        }
        case msgpack::type::ARRAY:
            out.pack_array(value.via.array.size);
            for (uint32_t i = 0; i < value.via.array.size; ++i) PackSigned(out, value.via.array.ptr[i]);
            return;
        case msgpack::type::MAP:
            out.pack_map(value.via.map.size);
            for (uint32_t i = 0; i < value.via.map.size; ++i) {
                PackSigned(out, value.via.map.ptr[i].key);
                PackSigned(out, value.via.map.ptr[i].val);
            }
            return;
        default: out.pack(value); return;
    }
}

}  // namespace detail

// Rewrites a packed message so that every integer takes the shortest signed MessagePack form
// (fixint, then int 8/16/32/64), as the clan endpoint's peers expect: the packer on its own
// writes non-negative numbers in the unsigned forms. Everything else is copied as it is; bytes
// that do not unpack are returned unchanged.
inline std::string SignedIntegers(std::string_view packed) {
    if (packed.empty()) return std::string(packed);
    try {
        std::size_t offset = 0;
        const std::size_t n = packed.size();
        const msgpack::object_handle handle =
            msgpack::unpack(packed.data(), n, offset, nullptr, nullptr, msgpack::unpack_limit(n, n, n, n, n, 64));
        if (offset != n) return std::string(packed);
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> out(buffer);
        detail::PackSigned(out, handle.get());
        return std::string(buffer.data(), buffer.size());
    } catch (const std::exception&) {
        return std::string(packed);
    }
}

template <class T>
std::string Write(const T& message) {
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, message);
    return std::string(buffer.data(), buffer.size());
}

}  // namespace server::backend
