#pragma once
// Clips as data: a designer changes a look's timing in its file, not in code. A clip file is
// resources/clips/<Name>.json:
//
//   {"length": 0.25, "loop": false,
//    "curves": {"scale": {"ease": "out", "keys": [[0, 0.86], [0.25, 1]]},
//               "alpha": {"keys": [[0, 0], [0.15, 1]]}}}
//
// A curve moves one property of the animated object through its keys ([seconds, value], in
// time order), easing between each pair ("linear", the default, "in", "out" or "inout"), and
// holds the first and last value before and after them. The properties: "scale" (uniform),
// "alpha" (the object's canvas group, made when missing), "x" / "y" (an offset from where the
// object stood when the clip first moved it, in its parent's units) and "progress" (moves nothing
// by itself: the share of a count or a fill that the code playing the clip reads).
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

// The clip `name` read from `text`, or nothing with the reason in `error`.
std::optional<AnimationClip> ParseClip(std::string name, std::string_view text, std::string* error = nullptr);
// The clip "clips/<name>" of the resource folder. A missing or unreadable file is logged and
// gives a clip of `fallbackLength` seconds that moves nothing, so timing still holds.
AnimationClip LoadClip(std::string_view name, float fallbackLength);
// The value of the clip's curve of `property` at `time` seconds, or `otherwise` when it has none.
float SampleClip(const AnimationClip& clip, ClipCurve::Property property, float time, float otherwise);

}  // namespace engine
