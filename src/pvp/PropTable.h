#pragma once
// The key-value tables of the multiplayer rooms: a player's or a room's custom properties, kept in
// the order their keys were first set, sent as one MessagePack map. Values are the eight kinds the
// sync protocol uses: null, boolean, whole number (bytes and 32-bit integers alike), 32-bit float,
// text, array of 32-bit integers and nested table. A nested table is shared when a value is
// copied; tables are built whole and replaced, never edited through a copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <msgpack.hpp>

class PropTable;

struct PropValue {
    using Table = std::shared_ptr<const PropTable>;
    std::variant<std::monostate, bool, int64_t, float, std::string, std::vector<int32_t>, Table> v;

    PropValue() = default;
    PropValue(std::nullptr_t) {}
    PropValue(bool b) : v(b) {}
    PropValue(int i) : v(static_cast<int64_t>(i)) {}
    PropValue(int64_t i) : v(i) {}
    PropValue(float f) : v(f) {}
    PropValue(std::string s) : v(std::move(s)) {}
    PropValue(const char* s) : v(std::string(s)) {}
    PropValue(std::vector<int32_t> a) : v(std::move(a)) {}
    PropValue(PropTable table);
    PropValue(Table table) {
        if (table) v = std::move(table);
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(v); }
    // A whole number, or a float cut toward zero, else `fallback`; 32-bit ranges are clamped.
    int32_t AsInt(int32_t fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    bool AsBool(bool fallback = false) const;
    std::string AsText() const;
    std::vector<int32_t> AsInts() const;
    // The nested table, or nullptr.
    const PropTable* AsTable() const;
};

class PropTable {
public:
    using Entry = std::pair<std::string, PropValue>;

    const PropValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Replaces the value of a key in place, or appends the key.
    void Set(std::string_view key, PropValue value);
    void Remove(std::string_view key);

    int32_t Int(std::string_view key, int32_t fallback = 0) const;
    float Float(std::string_view key, float fallback = 0.0f) const;
    bool Bool(std::string_view key, bool fallback = false) const;
    std::string Text(std::string_view key) const;
    const PropTable* Table(std::string_view key) const;

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void PackTo(msgpack::packer<msgpack::sbuffer>& packer) const;
    std::string Pack() const;
    // A map with text keys whose values are of the kinds above, nested at most `depth` deep.
    static std::optional<PropTable> From(const msgpack::object& object, int depth = 4);

private:
    std::vector<Entry> entries_;
};
