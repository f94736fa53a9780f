/*
 * Does the arithmetic behind the scalar helpers, vectors, rotations and colours. The angle helpers
 * build on each other: Repeat wraps a value, DeltaAngle turns that into a signed shortest turn,
 * and the angle versions of Lerp and MoveTowards add that turn to the start. Building and blending
 * rotations is done in double and narrowed to float at the end. Degenerate input such as a
 * zero-length vector or axis gets a fixed fallback, zero or the identity. SmoothDamp is the one
 * that carries state between calls, in a velocity the caller owns.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cstdio>

#include "engine/Time.h"

namespace engine {

// ---- Mathf ----

float Mathf::Round(float f) {
    // Double holds every float and the difference to floor exactly, so ties are detected
    // precisely even where float subtraction would round.
    const double d = f;
    const double fl = std::floor(d);
    const double diff = d - fl;
    double result;
    if (diff > 0.5) {
        result = fl + 1.0;
    } else if (diff < 0.5) {
        result = fl;
    } else {
        // On a tie the even neighbour wins: 2.5 has floor 2 and stays 2, -2.5 has floor -3 and
        // goes up to -2. Infinity and NaN also land here, since their diff is NaN, and come out
        // unchanged.
        result = std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
    }
    return static_cast<float>(result);
}

int Mathf::ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    // The largest int has no exact float, so the test uses 2^31, which has one. The next float
    // below it is 2147483520, which casts without overflow.
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

namespace {
template <typename T, typename Better>
T Pick(std::initializer_list<T> values, Better better) {
    if (values.size() == 0) return T{};
    // Starting from the first element rather than 0 keeps all-negative lists right for Max. A NaN
    // in first place stays, as no comparison with it is true; a later NaN is passed over.
    T best = *values.begin();
    for (T v : values)
        if (better(v, best)) best = v;
    return best;
}
}  // namespace

float Mathf::Min(std::initializer_list<float> values) { return Pick(values, [](float a, float b) { return a < b; }); }
int Mathf::Min(std::initializer_list<int> values) { return Pick(values, [](int a, int b) { return a < b; }); }
float Mathf::Max(std::initializer_list<float> values) { return Pick(values, [](float a, float b) { return a > b; }); }
int Mathf::Max(std::initializer_list<int> values) { return Pick(values, [](int a, int b) { return a > b; }); }

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds down for negative t as well, so Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // takes off rounding that would leave the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Folds a sawtooth of twice the length into a triangle: for t = 7 and length 5, Repeat gives 7
    // and the result is 5 - 2 = 3.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // More than half a turn is shorter the other way: from 10 to 350 the wrapped difference is
    // 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target when it is within reach prevents overshoot. A negative maxDelta never
    // passes this test and moves away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta, not at target, so the step crosses the wrap correctly: from 350 to
    // 10 with a step of 5 it heads for 370 and returns 355. The result is not wrapped back into
    // [0, 360).
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t^2 - 2t^3 has zero slope at both ends, so motion eases in and out; t = 0.25
    // becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A paused frame would otherwise divide by zero in the overshoot guard below.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite when smoothTime is zero or negative; it is then at most about
    // 20000.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial fit of exp(-x), accurate enough for frame-sized steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance is what limits the speed. With an infinite maxSpeed the clamp changes
    // nothing.
    const float change = Clamp(current - target, -maxChange, maxChange);
    // The working target moves to the limited distance; the real one was saved above for the
    // overshoot guard.
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the real target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // The two comparisons agree when the value has passed the target: moving up, the output
        // lies above it; moving down, it lies at or below it.
        output = originalTarget;
        // The output was just set to the target, so this leaves a velocity of zero.
        currentVelocity = (output - originalTarget) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::deltaTime());
}

// ---- Vector2 / Vector3 ----

namespace {
constexpr float kNormalizeEpsilon = 1e-5f;
constexpr float kAngleEpsilon = 1e-15f;
}  // namespace

Vector2 Vector2::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Squaring would hide the sign of a negative step, hence the separate check; such a step moves
    // away from the target. The zero test also protects the division below.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kAngleEpsilon) return 0.0f;
    // Rounding can push the ratio of parallel vectors just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // Sign treats zero as positive, so exactly opposite vectors give +180.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vector3 Vector3::normalized() const {
    const float m = magnitude();
    return m > kNormalizeEpsilon ? *this / m : zero();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kAngleEpsilon) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // An axis perpendicular to the cross product gives a dot of zero, which counts as positive.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vector3 Vector3::Project(Vector3 v, Vector3 onNormal) {
    const float sqrMag = Dot(onNormal, onNormal);
    // Epsilon is the smallest positive float, so this catches only a squared length of exactly
    // zero.
    if (sqrMag < Mathf::Epsilon) return zero();
    return onNormal * (Dot(v, onNormal) / sqrMag);
}

// ---- Quaternion ----

namespace {
// Rotation arithmetic in double keeps Euler round trips and long Slerps free of drift.
struct Qd {
    double x, y, z, w;
};

// The combined rotation applies b first, then a, like the float operator* of Quaternion.
Qd Mul(const Qd& a, const Qd& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Quaternion ToFloat(const Qd& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z), static_cast<float>(q.w)};
}

Quaternion NormalizedOrIdentity(double x, double y, double z, double w) {
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-12) return Quaternion::identity();
    return ToFloat({x / n, y / n, z / n, w / n});
}

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
constexpr float kDotEqual = 1.0f - 1e-6f;

float WrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the turn added to become 270.
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    // Tiny negative angles wrap to just under 360, which float rounds to 360 itself.
    return f >= 360.0f ? 0.0f : f;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const Qd qx{std::sin(hx), 0.0, 0.0, std::cos(hx)};
    const Qd qy{0.0, std::sin(hy), 0.0, std::cos(hy)};
    const Qd qz{0.0, 0.0, std::sin(hz), std::cos(hz)};
    // eulerAngles decomposes exactly this order, so the two must change together.
    return ToFloat(Mul(Mul(qy, qx), qz));
}

Vector3 Quaternion::eulerAngles() const {
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Rotation matrix R = Ry * Rx * Rz; only the entries the decomposition needs.
    const double r12 = 2.0 * (qy * qz - qw * qx);
    // Rounding may carry the sine slightly outside [-1, 1], where asin is undefined.
    const double sinX = std::clamp(-r12, -1.0, 1.0);
    double ex, ey, ez;
    if (std::fabs(sinX) < 0.9999999) {
        const double r02 = 2.0 * (qx * qz + qw * qy);
        const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double r10 = 2.0 * (qx * qy + qw * qz);
        const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ex = std::asin(sinX);
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    } else {
        // Gimbal lock: y and z turn about the same axis; give it all to y.
        const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double r20 = 2.0 * (qx * qz - qw * qy);
        ex = sinX > 0.0 ? 3.14159265358979323846 / 2.0 : -3.14159265358979323846 / 2.0;
        // With z fixed at 0 the first matrix column is (cos y, 0, -sin y), which yields y
        // directly.
        ey = std::atan2(-r20, r00);
        ez = 0.0;
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (len < 1e-12) return identity();
    const double half = angleDeg * kDeg2Rad * 0.5;
    // Dividing by the length here normalises the axis, so callers may pass one of any non-zero
    // length.
    const double s = std::sin(half) / len;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

Quaternion Quaternion::LookRotation2D(Vector2 dir) {
    if (dir.x == 0.0f && dir.y == 0.0f) return identity();
    // Turning (0, 1) by an angle gives (-sin, cos), so the angle is atan2(-x, y): a direction of
    // (1, 0) comes out as -90 degrees.
    const double half = std::atan2(-double(dir.x), double(dir.y)) * 0.5;
    return ToFloat({0.0, 0.0, std::sin(half), std::cos(half)});
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const double fl = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double tl = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (fl < 1e-12 || tl < 1e-12) return identity();
    const double fx = from.x / fl, fy = from.y / fl, fz = from.z / fl;
    const double tx = to.x / tl, ty = to.y / tl, tz = to.z / tl;
    const double d = fx * tx + fy * ty + fz * tz;
    if (d >= 1.0 - 1e-12) return identity();
    if (d <= -1.0 + 1e-12) {
        // Any axis perpendicular to `from` works; prefer z (projected) so flat vectors stay flat.
        double ax = -fz * fx, ay = -fz * fy, az = 1.0 - fz * fz;
        // When `from` runs along z the projected axis vanishes, so x is projected instead.
        if (ax * ax + ay * ay + az * az < 1e-6) {
            ax = 1.0 - fx * fx;
            ay = -fx * fy;
            az = -fx * fz;
        }
        // A w of zero is the cosine of 90 degrees, half of the 180-degree turn.
        return NormalizedOrIdentity(ax, ay, az, 0.0);
    }
    // The cross product with 1 + dot as w already points at the half angle and only needs scaling.
    // From x to y it is (0, 0, 1, 1), which normalises to 90 degrees about z.
    return NormalizedOrIdentity(fy * tz - fz * ty, fz * tx - fx * tz, fx * ty - fy * tx, 1.0 + d);
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    // The shortcut holds for unit quaternions only; another length would distort the vector.
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (!(n > 0.0f)) return identity();
    // Dividing the conjugate by the squared length makes this a true inverse for non-unit
    // quaternions too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const { return NormalizedOrIdentity(x, y, z, w); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign is dropped; the cap at 1 keeps acos in its
    // domain.
    const float dot = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return dot > kDotEqual ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosine = double(a.x) * bx + double(a.y) * by + double(a.z) * bz + double(a.w) * bw;
    if (cosine < 0.0) {
        // Negating b keeps its rotation but selects the shorter arc.
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        cosine = -cosine;
    }
    double wa, wb;
    if (cosine > 0.9995) {
        // Nearly equal: sin(theta) is too small to divide by; a normalised blend is exact enough.
        wa = 1.0 - t;
        wb = t;
    } else {
        const double theta = std::acos(cosine);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return NormalizedOrIdentity(wa * a.x + wb * bx, wa * a.y + wb * by, wa * a.z + wb * bz, wa * a.w + wb * bw);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    // Returning the end points as given avoids a sign flip or renormalisation; a NaN t also
    // returns a.
    if (!(t > 0.0f)) return a;
    if (t >= 1.0f) return b;
    return SlerpUnclamped(a, b, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    // The sign goes into b's weight, which has the same effect as negating b.
    const double wa = 1.0 - t, wb = double(t) * sign;
    return NormalizedOrIdentity(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // The zero test comes first because the angle is the divisor below. A negative limit gives a
    // negative t and turns away from the target.
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

// ---- Color ----

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ToByte(float c) {
    if (!(c > 0.0f)) return 0;  // also NaN
    if (c >= 1.0f) return 255;
    // lround sends halves away from zero, so 0.5 gives 127.5 and then 128.
    return static_cast<int>(std::lround(c * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 1, so forms without an alpha digit come out opaque.
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < channels; ++i) {
        int byte;
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            // Multiplying by 17 doubles the digit: 'A' is 10 and becomes 170, the same as "AA".
            byte = d * 17;
        } else {
            const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            byte = hi * 16 + lo;
        }
        values[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{values[0], values[1], values[2], values[3]};
}

std::string Color::ToHex(bool withAlpha) const {
    // Eight digits and the terminator; ToByte stays within 0 to 255, so each channel takes exactly
    // two.
    char buf[9];
    if (withAlpha) {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
    } else {
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(r), ToByte(g), ToByte(b));
    }
    return buf;
}

}  // namespace engine
