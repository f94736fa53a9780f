#pragma once
// Small static operations used by the bosses, enemy flight and effects: chance rolls, angles and
// arcs, hexadecimal colours, compact number texts, child searches and waits.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"
#include "framework/utils/MGExtensionMethods.h"

namespace engine {
class RectTransform;
}

class MGUtils {
public:
    // Random draws and chances (the gameplay stream).
    static float GetRandomPosOrNeg(float absMin, float absMax);
    static int RollEqualChance(int totalChances);
    // The first index whose running sum exceeds a draw in [0.001, total]; -1 when none does.
    static int RollChance(const std::vector<float>& chances);
    static std::vector<int> GetRandomIndexes(int totalLength, int randomLength);
    // Between elements 0 and 1 (both included); 0 for a value with fewer than two elements.
    static int Random2_JsonIntArray(const JsonData& data);
    static float Random2_JsonFloatArray(const JsonData& data);

    // Numbers, angles and geometry.
    static float NormalizeFloat(float value, float min, float max) { return (value - min) / (max - min); }
    static float AddResist(float baseResist, float addedResist) { return baseResist + addedResist; }
    static float FullAngleTo360(float fullAngle);
    static float Get2DRotationToward(engine::Vector3 targetPos, engine::Vector3 fromPos);
    static engine::Vector3 PointOnArc(float radius, float angle);
    static std::vector<engine::Vector2> CalcPerpendicularPoints2D(engine::Vector2 startPoint, engine::Vector2 endPoint,
                                                                  float width = 1.0f);
    static int GetUpgradeGold(int level, float basePrice, float rate);
    static float RoundToTwoDecimalPlaces(float val);
    static float RoundToOneDecimalPlaces(float val);
    static std::string GetCompactNumber(float rawNumber);
    static void SetBoolByInt(bool& byRef, int byInt) {
        if (byInt >= 0) byRef = byInt > 0;
    }
    // Fixed-point text with `decimals` digits, the last one rounded half away from zero.
    static std::string FormatFixed(double value, int decimals);

    // Colours and hexadecimal digits. GetHex clamps to 0..15 rather than reading past the table.
    static char GetHex(int integer);
    static int HexToInt(char hexChar);
    // Six characters RRGGBB; a shorter text gives black (logged) instead of reading past its end.
    static engine::Color HexToRGB(std::string_view hexColor);
    // The hue of toBaseColor with fromColor's saturation, value and alpha.
    static engine::Color TintColor(engine::Color fromColor, engine::Color toBaseColor);

    // Scene objects.
    static void ActivateOnlyOne(engine::GameObject* activeObj, const std::vector<engine::GameObject*>& allObjs);
    static engine::Transform* FindChildEndsWith(engine::Transform* t, std::string_view str);
    static std::vector<engine::Transform*> FindChildrenEndWith(engine::Transform* t, std::string_view str);
    static std::vector<engine::Transform*> FindChildrenContain(engine::Transform* t, std::string_view str);
    // Sprite renderers in t's hierarchy (inactive included) whose sprite's name contains str.
    static std::vector<engine::Transform*> FindChildrenContainSpriteName(engine::Transform* t, std::string_view str);
    // newT takes currentT's place (parent, local scale and position); currentT is switched off.
    static void ReplaceTransformRef(engine::Transform*& currentT, engine::Transform* newT);
    // Every T under the scene's roots (not those kept across scenes), inactive ones included.
    template <class T>
    static std::vector<T*> FindSceneObjectsOfTypeAll() {
        std::vector<T*> out;
        for (engine::GameObject* root : engine::World::roots()) {
            if (!root || root->dontDestroyOnLoad() || root->pendingDestroy()) continue;
            for (T* t : root->GetComponentsInChildren<T>(true)) out.push_back(t);
        }
        return out;
    }
    static bool isOnEditor() { return false; }
    // Stretches an interface image into a line from A to B, lineWidth thick.
    static void UIDrawLine(engine::Vector3 pointA, engine::Vector3 pointB, engine::RectTransform* image,
                           float lineWidth, bool repos = true);
    // Adds a new trigger component on every call, with one entry calling back.
    static engine::EventTrigger* AddTriggerListener(engine::GameObject* target, engine::EventTriggerType kind,
                                                    std::function<void()> callback);
    template <class T>
    static engine::EventTrigger* AddTriggerListener(engine::GameObject* target, engine::EventTriggerType kind,
                                                    std::function<void(T)> callback, T param) {
        if (!callback) return AddTriggerListener(target, kind, std::function<void()>{});
        return AddTriggerListener(target, kind, [callback, param] { callback(param); });
    }
    // Stops a live tween without completing it.
    static void KillTween(engine::tween::Tween& tween) {
        if (tween.IsActive()) tween.Kill(false);
    }

    // The position of a value among an enumeration's values (ascending); -1 when absent.
    template <class E>
    static int GetEnumIndexByValue(E value, const std::vector<E>& values) {
        for (size_t i = 0; i < values.size(); ++i) {
            if (values[i] == value) return static_cast<int>(i);
        }
        return -1;
    }
    // The value at that position of the enumeration's values; nothing outside them.
    template <class E>
    static std::optional<E> GetEnumValueByIndex(int index, const std::vector<E>& values) {
        if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
        return values[static_cast<size_t>(index)];
    }

    // Waits.
    static engine::Routine _InvokeAchievedDeltaTime(float desiredDeltaTime, std::function<void()> onAchieved,
                                                    int continuousFames, int maxCheckFrames = 200,
                                                    bool skipFirstFrame = true);
    static void InvokeOnAchievedDeltaTime(engine::Component* host, float desiredDeltaTime,
                                          std::function<void()> onAchieved, int continuousFrames,
                                          int maxCheckFrames = 200, bool skipFirstFrame = true);
    static void InvokeOnAchievedFrameRate(engine::Component* host, int desiredFrameRate,
                                          std::function<void()> onAchieved, int continuousFrames,
                                          int maxCheckFrames = 200, bool skipFirstFrame = true);
    static engine::Routine WaitForRealSeconds(float time);
};
