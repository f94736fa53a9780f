#pragma once
// Small free operations on collections, numbers, texts, time strings, numerals, colours, JSON
// values, transforms, interface rectangles, curves and interface triggers.
//
// JSON values are `JsonData` (objects keep their members in insertion order). Conversions of a
// value that does not read give 0 / false / nothing rather than failing; removals of what is not
// there do nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "framework/time/DateTime.h"
#include "framework/utils/AnimationCurve.h"

namespace engine {
class Animator;
class Graphic;
class ParticleSystem;
class RectTransform;
}  // namespace engine

using JsonData = nlohmann::ordered_json;

class MGExtensionMethods {
public:
    // Collections. The random picks need a non-empty list (callers guarantee it).
    template <class T>
    static const T& GetLastElement(const std::vector<T>& arr) {
        return arr.back();
    }
    template <class T>
    static const T& GetRandomELement(const std::vector<T>& array) {
        return GetRandomElement(array);
    }
    template <class T>
    static bool Contains(const std::vector<T>& array, const T& obj) {
        return std::find(array.begin(), array.end(), obj) != array.end();
    }
    // Every permutation equally likely, drawn from the gameplay stream so a seed replays it.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
            --n;
            std::swap(list[k], list[n]);
        }
    }
    template <class Map, class K, class V>
    static void AddOrSet(Map& dict, const K& key, const V& value) {
        dict[key] = value;
    }
    template <class Map>
    static void Merge(Map& target, const Map& source) {
        for (const auto& [k, v] : source) target[k] = v;
    }
    template <class K, class V>
    static std::map<K, std::vector<V>> Clone(const std::map<K, std::vector<V>>& dict) {
        return dict;
    }
    static bool In(std::string_view obj, std::initializer_list<std::string_view> values) {
        return std::find(values.begin(), values.end(), obj) != values.end();
    }
    static bool In(float x, const std::vector<float>& values) { return Contains(values, x); }
    static bool In(int x, const std::vector<int>& values) { return Contains(values, x); }
    template <class T>
    static const T& GetRandomElement(const std::vector<T>& list) {
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static bool AddDistinct(std::vector<T>& list, const T& item) {
        if (std::find(list.begin(), list.end(), item) != list.end()) return false;
        list.push_back(item);
        return true;
    }
    template <class T>
    static bool RemoveSafely(std::vector<T>& list, const T& element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }
    template <class T>
    static int IndexOf(const std::vector<T>& array, const T& element) {
        auto it = std::find(array.begin(), array.end(), element);
        return it == array.end() ? -1 : static_cast<int>(it - array.begin());
    }
    // The section [startIndex, startIndex + numElements) moved to before insertionPoint.
    template <class T>
    static std::vector<T> MoveSection(const std::vector<T>& input, int insertionPoint, int startIndex, int numElements) {
        std::vector<T> out;
        auto section = [&] {
            for (int i = startIndex; i < startIndex + numElements && i < static_cast<int>(input.size()); ++i)
                out.push_back(input[static_cast<size_t>(i)]);
        };
        int c = 0;
        for (; c < static_cast<int>(input.size()); ++c) {
            if (c == insertionPoint) section();
            if (c < startIndex || c >= startIndex + numElements) out.push_back(input[static_cast<size_t>(c)]);
        }
        if (c == insertionPoint) section();
        return out;
    }
    static std::string ToLongString(const std::vector<std::string>& items);

    // Numbers and draws.
    static int Sign(float f) { return f < 0 ? -1 : (f == 0 ? 0 : 1); }
    static float PlusAbsolute(float a, float increment) {
        return a > 0 ? std::abs(a) + increment : -(std::abs(a) + increment);
    }
    static int PlusAbsolute(int a, int increment) { return a >= 1 ? a + increment : -(std::abs(a) + increment); }
    static bool IsInRange(float a, float min, float max) { return min <= a && a <= max; }
    static int GetIndexInRangeArray(float x, const std::vector<float>& array);
    // Both ends included; an array of fewer than two elements gives 0.
    static int GetRandomBetween(const std::vector<int>& arr);
    static float GetRandomWithin(const std::vector<float>& arr);
    static int ApplyOffset(int a, float offset);
    // The layer number of a one-layer mask; 0 for an empty mask.
    static int ToLayer(int mask);

    // Texts, times and numerals.
    static std::string ToString_yyyyMMddHHmmss(const DateTime& dateTime);
    static std::string ToStringHHMMSS(int64_t totalSeconds, bool ignoreHour = false);
    static std::string ToStringDDHHMMSS(int64_t totalSeconds);
    static std::string ToRoman(int number);
    static std::string ReplaceIn(std::string text, std::string_view chars, std::string_view newValue = "");
    // An empty text comes back empty.
    static std::string ToUpperFirstLetter(std::string text);
    static std::string ToUpperFirstLetterWithSpaces(const std::string& text);
    static std::string ToColorTagged(const std::string& str, const std::string& color) {
        return "[" + color + "]" + str + "[-]";
    }
    // [the whole tag, its value] of the first "<varName=value>" in text; ["", ""] when none.
    static std::vector<std::string> ReplaceRichTextVar(const std::string& text, const std::string& varName);
    // Every run of characters outside the allowed class becomes one replaceTo. An allowed class
    // that does not make a valid pattern leaves the text unchanged (logged).
    static std::string ReplaceSpecialChars(const std::string& text, const std::string& allowedChars = "0-9a-zA-Z_",
                                           const std::string& replaceTo = "_");

    // Colours.
    static engine::Color ToColor(std::string_view color);
    static std::string ToHex(engine::Color color);
    static void SetAlpha(engine::Graphic* g, float alpha);
    static void SetStartColor(engine::ParticleSystem* ps, engine::Color c, bool withChildren = false);
    static void TintColor(engine::ParticleSystem* ps, engine::Color c, bool withChildren = false);

    // JSON values.
    static std::optional<std::string> GetKeyByIndex(const JsonData& data, int index);
    // The value's text form: a string's characters, a number's digits, "True"/"False".
    static std::string TextOf(const JsonData& data);
    static int ToInt(const JsonData& data);
    static int64_t ToLong(const JsonData& data);
    static float ToFloat(const JsonData& data);
    static bool ToBool(const JsonData& data);
    static std::vector<std::pair<std::string, float>> ToDicFloat(const JsonData& data);
    static std::vector<std::pair<std::string, int64_t>> ToDicLong(const JsonData& data);
    static JsonData ToJsonData(const std::vector<std::pair<std::string, float>>& dict);
    static std::optional<std::vector<std::string>> ToArrayString(const JsonData& data);
    static std::optional<std::vector<float>> ToArrayFloat(const JsonData& data);
    static std::optional<std::vector<int>> ToArrayInt(const JsonData& data);
    // 0 for a value with no elements.
    static int GetRandomIndex(const JsonData& data);
    // Null for a value with no elements.
    static JsonData GetRandomElement(const JsonData& data);
    static int GetIndexInRangeJson(float x, const JsonData& data);
    static JsonData& ToListDataFromLabels(JsonData& data, const std::vector<std::string>& strings);
    // Not an array: returned as it is. apply shuffles the input itself, else a shuffled copy.
    static JsonData Shuffle(JsonData& data, bool apply = false);
    static std::optional<std::vector<JsonData>> ToList(const JsonData& data);
    static bool ContainsKey(const JsonData& data, std::string_view key);
    static int GetIndexByKey(const JsonData& data, std::string_view key);
    static int GetObjectIndexWithKeyValue(const JsonData& data, std::string_view value, std::string_view key);
    static bool ContainsString(const JsonData& data, std::string_view value);
    // The removed member's value; nothing for an array or an absent key.
    static std::optional<JsonData> Remove(JsonData& data, std::string_view key);
    static int IndexOf(const JsonData& data, const JsonData& obj);
    // An index outside the value is ignored.
    static void RemoveAt(JsonData& data, int index);
    static JsonData& RemoveString(JsonData& data, std::string_view value);
    static std::string ToFormatedJson(const JsonData& data);
    static void LogLineByLine(const JsonData& data);
    static void AddUniqueString(JsonData& data, std::string_view val);
    // The member plus value (0 when absent), stored and returned; removeIfZero drops it at <= 0.
    static float AddOrSetFloat(JsonData& data, const std::string& key, float value = 1.0f, bool removeIfZero = false);
    static int AddOrSetInt(JsonData& data, const std::string& key, int value = 1, bool removeIfZero = false);
    static JsonData CloneDataFull(const JsonData& data);
    static JsonData CloneData(const JsonData& data, bool isChildRef = false);

    // Scene objects and transforms.
    // Nothing for a transform without children.
    static std::optional<std::vector<engine::Transform*>> GetChildren(const engine::Transform* t);
    static void SetLossyScale(engine::Transform* t, engine::Vector3 scale, bool unaffectChildren = false);
    static void CopyTransform(engine::Transform* from, engine::Transform* to, bool setSameParent = true,
                              bool setNextSibling = true);
    // Names from below targetParent (or the root) down to t, joined by '/'; nothing when the walk
    // reaches loopLimit names.
    static std::optional<std::string> GetPathToParent(const engine::Transform* t, const engine::Transform* targetParent,
                                                      int loopLimit = 100);
    static void ZeroToParent(engine::Transform* t, bool pos = true, bool rot = true, bool scale = true);
    static engine::GameObject* InstantiatePrefab(engine::GameObject* parent, const engine::Template& prefab,
                                                 bool resetScale = true, bool resetPos = true);
    template <class T>
    static T* InstantiatePrefab(engine::GameObject* parent, const engine::Template& prefab, bool resetScale = true,
                                bool resetPos = true) {
        engine::GameObject* go = InstantiatePrefab(parent, prefab, resetScale, resetPos);
        return go ? GetOrAddComponent<T>(go) : nullptr;
    }
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go, bool /*disableC*/ = false) {
        if (!go) return nullptr;
        if (T* t = go->GetComponent<T>()) return t;
        return go->AddComponent<T>();
    }
    template <class T>
    static bool HasComponent(const engine::GameObject* go) {
        return go && go->GetComponent<T>() != nullptr;
    }
    // Exactly that type: a derived type does not count.
    static bool HasComponent(const engine::GameObject* go, const std::type_info& type);
    // The object's renderer and every descendant's, active or not.
    static void SetSortingOrder(engine::GameObject* go, int sortingOrder);
    static bool HasParameter(const engine::Animator* animator, std::string_view paramName);

    // Interface rectangles: left = min.x, bottom = min.y, right = -max.x, top = -max.y.
    static void SetLeftRightTopBottom(engine::RectTransform* rect, float left, float right, float top, float bottom);
    static void SetLeft(engine::RectTransform* rect, float val);
    static void SetBottom(engine::RectTransform* rect, float val);
    static void SetRight(engine::RectTransform* rect, float val);
    static void SetTop(engine::RectTransform* rect, float val);
    static float GetLeft(const engine::RectTransform* rect);
    static float GetBottom(const engine::RectTransform* rect);
    static float GetRight(const engine::RectTransform* rect);
    static float GetTop(const engine::RectTransform* rect);

    // Curves; an index past the keys is ignored.
    static void SetTangents(AnimationCurve& curve, int index, float inTangent, float outTangent);
    static void EaseIn(AnimationCurve& curve);
    static void EaseOut(AnimationCurve& curve);

    // Interface triggers: one more entry on the object's trigger (added when missing).
    static void AttachEventTrigger(engine::GameObject* target, std::function<void()> handler,
                                   engine::EventTriggerType kind = engine::EventTriggerType::PointerDown);
    static void AttachEventTrigger(engine::GameObject* target, std::function<void(const std::string&)> handler,
                                   std::string param,
                                   engine::EventTriggerType kind = engine::EventTriggerType::PointerDown);
};
