/*
 * Turns the JSON text of a clip into an AnimationClip and samples its curves over time. LoadClip
 * fetches the text and hands it to ParseClip, which reads the length first because ReadCurve
 * checks key times against it. The first problem found ends the parse, and its reason travels back
 * through the error string into LoadClip's log line. Only length, loop and curves are read, so a
 * parsed clip has no events.
 */
#include "engine/anim/ClipFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

std::optional<ClipCurve::Property> PropertyNamed(std::string_view name) {
    if (name == "scale") return ClipCurve::Property::Scale;
    if (name == "alpha") return ClipCurve::Property::Alpha;
    if (name == "x") return ClipCurve::Property::X;
    if (name == "y") return ClipCurve::Property::Y;
    if (name == "progress") return ClipCurve::Property::Progress;
    return std::nullopt;
}

std::optional<ClipCurve::Ease> EaseNamed(std::string_view name) {
    if (name == "linear") return ClipCurve::Ease::Linear;
    if (name == "in") return ClipCurve::Ease::In;
    if (name == "out") return ClipCurve::Ease::Out;
    if (name == "inout") return ClipCurve::Ease::InOut;
    return std::nullopt;
}

// Returns false so that a check can record its reason and leave in one statement; `error` may be
// null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The type test must come first, because get<double>() throws on a value such as a string.
bool IsNumber(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Appends keys to `out` as it goes, so after a failure `out` may be half filled; ParseClip then
// discards it.
bool ReadCurve(const std::string& property, const nlohmann::json& c, float length, ClipCurve& out, std::string* error) {
    const auto prop = PropertyNamed(property);
    if (!prop) return Fail(error, "unknown property '" + property + "'");
    out.property = *prop;
    if (!c.is_object()) return Fail(error, "curve '" + property + "' is not an object");
    if (c.contains("ease")) {
        const auto ease = c["ease"].is_string() ? EaseNamed(c["ease"].get<std::string>()) : std::nullopt;
        if (!ease) return Fail(error, "curve '" + property + "' has an unknown ease");
        out.ease = *ease;
    }
    // The contains() test guards the lookups after it: operator[] on a const JSON object must not
    // be given a missing key.
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
        return Fail(error, "curve '" + property + "' has no keys");
    }
    for (const auto& k : c["keys"]) {
        if (!k.is_array() || k.size() != 2 || !IsNumber(k[0]) || !IsNumber(k[1])) {
            return Fail(error, "curve '" + property + "': a key is not [seconds, value]");
        }
        const float t = k[0].get<float>(), v = k[1].get<float>();
        // The small tolerance lets a key meant for the clip's end survive rounding: with length 1,
        // a key at 1.00005 is accepted and one at 1.001 is not.
        if (t < 0.0f || t > length + 1e-4f) return Fail(error, "curve '" + property + "': a key lies outside the clip");
        // Equal times are allowed and make a jump: with keys [1, 0] and [1, 5], Sample gives 0 at
        // 1 s and starts from 5 just after.
        if (!out.keys.empty() && t < out.keys.back().time) return Fail(error, "curve '" + property + "': keys out of time order");
        out.keys.push_back({t, v});
    }
    return true;
}

}  // namespace

std::optional<AnimationClip> ParseClip(std::string name, std::string_view text, std::string* error) {
    const auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = std::move(name);
    if (!json->contains("length") || !IsNumber((*json)["length"]) || !((*json)["length"].get<float>() > 0.0f)) {
        Fail(error, "no positive \"length\"");
        return std::nullopt;
    }
    clip.length = (*json)["length"].get<float>();
    if (json->contains("loop")) {
        if (!(*json)["loop"].is_boolean()) {
            Fail(error, "\"loop\" is not true or false");
            return std::nullopt;
        }
        clip.loop = (*json)["loop"].get<bool>();
    }
    if (json->contains("curves")) {
        const auto& curves = (*json)["curves"];
        if (!curves.is_object()) {
            Fail(error, "\"curves\" is not an object");
            return std::nullopt;
        }
        for (auto it = curves.begin(); it != curves.end(); ++it) {
            ClipCurve curve;
            if (!ReadCurve(it.key(), it.value(), clip.length, curve, error)) return std::nullopt;
            clip.curves.push_back(std::move(curve));
        }
    }
    return clip;
}

// Always returns a usable clip name and object: on failure the clip has no curves, does not loop
// and lasts `fallbackLength`, so a state that plays it still takes time.
AnimationClip LoadClip(std::string_view name, float fallbackLength) {
    const std::string path = "clips/" + std::string(name);
    // Stays as the reason when there is no text to load; a failed ParseClip overwrites it with its
    // own.
    std::string why = "no such file";
    if (auto text = Resources::TryLoadText(path)) {
        if (auto clip = ParseClip(std::string(name), *text, &why)) return std::move(*clip);
    }
    Log::Error("Clip '" + std::string(name) + "' (" + path + ".json): " + why + "; it plays " + std::to_string(fallbackLength) +
               " s without moving anything");
    AnimationClip clip;
    clip.name = std::string(name);
    clip.length = fallbackLength;
    return clip;
}

// `otherwise` is returned when the clip has no curve for the property, which lets a caller pass
// the value to keep.
float SampleClip(const AnimationClip& clip, ClipCurve::Property property, float time, float otherwise) {
    for (const ClipCurve& c : clip.curves) {
        if (c.property == property) return c.Sample(time);
    }
    return otherwise;
}

float ClipCurve::Sample(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key at or after t. The two returns above leave t strictly between the first
    // and last key, so both neighbours exist.
    size_t i = 1;
    while (i < keys.size() && keys[i].time < t) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    float u = span > 0.0f ? (t - a.time) / span : 1.0f;
    // Eases the fraction u between the two keys, separately for each pair. Halfway, at u = 0.5, In
    // gives 0.125, Out 0.875 and InOut 0.5; each curve maps 0 to 0 and 1 to 1, so the keyed values
    // are met exactly.
    switch (ease) {
        case Ease::Linear: break;
        case Ease::In: u = u * u * u; break;
        case Ease::Out: u = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u); break;
        case Ease::InOut: u = u < 0.5f ? 4.0f * u * u * u : 1.0f - std::pow(-2.0f * u + 2.0f, 3.0f) * 0.5f; break;
    }
    return a.value + (b.value - a.value) * u;
}

}  // namespace engine
