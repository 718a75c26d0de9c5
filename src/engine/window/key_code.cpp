/*
 * Translates between key codes and the names that stand for them. Both directions share one table
 * indexed by the code's value; a lookup by name tries single characters first, then the table
 * without regard to case, then a few aliases.
 */
#include "engine/window/key_code.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// Entries stand in the order of the KeyCode enum, because an entry's index is cast straight to its
// code; a key added to one must go in at the same place in the other.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Space", "Return", "Backspace", "Tab", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        // '5' gives Alpha0 + 5, which is Alpha5.
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    }
    // Index 0 is skipped, so the name "None" yields no key.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i])) return static_cast<KeyCode>(i);
    if (SameIgnoringCase(name, "Enter")) return KeyCode::Return;
    if (SameIgnoringCase(name, "Esc") || SameIgnoringCase(name, "Back")) return KeyCode::Escape;
    return std::nullopt;
}

std::string KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

}  // namespace engine
