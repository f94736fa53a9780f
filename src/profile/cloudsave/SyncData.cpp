/*
 * Converts the cloud-save document to JSON text and back by walking the table from SyncFields, so
 * neither direction lists members itself. Each row's kind selects which member pointer is used.
 * Reading is strict about types and lenient about absence: one wrong value rejects the whole
 * document, while a missing member keeps its default.
 */
#include "profile/cloudsave/SyncData.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "profile/cloudsave/SyncDataFields.h"

namespace {

using cloudsave::FieldKind;
using cloudsave::SyncField;

// Accepts whole numbers that fit an int and leaves out untouched otherwise. 2147483647 passes;
// 2147483648, 3.5 and the text "3" are refused.
bool ReadInt(const nlohmann::json& v, int& out) {
    // Unsigned values are handled first because one above the signed 64-bit range would turn
    // negative in the signed read below and could slip past the range check.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (!v.is_number_integer()) return false;
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

// Fills one member from its JSON value; false when the value has another type.
bool ReadField(const SyncField& f, const nlohmann::json& v, SyncData& doc) {
    switch (f.kind) {
        case FieldKind::Int: return ReadInt(v, doc.*f.integer);
        case FieldKind::Text:
            if (!v.is_string()) return false;
            doc.*f.text = v.get<std::string>();
            return true;
        case FieldKind::Ints: {
            if (!v.is_array()) return false;
            // Filled on the side and moved in at the end, so a bad element leaves the document's
            // own list as it was.
            std::vector<int> values(v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                if (!ReadInt(v[i], values[i])) return false;
            }
            doc.*f.integers = std::move(values);
            return true;
        }
        case FieldKind::Texts: {
            if (!v.is_array()) return false;
            std::vector<std::string> values;
            values.reserve(v.size());
            for (const auto& e : v) {
                if (!e.is_string()) return false;
                values.push_back(e.get<std::string>());
            }
            doc.*f.texts = std::move(values);
            return true;
        }
    }
    // Reached only by a kind outside the four cases.
    return false;
}

}  // namespace

std::string SyncData::ToJson() const {
    // The ordered variant keeps insertion order, so members are written in table order rather than
    // sorted by name.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const SyncField& f : cloudsave::SyncFields()) {
        switch (f.kind) {
            case FieldKind::Int: out[f.name] = this->*f.integer; break;
            case FieldKind::Text: out[f.name] = this->*f.text; break;
            case FieldKind::Ints: out[f.name] = this->*f.integers; break;
            case FieldKind::Texts: out[f.name] = this->*f.texts; break;
        }
    }
    // A stored text that is not valid UTF-8 travels with the bad bytes replaced rather than
    // stopping the whole save.
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<SyncData> SyncData::FromJson(std::string_view text, std::string* error) {
    // Every failure leaves through here: the reason is stored if the caller asked for one, and the
    // result is empty.
    auto fail = [error](std::string why) -> std::optional<SyncData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    engine::JsonResult parsed = engine::TryParseJson(text);
    if (!parsed) return fail("the cloud save is not JSON: " + parsed.error);
    const nlohmann::json& root = *parsed.value;
    if (!root.is_object()) return fail("the cloud save is not a JSON object");
    SyncData doc;
    for (const SyncField& f : cloudsave::SyncFields()) {
        auto it = root.find(f.name);
        // A save written before this member existed still loads. Members in the JSON that the
        // table doesn't name are never looked at.
        if (it == root.end()) continue;
        if (!ReadField(f, *it, doc)) return fail(std::string("the cloud save's member ") + f.name + " has the wrong type");
    }
    // Clears a message left by an earlier call, so after a success the string is empty.
    if (error) error->clear();
    return doc;
}
