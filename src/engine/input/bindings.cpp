/*
 * Turns the bindings JSON into a Bindings value, checking each entry it reads. Load reads the file
 * and hands its text to Parse, which walks the document through ParseDocument; Key, Keys and
 * PadNames convert names to codes. Errors are thrown with the place they occurred, and Load adds
 * the file name. The result is built in a local value, so a failure part way never yields
 * half-read bindings.
 */
#include "engine/input/bindings.h"

#include "engine/platform/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/json_read.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
// The position in this table is cast straight to GamepadButton, so the order must match that enum;
// a name inserted in the middle shifts the ones after it.
const char* kPadButtons[] = {"A", "B", "X", "Y", "Back", "Start", "LeftStick", "RightStick", "LeftShoulder",
                             "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};
// Same rule as above: index 4 becomes the GamepadAxis value 4, so this order and the enum must
// change together.
const char* kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

// The where text is put in front of each error, so a bad key under a button reads like "button
// Fire1: no key is called ...".
KeyCode Key(const nlohmann::json& j, const std::string& where) {
    if (!j.is_string()) throw std::runtime_error(where + ": a key is named by text");
    auto k = KeyCodeFromName(j.get<std::string>());
    if (!k) throw std::runtime_error(where + ": no key is called \"" + j.get<std::string>() + "\"");
    return *k;
}

// A missing field gives an empty list, while a field of another type is an error; one unknown name
// rejects the whole list.
std::vector<KeyCode> Keys(const nlohmann::json& parent, const char* field, const std::string& where) {
    std::vector<KeyCode> out;
    if (!parent.contains(field)) return out;
    if (!parent[field].is_array()) throw std::runtime_error(where + ": \"" + field + "\" is a list of key names");
    for (const auto& k : parent[field]) out.push_back(Key(k, where));
    return out;
}

// A gamepad name is a button, or a trigger used as one.
void PadNames(const nlohmann::json& parent, const std::string& where, std::vector<GamepadButton>& buttons,
              std::vector<GamepadAxis>* triggers) {
    if (!parent.contains("gamepad")) return;
    if (!parent["gamepad"].is_array()) throw std::runtime_error(where + ": \"gamepad\" is a list of names");
    for (const auto& n : parent["gamepad"]) {
        const std::string name = n.is_string() ? n.get<std::string>() : "";
        // Button names are tried first, then axes. Of the axes only the two triggers pass, and
        // only when the caller gives a list for them, so "LeftX" is refused here although it is a
        // valid axis name.
        if (auto b = GamepadButtonFromName(name)) buttons.push_back(*b);
        else if (auto a = GamepadAxisFromName(name); a && triggers &&
                                                   (*a == GamepadAxis::LeftTrigger || *a == GamepadAxis::RightTrigger))
            triggers->push_back(*a);
        else throw std::runtime_error(where + ": no gamepad button is called \"" + name + "\"");
    }
}
}  // namespace

std::optional<GamepadButton> GamepadButtonFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kPadButtons); ++i)
        if (name == kPadButtons[i]) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::optional<GamepadAxis> GamepadAxisFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kPadAxes); ++i)
        if (name == kPadAxes[i]) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

namespace {
// Declared ahead because Parse calls it before its definition below.
Bindings ParseDocument(const nlohmann::json& doc);
}

Bindings Bindings::Parse(const std::string& text) {
    const nlohmann::json doc = ReadJsonText(text, "the bindings");
    if (!doc.is_object()) throw std::runtime_error("the bindings are a JSON object");
    // A JSON type error is not a std::runtime_error, so it is converted here to keep the one
    // exception type callers are promised.
    try {
        return ParseDocument(doc);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("a value has the wrong type: ") + e.what());
    }
}

namespace {
Bindings ParseDocument(const nlohmann::json& doc) {
    Bindings b;
    if (doc.contains("mouseLook")) {
        // A value that is not text takes the same path as an unknown word and ends in the error
        // below.
        const std::string mode = doc["mouseLook"].is_string() ? doc["mouseLook"].get<std::string>() : "";
        if (mode == "always") b.mouseLook = MouseLook::Always;
        else if (mode == "whenLocked") b.mouseLook = MouseLook::WhenLocked;
        else if (mode == "lookPad") b.mouseLook = MouseLook::LookPadOnly;
        else throw std::runtime_error("\"mouseLook\" is \"lookPad\", \"whenLocked\" or \"always\"");
    }
    if (doc.contains("gamepadDeadZone")) {
        const auto& d = doc["gamepadDeadZone"];
        // Zero is allowed and 1 is not, since a dead zone of 1 would leave no stick travel outside
        // it.
        if (!d.is_number() || d.get<float>() < 0 || d.get<float>() >= 1)
            throw std::runtime_error("\"gamepadDeadZone\" is a number from 0 to below 1");
        b.padDeadZone = d.get<float>();
    }
    if (doc.contains("buttons")) {
        if (!doc["buttons"].is_object()) throw std::runtime_error("\"buttons\" maps names to bindings");
        for (const auto& [name, j] : doc["buttons"].items()) {
            const std::string where = "button " + name;
            if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
            ButtonBinding bb;
            if (j.contains("mouse")) {
                if (!j["mouse"].is_array()) throw std::runtime_error(where + ": \"mouse\" is a list of button numbers");
                for (const auto& m : j["mouse"]) {
                    // The range is checked on the 64-bit value before it is narrowed to int;
                    // otherwise a huge number could wrap into 0 to 4.
                    if (!m.is_number_integer() || m.get<std::int64_t>() < 0 || m.get<std::int64_t>() > 4)
                        throw std::runtime_error(where + ": a mouse button is 0 to 4");
                    bb.mouseButtons.push_back(m.get<int>());
                }
            }
            bb.keys = Keys(j, "keys", where);
            PadNames(j, where, bb.padButtons, &bb.padTriggers);
            // An entry that lists no inputs is still stored, so HasButton is true for its name.
            b.buttons[name] = bb;
        }
    }
    if (doc.contains("axes")) {
        if (!doc["axes"].is_object()) throw std::runtime_error("\"axes\" maps names to bindings");
        for (const auto& [name, j] : doc["axes"].items()) {
            const std::string where = "axis " + name;
            if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
            AxisBinding ab;
            ab.negative = Keys(j, "negative", where);
            ab.positive = Keys(j, "positive", where);
            if (j.contains("mouse")) {
                const std::string m = j["mouse"].is_string() ? j["mouse"].get<std::string>() : "";
                // None doubles as the mark for an unrecognised value, so an axis without a mouse
                // source must leave the field out.
                ab.mouse = m == "x" ? MouseAxis::X : m == "y" ? MouseAxis::Y : m == "wheel" ? MouseAxis::Wheel : MouseAxis::None;
                if (ab.mouse == MouseAxis::None) throw std::runtime_error(where + ": \"mouse\" is \"x\", \"y\" or \"wheel\"");
            }
            // Optional fields that are absent keep the AxisBinding defaults: sensitivity 0.1 and
            // padScale 1.
            if (j.contains("sensitivity")) {
                if (!j["sensitivity"].is_number()) throw std::runtime_error(where + ": \"sensitivity\" is a number");
                ab.sensitivity = j["sensitivity"].get<float>();
            }
            if (j.contains("gamepad")) {
                // Unlike in PadNames, the whole axis table is accepted here, but as one name and
                // not a list.
                auto a = j["gamepad"].is_string() ? GamepadAxisFromName(j["gamepad"].get<std::string>()) : std::nullopt;
                if (!a) throw std::runtime_error(where + ": \"gamepad\" names a stick or trigger axis");
                ab.padAxis = a;
            }
            if (j.contains("gamepadScale")) {
                if (!j["gamepadScale"].is_number()) throw std::runtime_error(where + ": \"gamepadScale\" is a number");
                ab.padScale = j["gamepadScale"].get<float>();
            }
            b.axes[name] = ab;
        }
    }
    if (doc.contains("keys")) {
        if (!doc["keys"].is_object()) throw std::runtime_error("\"keys\" maps key names to gamepad buttons");
        for (const auto& [name, j] : doc["keys"].items()) {
            // The member name is wrapped as a JSON string so that Key can check it like any listed
            // key.
            const KeyCode k = Key(nlohmann::json(name), "keys");
            if (!j.is_object()) throw std::runtime_error("key " + name + ": expected an object");
            std::vector<GamepadButton> pads;
            // The null list makes PadNames refuse triggers, because padKeys can hold only buttons.
            PadNames(j, "key " + name, pads, nullptr);
            b.padKeys[k] = pads;
        }
    }
    return b;
}
}  // namespace

Bindings Bindings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        LogError("no input bindings at {}: keyboard, mouse and gamepad do nothing", file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // Each layer adds its part to the message: a mouse number of 7 under Fire1 comes out as the
    // file path, then "button Fire1: a mouse button is 0 to 4".
    try {
        return Parse(text.str());
    } catch (const std::exception& e) {
        throw ContentError(file.string() + ": " + e.what());
    }
}

}  // namespace engine
