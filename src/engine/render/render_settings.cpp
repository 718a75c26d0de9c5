/*
 * Builds the scene's look by laying the keys found in a settings value over the defaults of a new
 * RenderSettings. FromScene returns its result by value and does not touch the shared instance
 * that Current hands out by reference.
 */
#include "engine/render/render_settings.h"

#include "engine/platform/log.h"

namespace engine {

namespace {
const Value* Member(const Value& map, const char* key) {
    if (const Value::Map* m = map.As<Value::Map>())
        for (const auto& [k, v] : *m)
            if (k == key) return &v;
    return nullptr;
}

template <class T>
void ReadInto(const Value& map, const char* key, T& out) {
    const Value* v = Member(map, key);
    if (!v) return;
    try {
        // A FieldError is caught for this one key, so a bad value does not stop the keys after it
        // from being read.
        FieldCodec<T>::Read(out, *v, nullptr);
    } catch (const FieldError& e) {
        LogWarn("scene setting '{}': {}", key, e.what());
    }
}
}  // namespace

RenderSettings RenderSettings::FromScene(const Value& settings) {
    RenderSettings s;
    ReadInto(settings, "ambient", s.ambient);
    if (const Value* fog = Member(settings, "fog")) {
        // The block's presence alone turns fog on; "enabled": false inside it turns it off again.
        s.fog = true;
        ReadInto(*fog, "enabled", s.fog);
        ReadInto(*fog, "color", s.fogColor);
        ReadInto(*fog, "start", s.fogStart);
        ReadInto(*fog, "end", s.fogEnd);
    }
    if (const Value* sky = Member(settings, "sky")) {
        ReadInto(*sky, "top", s.skyTop);
        ReadInto(*sky, "horizon", s.skyHorizon);
        ReadInto(*sky, "bottom", s.skyBottom);
    }
    return s;
}

RenderSettings& RenderSettings::Current() {
    static RenderSettings current;
    return current;
}

}  // namespace engine
