/*
 * TypewriterPieces cuts a text into the strings that successive steps add, and TypeOut appends
 * them with a wait after each. A piece normally holds one whole UTF-8 character. A coloured
 * character carries its own pair of tags, so a colour section never shows half a tag.
 */
#include "menus/typewriter.h"

namespace game {

namespace {

constexpr std::string_view kColourOpen = "<color=";
constexpr std::string_view kColourClose = "</color>";
constexpr size_t kColourLength = 7;  // "#FF0000"

// Length in bytes of the UTF-8 character that starts at `i`.
size_t CharLength(const std::string& s, size_t i) {
    // The top bits of the lead byte give the length: 0xE2 >> 4 is 0xE, so 3 bytes. A stray
    // continuation byte counts as 1, so the callers still advance, and a character cut off by the
    // end of the text is shortened to what remains.
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    return i + n <= s.size() ? n : s.size() - i;
}

}  // namespace

std::vector<std::string> TypewriterPieces(const std::string& text) {
    std::vector<std::string> pieces;
    size_t k = 0;
    while (k < text.size()) {
        if (text[k] != '<') {
            const size_t n = CharLength(text, k);
            pieces.push_back(text.substr(k, n));
            k += n;
            continue;
        }
        if (k + 1 >= text.size() || text[k + 1] != 'c') {
            pieces.emplace_back();
            k += 1;
            continue;
        }
        // With "<color=#FF0000>Go</color>" and k = 0 this is 7 + 7 + 1 = 15; sectionEnd and close
        // are both 17, two pieces result and k moves on to 25.
        const size_t sectionStart = k + kColourOpen.size() + kColourLength + 1;
        const size_t sectionEnd = text.find('<', sectionStart);
        const size_t close = sectionEnd == std::string::npos ? std::string::npos : text.find(kColourClose, sectionEnd);
        if (text.compare(k, kColourOpen.size(), kColourOpen) != 0 || sectionStart > text.size() ||
            close == std::string::npos) {
            // Not a whole colour section: the rest is typed as it stands.
            const size_t n = CharLength(text, k);
            pieces.push_back(text.substr(k, n));
            k += n;
            continue;
        }
        const std::string colour = text.substr(k + kColourOpen.size(), kColourLength);
        for (size_t i = sectionStart; i < sectionEnd;) {
            const size_t n = CharLength(text, i);
            pieces.push_back(std::string(kColourOpen) + colour + ">" + text.substr(i, n) + std::string(kColourClose));
            i += n;
        }
        k = close + kColourClose.size();
    }
    return pieces;
}

engine::Coroutine TypeOut(engine::Ref<engine::Text> area, float stepSeconds) {
    // The pieces are cut before the text is cleared, because area->text is their source.
    const std::vector<std::string> pieces = TypewriterPieces(area->text);
    area->SetText("");
    for (const std::string& piece : pieces) {
        area->SetText(area->text + piece);
        co_await engine::WaitForSeconds(stepSeconds);
    }
}

}  // namespace game
