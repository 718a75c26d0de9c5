#pragma once
// The kinds of word a script line holds. Every number of a script ends up in a float, an int or a
// count of frames: each is parsed whole and held to a range that those can take.
#include <string>

namespace app {

// A finite number from -1e9 to 1e9.
bool IsNumber(const std::string& s);
// A whole number that fits an int.
bool IsInteger(const std::string& s);
// Seconds from 0 to 1e6.
bool IsDuration(const std::string& s);
// A compared value may be a text; one that reads as a number must be a number a check can hold.
bool IsComparable(const std::string& s);

}  // namespace app
