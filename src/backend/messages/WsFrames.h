#pragma once
// The WebSocket services' frames (chat and rooms): one MessagePack map per frame keyed by "op".
// A builder that writes a frame's fields in order, and readers that take a field of a received
// map as it should be or as nothing, so a peer's odd frame never throws past them. Shared by the
// game's clients and the server.
#include <msgpack.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wsframes {

class Frame {
public:
    // `fields`: how many fields follow the op.
    Frame(std::string_view op, uint32_t fields) : packer_(buffer_) {
        packer_.pack_map(fields + 1);
        Str("op").Str(op);
    }
    Frame& Key(std::string_view key) { return Str(key); }
    Frame& Str(std::string_view text) {
        packer_.pack_str(static_cast<uint32_t>(text.size()));
        packer_.pack_str_body(text.data(), static_cast<uint32_t>(text.size()));
        return *this;
    }
    Frame& Int(int64_t value) {
        packer_.pack(value);
        return *this;
    }
    Frame& Bool(bool value) {
        packer_.pack(value);
        return *this;
    }
    template <class List>
    Frame& Strings(const List& list) {
        packer_.pack_array(static_cast<uint32_t>(list.size()));
        for (const auto& s : list) Str(s);
        return *this;
    }
    // Bytes already in MessagePack form (a stored table); nothing stands for an empty map.
    Frame& Raw(std::string_view packed) {
        if (packed.empty()) {
            packer_.pack_map(0);
        } else {
            buffer_.write(packed.data(), packed.size());
        }
        return *this;
    }
    msgpack::packer<msgpack::sbuffer>& packer() { return packer_; }
    std::string Take() const { return std::string(buffer_.data(), buffer_.size()); }

private:
    msgpack::sbuffer buffer_;
    msgpack::packer<msgpack::sbuffer> packer_;
};

inline const msgpack::object* Field(const msgpack::object& map, std::string_view key) {
    if (map.type != msgpack::type::MAP) return nullptr;
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const auto& kv = map.via.map.ptr[i];
        if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key) return &kv.val;
    }
    return nullptr;
}

inline std::optional<std::string_view> Text(const msgpack::object* o) {
    if (!o || o->type != msgpack::type::STR) return std::nullopt;
    return std::string_view(o->via.str.ptr, o->via.str.size);
}

inline std::optional<int64_t> Int(const msgpack::object* o) {
    if (!o) return std::nullopt;
    if (o->type == msgpack::type::POSITIVE_INTEGER && o->via.u64 <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(o->via.u64);
    if (o->type == msgpack::type::NEGATIVE_INTEGER) return o->via.i64;
    return std::nullopt;
}

inline std::optional<bool> Bool(const msgpack::object* o) {
    if (!o || o->type != msgpack::type::BOOLEAN) return std::nullopt;
    return o->via.boolean;
}

// A list of texts; nullopt when it is not a list of texts only.
inline std::optional<std::vector<std::string>> Texts(const msgpack::object* o) {
    if (!o || o->type != msgpack::type::ARRAY) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(o->via.array.size);
    for (uint32_t i = 0; i < o->via.array.size; ++i) {
        const auto text = Text(&o->via.array.ptr[i]);
        if (!text) return std::nullopt;
        out.emplace_back(*text);
    }
    return out;
}

}  // namespace wsframes
