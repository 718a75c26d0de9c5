#pragma once
// A keyframed clip for the legacy clip player, read from content/anim/clips/<name>.json:
//
//   { "length": 0.5, "wrapMode": "once",            (once, loop, pingpong, clamp)
//     "curves": [
//       { "path": "Bolt", "property": "localPosition", "keys": [[0, [0,0,0]], [0.25, [0,0,-0.08]]]
//       }, { "path": "", "property": "localEulerAngles", "keys": [[0, [0,0,0]], [0.5, [-10,0,0]]]
//       }, { "path": "Icon", "component": "Image", "field": "color", "keys": [[0, "#FFFFFF"], [1,
//       [1,1,1,0]]] } ] }
//
// "path" is a child path below the playing object ("" for the object itself). Transform curves
// key localPosition, localEulerAngles or localScale; any other curve names a component type and
// one of its reflected float, vector or colour fields. Keys are [time, value]; values between keys
// are interpolated linearly and held beyond the first and last key.
#include "engine/runtime/named_enum.h"
#include "engine/runtime/math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

enum class WrapMode { Once, Loop, PingPong, ClampForever };

struct ClipCurve {
    enum class Target { LocalPosition, LocalEulerAngles, LocalScale, Field };
    std::string path;
    Target target = Target::LocalPosition;
    std::string component, field;  // Target::Field only
    int dimensions = 3;            // 1 float, 2..4 vector; a colour is 4
    bool isColor = false;
    std::vector<float> times;
    std::vector<Vector4> values;
    Vector4 Sample(float t) const;
};

class AnimationClip {
  public:
    std::string assetName;
    float length = 1;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipCurve> curves;

    static std::unique_ptr<AnimationClip> Parse(const std::string& text, const std::string& name);
    // A missing or broken file logs an error and gives null.
    static std::unique_ptr<AnimationClip> Load(AssetStore& store, const std::string& name);
};

}  // namespace engine

ENGINE_ENUM_FIELD_NAMES(engine::WrapMode, "once", "loop", "pingpong", "clamp")
