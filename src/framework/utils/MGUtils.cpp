/*
 * Holds no state of its own: the functions work from their arguments, the engine's random stream
 * and clock, and the scene objects handed in. GetCompactNumber and the log texts of the frame wait
 * build on FormatFixed, TintColor passes through the local HSV conversions, and the searches by
 * object name use two local recursive walks that treat inactive objects differently. The
 * frame-rate wait runs from InvokeOnAchievedFrameRate through InvokeOnAchievedDeltaTime, which
 * starts _InvokeAchievedDeltaTime as a coroutine on the host.
 */
#include "framework/utils/MGUtils.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

// The first draw picks the sign and the second the size, so the gap around zero stays empty. With
// 2 and 5, a first draw of 0.7 leads to a value from 2 to 5, and 0.3 to one from -5 to -2. Signs
// on the arguments are dropped.
float MGUtils::GetRandomPosOrNeg(float absMin, float absMax) {
    float v = engine::Random::Range(0.0f, 1.0f);
    float lo = std::fabs(absMin);
    float hi = std::fabs(absMax);
    return v > 0.5f ? engine::Random::Range(lo, hi) : engine::Random::Range(-hi, -lo);
}

int MGUtils::RollEqualChance(int totalChances) { return engine::Random::Range(0, totalChances); }

// The weights need not add up to 1, because the draw is scaled to their sum. With {1, 3} the
// running sums are 1 and 4, so a draw of 0.4 returns 0 and 2.5 returns 1.
int MGUtils::RollChance(const std::vector<float>& chances) {
    float total = 0.0f;
    for (float c : chances) total += c;
    float r = engine::Random::Range(0.001f, total);
    float running = 0.0f;
    for (size_t i = 0; i < chances.size(); ++i) {
        running += chances[i];
        if (r < running) return static_cast<int>(i);
    }
    return -1;
}

// Draws without replacement: a picked index leaves the pool, so the results are distinct and in
// random order. The count is capped at totalLength, and a negative one gives an empty list.
std::vector<int> MGUtils::GetRandomIndexes(int totalLength, int randomLength) {
    std::vector<int> pool;
    for (int i = 0; i < totalLength; ++i) pool.push_back(i);
    int n = std::max(0, std::min(totalLength, randomLength));
    std::vector<int> out;
    out.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        int k = engine::Random::Range(0, static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<size_t>(k)]);
        pool.erase(pool.begin() + k);
    }
    return out;
}

// fmod keeps the sign of its input, hence the extra turn for negative angles: -750 becomes -30 and
// then 330, while 750 becomes 30.
float MGUtils::FullAngleTo360(float fullAngle) {
    if (fullAngle < 0.0f) return std::fmod(fullAngle, 360.0f) + 360.0f;
    if (fullAngle >= 360.0f) return std::fmod(fullAngle, 360.0f);
    return fullAngle;
}

// Degrees counter-clockwise from the positive x axis, between -180 and 180; z plays no part.
// PointOnArc measures its angle from another axis, so this result cannot be passed to it directly.
float MGUtils::Get2DRotationToward(engine::Vector3 targetPos, engine::Vector3 fromPos) {
    return std::atan2(targetPos.y - fromPos.y, targetPos.x - fromPos.x) * engine::Mathf::Rad2Deg;
}

// Sine feeds x and cosine y, so angle 0 points along positive y and turns towards positive x:
// radius 2 gives (0, 2) at 0 degrees and (2, 0) at 90.
engine::Vector3 MGUtils::PointOnArc(float radius, float angle) {
    float a = angle * engine::Mathf::Deg2Rad;
    return {std::sin(a) * radius, std::cos(a) * radius, 0.0f};
}

std::vector<engine::Vector2> MGUtils::CalcPerpendicularPoints2D(engine::Vector2 startPoint, engine::Vector2 endPoint,
                                                                float width) {
    engine::Vector2 d = endPoint - startPoint;
    // This is d turned a quarter clockwise. Both results lie beside startPoint, width away on
    // either side: from (0, 0) to (4, 0) with width 1 they are (0, -1) and (0, 1), two widths
    // apart.
    engine::Vector2 n = engine::Vector2{d.y, -d.x}.normalized();
    return {startPoint + n * width, startPoint - n * width};
}

// At level 1 the power is 1, so the price is basePrice rounded to a multiple of 10. Rounding
// happens on tenths of the price: level 3, base 100 and rate 1.2 give 14.4, then 14, then 140.
int MGUtils::GetUpgradeGold(int level, float basePrice, float rate) {
    float v = std::pow(rate, static_cast<float>(level - 1)) * basePrice / 10.0f;
    return engine::Mathf::RoundToInt(v) * 10;
}

float MGUtils::RoundToTwoDecimalPlaces(float val) { return engine::Mathf::Round(val * 100.0f) / 100.0f; }
float MGUtils::RoundToOneDecimalPlaces(float val) { return engine::Mathf::Round(val * 10.0f) / 10.0f; }

std::string MGUtils::FormatFixed(double value, int decimals) {
    double scale = std::pow(10.0, decimals);
    // Half away from zero on the decimal digits, as the standard fixed-point format does; the
    // small nudge keeps 1.25 (stored as 1.2499999) from rounding down.
    double scaled = value * scale;
    double rounded = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded / scale);
    std::string s = buf;
    // A small negative value that rounds to zero still prints its minus sign: -0.04 with one
    // decimal comes out as -0.0 and is turned into 0.0 here.
    if (s.starts_with("-") && std::fabs(rounded) == 0.0) s.erase(0, 1);
    return s;
}

std::string MGUtils::GetCompactNumber(float rawNumber) {
    double v = rawNumber;
    if (v < 1000.0) return std::to_string(static_cast<long long>(std::floor(v)));
    if (v < 1000000.0) return FormatFixed(v / 1000.0, 1) + "K";
    if (v < 1000000000.0) return FormatFixed(v / 1000000.0, 1) + "M";
    return FormatFixed(v / 1000000000.0, 1) + "B";
}

char MGUtils::GetHex(int integer) {
    static constexpr const char* kHex = "0123456789ABCDEF";
    if (integer < 0) integer = 0;
    if (integer > 15) integer = 15;
    return kHex[integer];
}

int MGUtils::HexToInt(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

engine::Color MGUtils::HexToRGB(std::string_view hex) {
    if (hex.size() < 6) {
        engine::Log::Warning("MGUtils: colour '" + std::string(hex) + "' needs six hex digits");
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    // Two digits form one byte scaled to 0..1, so 80 gives 128 / 255, about 0.502. The size check
    // above keeps i + 1 within the text; characters after the sixth are ignored.
    auto channel = [&](size_t i) {
        return static_cast<float>(16 * HexToInt(hex[i]) + HexToInt(hex[i + 1])) / 255.0f;
    };
    return {channel(0), channel(2), channel(4), 1.0f};
}

namespace {
// Hue is a fraction of a full turn, not degrees. A grey has no hue and gets 0, which FromHsv reads
// as red, though its zero saturation hides that on the way back.
void ToHsv(engine::Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
    } else if (mx == c.r) {
        // Adding 6 before fmod keeps the hue positive when blue exceeds green: (1, 0, 0.5) gives
        // -0.5, then 5.5, then about 0.917.
        h = std::fmod((c.g - c.b) / d + 6.0f, 6.0f) / 6.0f;
    } else if (mx == c.g) {
        h = ((c.b - c.r) / d + 2.0f) / 6.0f;
    } else {
        h = ((c.r - c.g) / d + 4.0f) / 6.0f;
    }
}

engine::Color FromHsv(float h, float s, float v, float a) {
    float hh = h * 6.0f;
    // The hue circle has six sectors, and f is the position inside one. The modulo folds a hue of
    // exactly 1 back to sector 0.
    int i = static_cast<int>(std::floor(hh)) % 6;
    float f = hh - std::floor(hh);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}
}  // namespace

// Shading survives because only the hue is exchanged. A grey fromColor comes back unchanged, as
// its saturation is zero.
engine::Color MGUtils::TintColor(engine::Color fromColor, engine::Color toBaseColor) {
    float h1, s1, v1, h2, s2, v2;
    ToHsv(fromColor, h1, s1, v1);
    ToHsv(toBaseColor, h2, s2, v2);
    return FromHsv(h2, s1, v1, fromColor.a);
}

// An activeObj that is missing from allObjs is not switched on, and a null one switches the whole
// list off. Null entries are skipped.
void MGUtils::ActivateOnlyOne(engine::GameObject* activeObj, const std::vector<engine::GameObject*>& allObjs) {
    for (auto* g : allObjs) {
        if (g) g->SetActive(g == activeObj);
    }
}

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

// Depth first, so a match deep under the first child wins over a later direct child. The starting
// transform is not tested, and inactive objects are searched too.
engine::Transform* FindEndsWithRec(engine::Transform* t, std::string_view str) {
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* c = t->GetChild(i);
        if (EndsWith(c->gameObject()->name(), str)) return c;
        if (auto* found = FindEndsWithRec(c, str)) return found;
    }
    return nullptr;
}

// Unlike FindEndsWithRec, this tests the starting transform as well and skips an inactive object
// with its whole subtree. Matches are listed parent before child.
template <class Pred>
void CollectActive(engine::Transform* t, Pred pred, std::vector<engine::Transform*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (pred(t->gameObject()->name())) out.push_back(t);
    for (int i = 0; i < t->childCount(); ++i) CollectActive(t->GetChild(i), pred, out);
}
}  // namespace

engine::Transform* MGUtils::FindChildEndsWith(engine::Transform* t, std::string_view str) {
    return t ? FindEndsWithRec(t, str) : nullptr;
}

std::vector<engine::Transform*> MGUtils::FindChildrenEndWith(engine::Transform* t, std::string_view str) {
    std::vector<engine::Transform*> out;
    if (t) CollectActive(t, [&](const std::string& n) { return EndsWith(n, str); }, out);
    return out;
}

std::vector<engine::Transform*> MGUtils::FindChildrenContain(engine::Transform* t, std::string_view str) {
    std::vector<engine::Transform*> out;
    if (t) CollectActive(t, [&](const std::string& n) { return n.find(str) != std::string::npos; }, out);
    return out;
}

// Runs one check per frame and needs an unbroken run of fast enough frames. With continuousFames
// at 3, the sequence fast, fast, slow, fast, fast, fast succeeds on the sixth check. Giving up is
// only logged; onAchieved is not called then. The function is taken by value because it must
// outlive the suspensions.
engine::Routine MGUtils::_InvokeAchievedDeltaTime(float desiredDeltaTime, std::function<void()> onAchieved,
                                                  int continuousFames, int maxCheckFrames, bool skipFirstFrame) {
    if (skipFirstFrame) co_await engine::WaitForSeconds{0.5f * engine::Time::deltaTime()};
    std::string desired = FormatFixed(desiredDeltaTime, 5);
    engine::Log::Info("Start testing for achieving deltaTime of " + desired + " in continuously " +
                      std::to_string(continuousFames) + " frames.");
    int achievedFrames = 0;
    for (int i = 0;; ++i) {
        // Tested before the frame is measured, so exactly maxCheckFrames frames are examined
        // before giving up.
        if (i >= maxCheckFrames) {
            engine::Log::Info("Failed to achieve deltaTime of " + desired + " in continuously " +
                              std::to_string(continuousFames) + " frames, tested in totally " +
                              std::to_string(maxCheckFrames) + " frames.");
            co_return;
        }
        // Unscaled time is compared, so slow motion or a paused time scale does not distort the
        // measurement.
        if (engine::Time::unscaledDeltaTime() <= desiredDeltaTime) {
            ++achievedFrames;
        } else {
            achievedFrames = 0;
        }
        if (achievedFrames >= continuousFames) {
            engine::Log::Info("Achieved deltaTime of " + desired + " in continuously " +
                              std::to_string(continuousFames) + " frames, tested in totally " +
                              std::to_string(i + 1) + " frames.");
            if (onAchieved) onAchieved();
            co_return;
        }
        // Without this wait the loop would measure the same frame again and again.
        co_await engine::EndOfFrame{};
    }
}

void MGUtils::InvokeOnAchievedDeltaTime(engine::Component* host, float desiredDeltaTime,
                                        std::function<void()> onAchieved, int continuousFrames, int maxCheckFrames,
                                        bool skipFirstFrame) {
    if (!host) return;
    host->StartCoroutine(_InvokeAchievedDeltaTime(desiredDeltaTime, std::move(onAchieved), continuousFrames,
                                                  maxCheckFrames, skipFirstFrame));
}

void MGUtils::InvokeOnAchievedFrameRate(engine::Component* host, int desiredFrameRate,
                                        std::function<void()> onAchieved, int continuousFrames, int maxCheckFrames,
                                        bool skipFirstFrame) {
    // A rate becomes the longest frame time allowed: 50 frames per second means at most 0.02
    // seconds.
    InvokeOnAchievedDeltaTime(host, 1.0f / static_cast<float>(desiredFrameRate), std::move(onAchieved),
                              continuousFrames, maxCheckFrames, skipFirstFrame);
}

engine::Routine MGUtils::WaitForRealSeconds(float time) {
    if (time <= 0.0f) co_return;
    co_await engine::WaitForSecondsRealtime{time};
}

int MGUtils::Random2_JsonIntArray(const JsonData& data) {
    if (!data.is_array() || data.size() < 2) return 0;
    return MGExtensionMethods::GetRandomBetween({MGExtensionMethods::ToInt(data[0]), MGExtensionMethods::ToInt(data[1])});
}

float MGUtils::Random2_JsonFloatArray(const JsonData& data) {
    if (!data.is_array() || data.size() < 2) return 0.0f;
    return engine::Random::Range(MGExtensionMethods::ToFloat(data[0]), MGExtensionMethods::ToFloat(data[1]));
}

std::vector<engine::Transform*> MGUtils::FindChildrenContainSpriteName(engine::Transform* t, std::string_view str) {
    std::vector<engine::Transform*> out;
    if (!t) return out;
    for (auto* r : t->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (r->sprite && r->sprite->name.find(str) != std::string::npos) out.push_back(r->transform());
    }
    return out;
}

// currentT is a reference to the caller's pointer, which refers to newT afterwards. Nothing
// happens if either is null or both are the same. Rotation is not copied.
void MGUtils::ReplaceTransformRef(engine::Transform*& currentT, engine::Transform* newT) {
    if (!currentT || !newT || currentT == newT) return;
    // The parent comes first because the local scale and position set next are relative to it.
    newT->SetParent(currentT->parent(), true);
    newT->SetLocalScale(currentT->localScale());
    newT->SetLocalPosition(currentT->localPosition());
    currentT->gameObject()->SetActive(false);
    newT->gameObject()->SetActive(true);
    currentT = newT;
}

void MGUtils::UIDrawLine(engine::Vector3 pointA, engine::Vector3 pointB, engine::RectTransform* image,
                         float lineWidth, bool repos) {
    if (!image) return;
    engine::Vector3 d = pointB - pointA;
    float scaleY = image->transform()->lossyScale().y;
    // The world length is divided by the scale to get the image's own units: a distance of 200 at
    // scale 0.5 needs a size of 400. A zero scale gives zero length instead of a division by zero.
    image->SetSizeDelta({scaleY != 0.0f ? d.magnitude() / scaleY : 0.0f, lineWidth});
    // With the pivot in the middle of the left edge, the image starts at pointA and turns around
    // it.
    image->SetPivot({0.0f, 0.5f});
    if (repos) image->transform()->SetPosition(pointA);
    image->transform()->SetRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg));
}

engine::EventTrigger* MGUtils::AddTriggerListener(engine::GameObject* target, engine::EventTriggerType kind,
                                                  std::function<void()> callback) {
    if (!target) return nullptr;
    auto* trigger = target->AddComponent<engine::EventTrigger>();
    auto& entry = trigger->AddEntry(kind);
    // The event data is dropped and the lambda keeps its own copy of callback. Without a callback
    // the entry is still added, with no listener.
    if (callback) entry.callback.AddListener([callback](engine::PointerEventData&) { callback(); });
    return trigger;
}
