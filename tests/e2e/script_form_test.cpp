// A command's form is the check of its arguments: their number, their shapes, then their values.
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

// In a form, square brackets mark an optional argument, a bar separates the words allowed, and
// text in round brackets is only a note. An empty reason means that the words are accepted.
TEST(ScriptForm, ArgumentsAreCheckedByTheirNames) {
    const app::ScriptCommand move{"move", "PATH DX [SECONDS] (DX in points)", nullptr, nullptr};
    const app::ScriptCommand hold{"hold", "KEY lost|gained N", nullptr, nullptr};
    const app::ScriptCommand go{"go", "SCENE", nullptr, nullptr};
    const std::string moveUsage = "usage: move PATH DX [SECONDS] (DX in points)";
    const std::string holdUsage = "usage: hold KEY lost|gained N";
    struct Case {
        const app::ScriptCommand* command;
        std::vector<std::string> words;
        std::string reason;
    };
    // Numbers are judged by the argument's name: DX takes -4.5 but not 1e10, SECONDS refuses -2,
    // and N refuses both -3 and 1.5. SCENE takes a name or a build index, so a string of digits
    // too large for an index gets its own reason instead of passing as a name.
    const Case cases[] = {
        {&move, {"move", "Pad", "-4.5"}, ""},
        {&move, {"move", "Pad", "1", "0.5"}, ""},
        {&move, {"move", "Pad"}, moveUsage},
        {&move, {"move", "Pad", "1", "2", "3"}, moveUsage},  // the note is no argument
        {&move, {"move", "Pad", "far"}, moveUsage},
        {&move, {"move", "Pad", "1e10"}, moveUsage},
        {&move, {"move", "Pad", "1", "-2"}, moveUsage},
        {&hold, {"hold", "Escape", "gained", "3"}, ""},
        {&hold, {"hold", "Escape", "up", "3"}, holdUsage},
        {&hold, {"hold", "Escape", "lost", "-3"}, holdUsage},
        {&hold, {"hold", "Escape", "lost", "1.5"}, holdUsage},
        {&hold, {"hold", "Hyper", "lost", "3"}, "no key is called \"Hyper\""},
        {&hold, {"hold", "Hyper", "up", "3"}, holdUsage},  // the shape is told first
        {&go, {"go", "Menu"}, ""},
        {&go, {"go", "3"}, ""},
        {&go, {"go", "99999999999"}, "no build index is 99999999999"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(app::CheckAgainstForm(*c.command, c.words), c.reason);
    }
}

}  // namespace
