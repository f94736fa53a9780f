/*
 * Stores keyed values in order and converts them to and from MessagePack. Packing recurses through
 * PackTo and PackValue, reading through From and ValueFrom, where a depth limit bounds the
 * nesting. Reading is all or nothing: one unsupported key or value rejects the whole table, nested
 * ones included. The typed getters are lenient instead and answer a missing key or an unsuitable
 * kind with a fallback, an empty result or nullptr.
 */
#include "pvp/PropTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int32_t Clamp32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void PackValue(msgpack::packer<msgpack::sbuffer>& p, const PropValue& value) {
    std::visit(
        [&p](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                p.pack_nil();
            } else if constexpr (std::is_same_v<T, float>) {
                p.pack_float(x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                p.pack_str(static_cast<uint32_t>(x.size()));
                p.pack_str_body(x.data(), static_cast<uint32_t>(x.size()));
            } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
                p.pack_array(static_cast<uint32_t>(x.size()));
                for (int32_t i : x) p.pack(i);
            } else if constexpr (std::is_same_v<T, PropValue::Table>) {
                // The pointer can be followed unchecked because the PropValue constructors turn a
                // null Table into the null value.
                x->PackTo(p);
            } else {
                // Left for booleans and whole numbers; the packer picks the shortest encoding for
                // a number.
                p.pack(x);
            }
        },
        value.v);
}

// An empty optional means the object is not supported, whereas a nil in the data is a valid value
// and returns a null PropValue.
std::optional<PropValue> ValueFrom(const msgpack::object& o, int depth) {
    switch (o.type) {
        case msgpack::type::NIL: return PropValue();
        case msgpack::type::BOOLEAN: return PropValue(o.via.boolean);
        case msgpack::type::POSITIVE_INTEGER:
            // Capped first, since an unsigned number above the signed 64-bit maximum would
            // otherwise turn negative.
            return PropValue(static_cast<int64_t>(std::min<uint64_t>(o.via.u64, std::numeric_limits<int64_t>::max())));
        case msgpack::type::NEGATIVE_INTEGER: return PropValue(o.via.i64);
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64: {
            const double d = o.via.f64;
            // Infinities and NaN are rejected. Finite doubles are limited to 3.0e38 either way,
            // inside the range of a 32-bit float, because converting a larger one would be
            // undefined.
            if (!std::isfinite(d)) return std::nullopt;
            return PropValue(static_cast<float>(std::clamp(d, -3.0e38, 3.0e38)));
        }
        case msgpack::type::STR: return PropValue(std::string(o.via.str.ptr, o.via.str.size));
        case msgpack::type::ARRAY: {
            std::vector<int32_t> ints;
            ints.reserve(o.via.array.size);
            for (uint32_t i = 0; i < o.via.array.size; ++i) {
                const auto& e = o.via.array.ptr[i];
                if (e.type == msgpack::type::POSITIVE_INTEGER) {
                    ints.push_back(Clamp32(static_cast<int64_t>(std::min<uint64_t>(e.via.u64, INT64_MAX))));
                } else if (e.type == msgpack::type::NEGATIVE_INTEGER) {
                    ints.push_back(Clamp32(e.via.i64));
                } else {
                    // Arrays hold whole numbers only, so a single element of another kind rejects
                    // the array and with it the table. An empty array is accepted.
                    return std::nullopt;
                }
            }
            return PropValue(std::move(ints));
        }
        case msgpack::type::MAP: {
            // Each nested map uses up one level: with a depth of 4, four maps may be nested inside
            // the top one and a fifth is rejected.
            if (depth <= 0) return std::nullopt;
            auto table = PropTable::From(o, depth - 1);
            if (!table) return std::nullopt;
            return PropValue(std::move(*table));
        }
        // Binary and extension objects end up here.
        default: return std::nullopt;
    }
}

}  // namespace

PropValue::PropValue(PropTable table) : v(std::make_shared<const PropTable>(std::move(table))) {}

int32_t PropValue::AsInt(int32_t fallback) const {
    if (const auto* i = std::get_if<int64_t>(&v)) return Clamp32(*i);
    // Limited before the cast, as a float beyond the integer range must not be converted. A float
    // of 2.5e9 gives 2000000000, while the same whole number gives 2147483647.
    if (const auto* f = std::get_if<float>(&v)) return Clamp32(static_cast<int64_t>(std::clamp(*f, -2.0e9f, 2.0e9f)));
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    return fallback;
}

float PropValue::AsFloat(float fallback) const {
    if (const auto* f = std::get_if<float>(&v)) return *f;
    // Large whole numbers lose precision: 16777217 becomes 16777216. Unlike AsInt, a boolean gives
    // the fallback.
    if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
    return fallback;
}

bool PropValue::AsBool(bool fallback) const {
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    if (const auto* i = std::get_if<int64_t>(&v)) return *i != 0;
    // A float also ends here, so even 1.0 gives the fallback.
    return fallback;
}

std::string PropValue::AsText() const {
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

std::vector<int32_t> PropValue::AsInts() const {
    if (const auto* a = std::get_if<std::vector<int32_t>>(&v)) return *a;
    return {};
}

const PropTable* PropValue::AsTable() const {
    // The table stays owned by the value; the pointer is good only while some value still shares
    // it.
    if (const auto* t = std::get_if<Table>(&v)) return t->get();
    return nullptr;
}

const PropValue* PropTable::Find(std::string_view key) const {
    // A linear search. The returned pointer refers into entries_, so a Set that appends or a
    // Remove can invalidate it.
    for (const auto& [k, value] : entries_)
        if (k == key) return &value;
    return nullptr;
}

void PropTable::Set(std::string_view key, PropValue value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            // Replacing keeps the key's position, so the packed order remains that of the first
            // Set.
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(std::string(key), std::move(value));
}

void PropTable::Remove(std::string_view key) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; }), entries_.end());
}

int32_t PropTable::Int(std::string_view key, int32_t fallback) const {
    const PropValue* v = Find(key);
    // The fallback covers both a missing key and a value that AsInt cannot convert.
    return v ? v->AsInt(fallback) : fallback;
}
float PropTable::Float(std::string_view key, float fallback) const {
    const PropValue* v = Find(key);
    return v ? v->AsFloat(fallback) : fallback;
}
bool PropTable::Bool(std::string_view key, bool fallback) const {
    const PropValue* v = Find(key);
    return v ? v->AsBool(fallback) : fallback;
}
std::string PropTable::Text(std::string_view key) const {
    const PropValue* v = Find(key);
    return v ? v->AsText() : std::string();
}
const PropTable* PropTable::Table(std::string_view key) const {
    const PropValue* v = Find(key);
    return v ? v->AsTable() : nullptr;
}

void PropTable::PackTo(msgpack::packer<msgpack::sbuffer>& packer) const {
    // The header announces the number of pairs, so exactly one key and one value must follow for
    // each entry.
    packer.pack_map(static_cast<uint32_t>(entries_.size()));
    for (const auto& [key, value] : entries_) {
        packer.pack_str(static_cast<uint32_t>(key.size()));
        packer.pack_str_body(key.data(), static_cast<uint32_t>(key.size()));
        PackValue(packer, value);
    }
}

std::string PropTable::Pack() const {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    PackTo(packer);
    return std::string(buffer.data(), buffer.size());
}

std::optional<PropTable> PropTable::From(const msgpack::object& object, int depth) {
    if (object.type != msgpack::type::MAP) return std::nullopt;
    PropTable table;
    table.entries_.reserve(object.via.map.size);
    for (uint32_t i = 0; i < object.via.map.size; ++i) {
        const auto& kv = object.via.map.ptr[i];
        if (kv.key.type != msgpack::type::STR) return std::nullopt;
        auto value = ValueFrom(kv.val, depth);
        if (!value) return std::nullopt;
        // Set resolves repeated keys: a=1, b=2, a=3 is read as a=3, b=2. Keys and texts are
        // copied, so the table does not depend on the unpacked object afterwards.
        table.Set(std::string_view(kv.key.via.str.ptr, kv.key.via.str.size), std::move(*value));
    }
    return table;
}
