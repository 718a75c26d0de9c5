/*
 * Turns a mission's JSON into a checked MissionRecord and finds the record for a mission index.
 * Current passes the stored index to Of, which makes sure the content file exists before asking
 * the asset store for it; Load reads a file's text and hands it to Parse. Parse works through
 * Fields, one reader per JSON object, which remembers the keys asked for so that leftovers can be
 * refused. A malformed record ends in a FieldError, whereas an index without a file gives a log
 * line and null.
 */
#include "mission/mission_record.h"

#include "core/stored_keys.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/runtime/assets.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_value.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>

#include <fmt/format.h>

namespace game {

namespace {

using engine::FieldError;
using engine::Value;

// Read in both directions, by ReadFreeze and FreezeKindName, so a new kind needs a row here before
// a record can use it. Raise the 8 together with the rows: a larger count would leave null names
// for ReadFreeze to compare with.
constexpr std::array<std::pair<FreezeKind, const char*>, 8> kFreezeNames = {{
    {FreezeKind::none, "none"},
    {FreezeKind::paths_and_running, "paths_and_running"},
    {FreezeKind::target_running_path, "target_running_path"},
    {FreezeKind::paths_walking_and_running, "paths_walking_and_running"},
    {FreezeKind::paths, "paths"},
    {FreezeKind::paths_and_animators, "paths_and_animators"},
    {FreezeKind::paths_animators_real_target, "paths_animators_real_target"},
    {FreezeKind::animators, "animators"},
}};

// The fields of one object of a record, read strictly: each wanted key must be there with its
// type, and a key nobody reads is a mistake in the record.
class Fields {
  public:
    Fields(const Value& v, std::string where) : where_(std::move(where)) {
        map_ = v.As<Value::Map>();
        if (!map_) throw FieldError(where_ + ": expected an object, found " + v.ToText());
    }

    const Value& Need(const std::string& key) {
        // Noted before the lookup, because NoOthers accepts exactly the keys that were asked for.
        read_.insert(key);
        for (const auto& [k, v] : *map_)
            if (k == key) return v;
        throw FieldError(Path(key) + ": missing");
    }
    // For optional keys: asking marks the key as known, so NoOthers accepts it when present, and
    // null tells the caller it is absent.
    const Value* Maybe(const std::string& key) {
        read_.insert(key);
        for (const auto& [k, v] : *map_)
            if (k == key) return &v;
        return nullptr;
    }
    std::string Text(const std::string& key, bool nonEmpty = true) {
        const std::string* s = Need(key).As<std::string>();
        if (!s) throw FieldError(Path(key) + ": expected a text");
        if (nonEmpty && s->empty()) throw FieldError(Path(key) + ": is empty");
        return *s;
    }
    int Int(const std::string& key) {
        const int* i = Need(key).As<int>();
        if (!i) throw FieldError(Path(key) + ": expected a whole number");
        return *i;
    }
    float Number(const std::string& key) {
        const Value& v = Need(key);
        // A whole number is accepted too, so a record may write 2 where 2.0 is meant.
        if (const int* i = v.As<int>()) return static_cast<float>(*i);
        if (const float* f = v.As<float>()) return *f;
        throw FieldError(Path(key) + ": expected a number");
    }
    bool Bool(const std::string& key) {
        const bool* b = Need(key).As<bool>();
        if (!b) throw FieldError(Path(key) + ": expected true or false");
        return *b;
    }
    const Value::Map& Map() const { return *map_; }
    std::string Path(const std::string& key) const {
        // The outermost reader has an empty where_, which gives plain "number"; inside the
        // briefing the same call gives "briefing.details".
        return where_.empty() ? key : where_ + "." + key;
    }
    // Call this after the last Need or Maybe on the object, or a valid key not yet asked for is
    // reported as unknown.
    void NoOthers() const {
        for (const auto& [k, v] : *map_)
            if (!read_.count(k)) throw FieldError(Path(k) + ": unknown field");
    }

  private:
    // Points into the Value passed to the constructor, as do the results of Need and Maybe, so
    // that Value must outlive the reader.
    const Value::Map* map_ = nullptr;
    std::string where_;
    std::set<std::string> read_;
};

ReactionSteps ReadSteps(const Value& v, const std::string& where) {
    const Value::Array* list = v.As<Value::Array>();
    if (!list) throw FieldError(where + ": expected a list of steps");
    ReactionSteps steps;
    for (size_t i = 0; i < list->size(); ++i) {
        // The second step of a block "Level5" is reported as "miss_reaction.Level5[1]".
        const std::string at = fmt::format("{}[{}]", where, i);
        Fields f((*list)[i], at);
        ReactionStep step;
        step.op = f.Text("op");
        // An absent condition leaves step.when empty, which means always; one that is written must
        // be a non-empty text.
        if (const Value* when = f.Maybe("when")) {
            const std::string* s = when->As<std::string>();
            if (!s || s->empty()) throw FieldError(at + ".when: expected a condition's name");
            step.when = *s;
        }
        // Everything else is kept in its written order without a check, which is why NoOthers is
        // not called here: a step with op, when and delay ends up with delay alone in args.
        for (const auto& [k, arg] : f.Map())
            if (k != "op" && k != "when") step.args.emplace_back(k, arg);
        steps.push_back(std::move(step));
    }
    return steps;
}

FreezeKind ReadFreeze(const std::string& name, const std::string& where) {
    for (const auto& [kind, text] : kFreezeNames)
        if (name == text) return kind;
    throw FieldError(where + ": unknown freeze kind \"" + name + "\"");
}

}  // namespace

const Value* ReactionStep::Arg(const std::string& key) const {
    for (const auto& [k, v] : args)
        if (k == key) return &v;
    return nullptr;
}

const char* FreezeKindName(FreezeKind kind) {
    for (const auto& [k, text] : kFreezeNames)
        if (k == kind) return text;
    return "?";
}

const std::vector<std::string>& MissionRecord::FailOperations() {
    // Parse demands a route for each name here, so adding one makes every record without it fail
    // to load.
    static const std::vector<std::string> ops = {"FailFun",  "FailFun1", "FailFun2",
                                                 "FailFun3", "FailFun4", "FailFun5"};
    return ops;
}

// Null means the record has no block of that name; a block with no steps returns a pointer to an
// empty list instead.
const ReactionSteps* MissionRecord::MissBlock(const std::string& method) const {
    for (const auto& [name, steps] : missReaction)
        if (name == method) return &steps;
    return nullptr;
}

const FailRoute& MissionRecord::Fail(const std::string& operation) const {
    // An operation name outside the record gets this shared route, with empty text and no delay,
    // rather than an exception.
    static const FailRoute none;
    auto it = fail.find(operation);
    return it == fail.end() ? none : it->second;
}

MissionRecord MissionRecord::Parse(const Value& document) {
    Fields f(document, "");
    MissionRecord r;
    r.number = f.Int("number");
    if (r.number < 1) throw FieldError("number: must be 1 or more");
    r.level = f.Text("level");
    r.statement = f.Text("statement");
    {
        Fields b(f.Need("briefing"), "briefing");
        r.briefingStatement = b.Text("statement");
        r.targetLine = b.Text("target_line");
        r.details = b.Text("details");
        r.briefingCameraX = b.Number("camera_x");
        b.NoOthers();
    }
    r.targets = f.Int("targets");
    // With kSceneCount at -1, the values -1 and 1 pass while -2 and 0 are refused.
    if (r.targets < kSceneCount || r.targets == 0)
        throw FieldError("targets: a count of 1 or more, or -1 for the scene's own");
    {
        Fields look(f.Need("look"), "look");
        r.minX = look.Number("min_x");
        r.maxX = look.Number("max_x");
        look.NoOthers();
        // Equal limits pass.
        if (r.minX > r.maxX) throw FieldError("look: min_x is above max_x");
    }
    r.zoomMax = f.Int("zoom_max");
    if (r.zoomMax < 0) throw FieldError("zoom_max: 0 (none) or a slider maximum");
    r.freeze = ReadFreeze(f.Text("freeze"), "freeze");
    // Both lists must be written out, but either may be empty.
    r.innocentHit = ReadSteps(f.Need("innocent_hit"), "innocent_hit");
    r.heliHit = ReadSteps(f.Need("heli_hit"), "heli_hit");
    r.missBanner = f.Bool("miss_banner");
    {
        Fields miss(f.Need("miss_reaction"), "miss_reaction");
        // The keys here are free method names taken straight from the map, never through Need, so
        // calling NoOthers on this object would refuse every one of them.
        for (const auto& [name, steps] : miss.Map())
            r.missReaction.emplace_back(name, ReadSteps(steps, "miss_reaction." + name));
    }
    const Value& arrival = f.Need("bullet_arrival");
    // The key itself is required; an explicit null says the mission has no arrival reaction and
    // leaves hasBulletArrival false.
    if (!arrival.IsNull()) {
        Fields a(arrival, "bullet_arrival");
        r.hasBulletArrival = true;
        r.arrivalTargetHitOnly = a.Bool("target_hit_only");
        r.bulletArrival = ReadSteps(a.Need("steps"), "bullet_arrival.steps");
        a.NoOthers();
    }
    {
        Fields fail(f.Need("fail"), "fail");
        for (const std::string& op : FailOperations()) {
            Fields route(fail.Need(op), "fail." + op);
            // Creates the operation's entry, which the next lines fill in place.
            FailRoute& out = r.fail[op];
            out.text = route.Text("text");
            out.delay = route.Number("delay");
            if (out.delay < 0) throw FieldError("fail." + op + ".delay: is negative");
            route.NoOthers();
        }
        fail.NoOthers();
    }
    {
        const Value::Array* list = f.Need("innocent_texts").As<Value::Array>();
        if (!list) throw FieldError("innocent_texts: expected a list");
        for (size_t i = 0; i < list->size(); ++i) {
            Fields e((*list)[i], fmt::format("innocent_texts[{}]", i));
            // Read in its own statement because the order of function arguments is unspecified;
            // this way a missing name is reported before a missing text.
            std::string name = e.Text("name");
            r.innocentTexts.emplace_back(std::move(name), e.Text("text"));
            e.NoOthers();
        }
    }
    // Must stay last, once all top-level keys have been asked for.
    f.NoOthers();
    return r;
}

std::string MissionRecord::AssetName(int levelNum) {
    // Goes from the 0-based index to the 1-based number, padded to at least two digits: 0 gives
    // "mission_01", 9 gives "mission_10" and 99 gives "mission_100".
    return fmt::format("mission_{:02d}", levelNum + 1);
}

std::string MissionRecord::FileOf(const std::string& assetName) {
    return "missions/" + assetName + ".json";
}

std::unique_ptr<MissionRecord> MissionRecord::Load(engine::AssetStore& store,
                                                   const std::string& name) {
    // The callback holds name by reference, so it may only run during this call.
    return store.LoadText<MissionRecord>(
        FileOf(name), "mission record", name, [&](const std::string& text) {
            return std::make_unique<MissionRecord>(
                Parse(engine::ValueFromJsonText(text, FileOf(name))));
        });
}

// Callers must be ready for null, which covers both a missing engine and a missing mission file.
const MissionRecord* MissionRecord::Of(int levelNum) {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) {
        engine::LogError("no mission record for mission index {}: no engine is running", levelNum);
        return nullptr;
    }
    engine::AssetStore& store = running->assets();
    const std::string name = AssetName(levelNum);
    // An index with no mission (a damaged stored setting) keeps the scene's own values.
    if (levelNum < 0 || !std::filesystem::exists(store.contentDir() / FileOf(name))) {
        engine::LogError("there is no mission record for mission index {} ({})", levelNum,
                         FileOf(name));
        return nullptr;
    }
    return store.Get<MissionRecord>(name);
}

int MissionRecord::Count() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return 0;
    const std::filesystem::path& content = running->assets().contentDir();
    // Counting stops at the first gap: with records 01, 02 and 04 the result is 2. Without a
    // running engine it is 0.
    int n = 0;
    while (std::filesystem::exists(content / FileOf(AssetName(n)))) ++n;
    return n;
}

const MissionRecord* MissionRecord::Current() {
    return Of(engine::Prefs::GetInt(keys::level_num));
}

}  // namespace game
