#pragma once
// The lexical half of the quick content readers (json_quick_parse.h, content_json.h): spaces,
// literals, numbers and strings of well-formed content JSON, each read exactly as the library's
// own reader reads it. Anything else makes a step return false, and the caller falls back to the
// slow reader, which names the problem.
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::json_scan {

inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the library keeps it: a whole number as unsigned (or signed, with a minus) while
// it fits, else a double.
struct ScannedNumber {
    enum Kind { Signed, Unsigned, Float } kind;
    std::int64_t i;
    std::uint64_t u;
    double d;
};

class Scanner {
public:
    Scanner(std::string_view text, int maxDepth) : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

protected:
    void SkipSpace() {
        for (;;) {
            // Content is indented: two thirds of a scene file are runs of spaces.
            p_ = PastSpaces(p_, end_);
            if (p_ == end_ || !IsSpace(*p_)) return;
            ++p_;
        }
    }

    // The first byte from `p` on that is not a space.
    static const char* PastSpaces(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i spaces = _mm_set1_epi8(' ');
        for (; end - p >= 16; p += 16) {
            const int same = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), spaces));
            if (same != 0xFFFF) return p + std::countr_one(static_cast<unsigned>(same));
        }
#endif
        while (p != end && *p == ' ') ++p;
        return p;
    }

    // The first byte from `p` on that a string cannot simply copy: a quote, a backslash, a
    // control byte or the start of a UTF-8 sequence.
    static const char* PlainRunEnd(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
        for (; end - p >= 16; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Bytes from 0x80 up are negative as signed bytes, so "below a space" takes them too.
            const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                              _mm_cmplt_epi8(bytes, space));
            if (const int at = _mm_movemask_epi8(stop)) return p + std::countr_zero(static_cast<unsigned>(at));
        }
#endif
        while (p != end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
               static_cast<unsigned char>(*p) < 0x80)
            ++p;
        return p;
    }

    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
        p_ += word.size();
        return true;
    }

    // The items between the bracket at p_ and `close`, separated by commas.
    template <class Item>
    bool Items(char close, Item&& item) {
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
            return true;
        }
        for (;;) {
            if (!item()) return false;
            SkipSpace();
            if (p_ == end_) return false;
            if (*p_ == close) {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?, read as the library does: a whole
    // number as unsigned (or signed, with a minus) while it fits, else as a double.
    bool Number(ScannedNumber& out) {
        const char* start = p_;
        const bool negative = p_ != end_ && *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return false;
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        bool exponent = false;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            exponent = true;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return false;
            while (p_ != end_ && IsDigit(*p_)) ++p_;
        }
        if (whole) {
            if (negative) {
                std::int64_t i = 0;
                if (std::from_chars(start, p_, i).ec == std::errc()) {
                    out = {ScannedNumber::Signed, i, 0, 0};
                    return true;
                }
            } else {
                std::uint64_t u = 0;
                if (std::from_chars(start, p_, u).ec == std::errc()) {
                    out = {ScannedNumber::Unsigned, 0, u, 0};
                    return true;
                }
            }
        }
        // A short decimal (content's usual 1.25 or -0.5) is its digits over a power of ten, both
        // exact in a double, so the one rounding of the division is the correct one.
        if (!whole && !exponent && p_ - start <= 16) {
            static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                               1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
            std::uint64_t digits = 0;
            int decimals = 0;
            bool afterPoint = false;
            for (const char* q = negative ? start + 1 : start; q != p_; ++q) {
                if (*q == '.') {
                    afterPoint = true;
                    continue;
                }
                digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
                decimals += afterPoint;
            }
            const double d = static_cast<double>(digits) / kTens[decimals];
            out = {ScannedNumber::Float, 0, 0, negative ? -d : d};
            return true;
        }
        double d = 0;
        const auto [end, ec] = std::from_chars(start, p_, d);
        if (ec != std::errc() || end != p_) return false;
        // Content numbers must fit a float; the slow reader names the field that does not.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
        out = {ScannedNumber::Float, 0, 0, d};
        return true;
    }

    bool Hex4(unsigned& cp) {
        if (end_ - p_ < 4) return false;
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            cp <<= 4;
            if (c >= '0' && c <= '9') cp |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') cp |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') cp |= static_cast<unsigned>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    static void AppendUtf8(std::string& s, unsigned cp) {
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool Escape(std::string& s) {
        if (p_ == end_) return false;
        switch (*p_++) {
        case '"': s += '"'; return true;
        case '\\': s += '\\'; return true;
        case '/': s += '/'; return true;
        case 'b': s += '\b'; return true;
        case 'f': s += '\f'; return true;
        case 'n': s += '\n'; return true;
        case 'r': s += '\r'; return true;
        case 't': s += '\t'; return true;
        case 'u': {
            unsigned cp = 0;
            if (!Hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                unsigned low = 0;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                p_ += 2;
                if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(s, cp);
            return true;
        }
        default: return false;
        }
    }

    // One well-formed UTF-8 sequence starting at a byte from 0x80 up, copied as it stands.
    bool Utf8(std::string& s) {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead == 0xE0) length = 3, lo = 0xA0;
        else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) length = 3;
        else if (lead == 0xED) length = 3, hi = 0x9F;
        else if (lead == 0xF0) length = 4, lo = 0x90;
        else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
        else if (lead == 0xF4) length = 4, hi = 0x8F;
        else return false;
        if (end_ - p_ < length) return false;
        if (byte(1) < lo || byte(1) > hi) return false;
        for (int i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        s.append(p_, static_cast<size_t>(length));
        p_ += length;
        return true;
    }

    bool String(std::string& s) {
        ++p_;  // the opening quote
        for (;;) {
            const char* run = p_;
            p_ = PlainRunEnd(p_, end_);
            s.append(run, static_cast<size_t>(p_ - run));
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return false;
            if (c == '\\') {
                ++p_;
                if (!Escape(s)) return false;
            } else if (!Utf8(s)) {
                return false;
            }
        }
    }

    const char* p_;
    const char* end_;
    int maxDepth_;
};

}  // namespace engine::json_scan
