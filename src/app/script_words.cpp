/*
 * Decides whether a script word is usable as a number, integer, duration or compared value, by
 * parsing it whole and then testing its range.
 */
#include "app/script_words.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

constexpr double kMaxMagnitude = 1e9;
constexpr double kMaxSeconds = 1e6;

bool ParsesAsDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

}  // namespace

bool IsNumber(const std::string& s) {
    double d = 0;
    // errno is what strtod just left, as ParsesAsDouble clears it first; 1e999 is refused through
    // it.
    return ParsesAsDouble(s, d) && errno != ERANGE && std::isfinite(d) &&
           std::fabs(d) <= kMaxMagnitude;
}

bool IsInteger(const std::string& s) {
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool IsDuration(const std::string& s) {
    // A word that is no number becomes -1, which the range test refuses.
    const double d = IsNumber(s) ? std::strtod(s.c_str(), nullptr) : -1;
    return d >= 0 && d <= kMaxSeconds;
}

bool IsComparable(const std::string& s) {
    double d = 0;
    // "12abc" passes as text and "5" as a number, but "1e12" reads as a number beyond the range
    // and is refused.
    return !ParsesAsDouble(s, d) || IsNumber(s);
}

}  // namespace app
