/*
 * Turns clip JSON into keyframe curves and reads a curve's value at a given time. Load names the
 * file and hands its text to Parse, which builds one curve after another through KeyValue and
 * throws at the first broken rule, so a half-built clip never gets out. Sample leans on what Parse
 * has checked: one value per time, times that never go back, and at least one key.
 */
#include "engine/anim/animation_clip.h"

#include "engine/platform/log.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/json_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace engine {

// Finds the first key later than t and blends towards it from the key before. With keys at 0 and
// 0.25 whose z goes from 0 to -0.08, t = 0.1 gives i = 1, u = 0.4 and z = -0.032.
Vector4 ClipCurve::Sample(float t) const {
    if (times.empty()) return {};
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    // The early returns leave t strictly between the first and last times, so i is at least 1 and
    // below the size. Where two inner keys share a time, upper_bound passes both, and the value
    // jumps to the later key at that time.
    const size_t i =
        static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float span = times[i] - times[i - 1];
    const float u = span > 0 ? (t - times[i - 1]) / span : 1;
    return values[i - 1] + (values[i] - values[i - 1]) * u;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A key value: a number, a list of 2 to 4 numbers, or "#RRGGBB" / "#RRGGBBAA".
Vector4 KeyValue(const nlohmann::json& v, int& dims, bool& isColor) {
    Vector4 out{0, 0, 0, 0};
    if (v.is_number()) {
        dims = 1;
        out.x = v.get<float>();
    } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
        dims = static_cast<int>(v.size());
        for (size_t i = 0; i < v.size(); ++i) out[static_cast<int>(i)] = v[i].get<float>();
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9)
            throw std::runtime_error("a colour key must be #RRGGBB or #RRGGBBAA: " + s);
        if (s[0] != '#') throw std::runtime_error("a colour key must start with '#': " + s);
        // Six digits leave alpha at this 1, eight overwrite it: "#FF8000" becomes 1, 0.502, 0, 1.
        out.w = 1;
        for (size_t c = 0; c * 2 + 1 < s.size(); ++c) {
            const int hi = HexDigit(s[1 + 2 * c]), lo = HexDigit(s[2 + 2 * c]);
            if (hi < 0 || lo < 0) throw std::runtime_error("a colour key has a bad digit: " + s);
            out[static_cast<int>(c)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        // Both string forms count as four values, so a curve may mix them with four-number lists
        // but not with three-number ones.
        dims = 4;
        isColor = true;
    } else {
        throw std::runtime_error(
            "a key value must be a number, a list of 2 to 4 numbers or a colour: " + v.dump());
    }
    return out;
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Parse(const std::string& text,
                                                    const std::string& name) {
    nlohmann::json document = ReadJsonText(text, name);
    const FreeJsonOnExit freed(document);
    const nlohmann::json& j = document;
    if (!j.is_object()) throw std::runtime_error("the file is not a JSON object");
    auto clip = std::make_unique<AnimationClip>();
    clip->assetName = name;
    clip->length = j.value("length", 1.0f);
    // The negated test also refuses NaN. AnimationState divides by this length to get its
    // normalized time.
    if (!(clip->length > 0)) throw std::runtime_error("a clip needs a positive length");
    if (j.contains("wrapMode")) {
        try {
            FieldCodec<WrapMode>::Read(clip->wrapMode, Value(j["wrapMode"].get<std::string>()),
                                       nullptr);
        } catch (const FieldError& e) {
            throw std::runtime_error(std::string("wrapMode: ") + e.what());
        }
    }
    for (const auto& c : j.value("curves", nlohmann::json::array())) {
        ClipCurve curve;
        curve.path = c.value("path", std::string());
        if (c.contains("property")) {
            const std::string p = c["property"].get<std::string>();
            if (p == "localPosition")
                curve.target = ClipCurve::Target::LocalPosition;
            else if (p == "localEulerAngles")
                curve.target = ClipCurve::Target::LocalEulerAngles;
            else if (p == "localScale")
                curve.target = ClipCurve::Target::LocalScale;
            else
                throw std::runtime_error("unknown transform property '" + p + "'");
        } else if (c.contains("component") && c.contains("field")) {
            curve.target = ClipCurve::Target::Field;
            curve.component = c["component"].get<std::string>();
            curve.field = c["field"].get<std::string>();
        } else {
            throw std::runtime_error(
                "a curve needs a \"property\" or a \"component\" and a \"field\"");
        }
        // -1 means no key has been read yet; the first key sets the size the others must match.
        int dims = -1;
        for (const auto& k : c.at("keys")) {
            if (!k.is_array() || k.size() != 2) throw std::runtime_error("a key is [time, value]");
            const float t = k[0].get<float>();
            // Equal times pass and make a step in the curve; a time that went back would break the
            // binary search in Sample.
            if (!curve.times.empty() && t < curve.times.back())
                throw std::runtime_error("keys must be in time order");
            int d = 0;
            bool colour = false;
            const Vector4 v = KeyValue(k[1], d, colour);
            if (dims >= 0 && d != dims)
                throw std::runtime_error("the keys of one curve must have the same size");
            dims = d;
            // One colour string marks the whole curve as a colour, whichever key it is.
            curve.isColor = curve.isColor || colour;
            curve.times.push_back(t);
            curve.values.push_back(v);
        }
        if (curve.times.empty()) throw std::runtime_error("a curve needs at least one key");
        curve.dimensions = dims;
        // The size is known only once the keys are read. A single number is refused even for
        // localScale.
        if (curve.target != ClipCurve::Target::Field && dims != 3)
            throw std::runtime_error("transform keys are [x, y, z]");
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

std::unique_ptr<AnimationClip> AnimationClip::Load(AssetStore& store, const std::string& name) {
    // A name may hold folders: "door/open" reads anim/clips/door/open.json.
    return store.LoadText<AnimationClip>(
        std::filesystem::path("anim/clips") / (name + ".json"), "animation clip", name,
        [&](const std::string& text) { return Parse(text, name); });
}

}  // namespace engine
