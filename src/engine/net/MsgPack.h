#pragma once
// MessagePack encoding of message structs through msgpack-cxx.
//
// Wire layout of a message: one flat map keyed by member name. A message that derives from
// another lists the base members first in its own MSGPACK_DEFINE_MAP, e.g.
//     struct BaseResponse { int type = 0; int status = 0; MSGPACK_DEFINE_MAP(type, status); };
//     struct LoginResponse : BaseResponse { std::string name; MSGPACK_DEFINE_MAP(type, status, name); };
// (MSGPACK_BASE_MAP would nest the base as a map of its own, which is not the layout.)
// Decoding a map: a key the struct does not list is skipped, a listed key that is absent keeps
// the member's default, and a key that is not a string rejects the whole message.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <msgpack.hpp>

namespace engine::net {

template <typename T>
struct UnpackResult {
    std::optional<T> value;
    std::string error;  // empty on success

    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

namespace detail {

// msgpack-cxx's packer writes into anything with write(const char*, size_t).
struct ByteWriter {
    std::vector<uint8_t>& out;
    void write(const char* data, std::size_t size) { out.insert(out.end(), data, data + size); }
};

// Every element takes at least one byte, so no honest container claims more elements than
// the input has bytes; without this bound a 5-byte header could ask for gigabytes.
inline msgpack::unpack_limit LimitsFor(std::size_t size) {
    return msgpack::unpack_limit(size, size, size, size, size, 64);
}

}  // namespace detail

template <typename T>
std::vector<uint8_t> Pack(const T& value) {
    std::vector<uint8_t> out;
    detail::ByteWriter writer{out};
    msgpack::pack(writer, value);
    return out;
}

// Decodes one value from the start of `data` (trailing bytes are ignored). Never throws.
template <typename T>
UnpackResult<T> TryUnpack(const uint8_t* data, std::size_t size) {
    UnpackResult<T> result;
    if (size == 0) {
        result.error = "MessagePack: no data";
        return result;
    }
    try {
        msgpack::object_handle handle =
            msgpack::unpack(reinterpret_cast<const char*>(data), size, nullptr, nullptr, detail::LimitsFor(size));
        T value{};
        handle.get().convert(value);
        result.value = std::move(value);
    } catch (const msgpack::type_error&) {
        result.error = "MessagePack: the data does not have the expected shape";
    } catch (const msgpack::insufficient_bytes&) {
        result.error = "MessagePack: the data ends too early";
    } catch (const std::exception& e) {
        result.error = std::string("MessagePack: ") + e.what();
    } catch (...) {
        result.error = "MessagePack: undecodable data";
    }
    return result;
}

template <typename T>
UnpackResult<T> TryUnpack(const std::vector<uint8_t>& bytes) {
    return TryUnpack<T>(bytes.data(), bytes.size());
}

template <typename T>
std::optional<T> Unpack(const std::vector<uint8_t>& bytes) {
    return TryUnpack<T>(bytes).value;
}

}  // namespace engine::net
