#include "platform/net/JsonDiagnosis.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "platform/core/Utf8.h"

namespace ht::jsonread {

namespace {

// Deeper than any record we read; a hostile reply of ten thousand '[' must not run the stack dry.
constexpr int MaxDepth = 512;

// One pass over the text; the first fault stops it, and `out_.error` then says what was wrong and at which byte.
class Checker {
public:
    explicit Checker(std::string_view text)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    Diagnosis Run() {
        Check();
        return std::move(out_);
    }

private:
    bool Check() {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return Fail(p_, "broken byte order mark (a UTF-8 one is EF BB BF)");
            p_ += 3;
        }
        SkipBlanks();
        if (p_ == end_) return Fail(p_, "no value in the text");
        const char* type = nullptr;
        if (!Value(1, type)) return false;
        out_.topLevel = type;
        SkipBlanks();
        if (p_ != end_) return Fail(p_, "more text after the value");
        return true;
    }

    // Worded as the JSON library words its own errors (JsonCodec::Parse still gives those), so that callers and
    // logs that look for "[json.exception.parse_error" find both.
    bool Fail(const char* at, std::string_view what) {
        out_.error = "[json.exception.parse_error.101] parse error at byte " + std::to_string(at - begin_) + ": ";
        out_.error += what;
        return false;
    }
    bool FailHere(std::string_view what) { return p_ == end_ ? Fail(p_, "the text ends too early") : Fail(p_, what); }

    void SkipBlanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // A value at `depth` (1 at the top); `type` gets its JSON type name.
    bool Value(int depth, const char*& type) {
        if (p_ == end_) return FailHere("");
        if (*p_ == '{') {
            type = "object";
            return Object(depth);
        }
        if (*p_ == '[') {
            type = "array";
            return Array(depth);
        }
        return Scalar(type);
    }

    bool Object(int depth) {
        bool more = false;
        if (!Open('}', depth, more)) return false;
        while (more) {
            if (p_ == end_ || *p_ != '"') return FailHere("expected a member name in double quotes");
            if (!String()) return false;
            SkipBlanks();
            if (p_ == end_ || *p_ != ':') return FailHere("expected ':' after the member name");
            ++p_;
            SkipBlanks();
            const char* type = nullptr;
            if (!Value(depth + 1, type) || !Next('}', more, "expected ',' or '}' after an object member")) return false;
        }
        return true;
    }

    bool Array(int depth) {
        bool more = false;
        if (!Open(']', depth, more)) return false;
        while (more) {
            const char* type = nullptr;
            if (!Value(depth + 1, type) || !Next(']', more, "expected ',' or ']' after an array element")) return false;
        }
        return true;
    }

    // Past the opening bracket; `more` unless it closes at once.
    bool Open(char close, int depth, bool& more) {
        if (depth > MaxDepth) return Fail(p_, "objects and arrays nested more than 512 deep");
        ++p_;
        SkipBlanks();
        more = p_ == end_ || *p_ != close;
        if (!more) ++p_;
        return true;
    }

    // Past the ',' after a member or element (`more`), or past the closing bracket.
    bool Next(char close, bool& more, std::string_view expected) {
        SkipBlanks();
        if (p_ == end_ || (*p_ != ',' && *p_ != close)) return FailHere(expected);
        more = *p_ == ',';
        ++p_;
        SkipBlanks();
        return true;
    }

    // A string, number, true, false or null.
    bool Scalar(const char*& type) {
        const char c = *p_;
        if (c == '"') {
            type = "string";
            return String();
        }
        if (c == 't' || c == 'f') {
            type = "boolean";
            return Word(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            type = "null";
            return Word("null");
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            type = "number";
            return Number();
        }
        return Fail(p_, "expected a value (object, array, string, number, true, false or null)");
    }

    bool Word(std::string_view word) {
        for (size_t i = 0; i < word.size(); ++i) {
            if (p_ + i == end_ || p_[i] != word[i]) {
                p_ += i;
                return FailHere("misspelt literal, expected '" + std::string(word) + "'");
            }
        }
        p_ += word.size();
        return true;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Any number of JSON's grammar, except one too large even for a double.
    bool Number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return FailHere("expected a digit in the number");
        uint64_t magnitude = 0;
        bool wide = false;  // more than 64 bits
        if (*p_ == '0') {
            ++p_;
            if (p_ != end_ && IsDigit(*p_)) return Fail(p_, "a number cannot have a leading zero");
        } else {
            for (; p_ != end_ && IsDigit(*p_); ++p_) {
                const unsigned digit = unsigned(*p_ - '0');
                if (magnitude > (UINT64_MAX - digit) / 10) wide = true;
                else magnitude = magnitude * 10 + digit;
            }
        }
        bool fraction = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return FailHere("expected a digit after the decimal point");
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            fraction = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return FailHere("expected a digit in the exponent");
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            fraction = true;
        }
        if (Overflows(start, p_)) {
            out_.error = "[json.exception.out_of_range.406] number overflow parsing '" + std::string(start, p_) +
                         "' at byte " + std::to_string(start - begin_) + ":";
            return false;
        }
        // Up to 2^64 - 1, and down to -2^63, simdjson takes them.
        const bool fits = !wide && (!negative || magnitude <= uint64_t(INT64_MAX) + 1);
        if (!fraction && !fits) out_.wideIntegers.emplace_back(size_t(start - begin_), size_t(p_ - start));
        return true;
    }

    // Whether the number, read as a double, would be infinite. Too small is fine: it reads as zero.
    static bool Overflows(const char* first, const char* last) {
        double d = 0;
        const auto [end, ec] = std::from_chars(first, last, d);
        if (ec != std::errc::result_out_of_range) return false;
        // Out of range either way: tell which by the power of ten of the first significant digit.
        const char* q = first;
        if (*q == '-') ++q;
        int64_t integerDigits = 0;
        bool seenNonZero = false;
        int64_t leadingFractionZeros = 0;
        for (; q != last && IsDigit(*q); ++q) {
            if (*q != '0') seenNonZero = true;
            if (seenNonZero) ++integerDigits;
        }
        if (q != last && *q == '.') {
            for (++q; q != last && IsDigit(*q); ++q) {
                if (seenNonZero) continue;
                if (*q == '0') ++leadingFractionZeros;
                else seenNonZero = true;
            }
        }
        // The power of ten of the first non-zero digit.
        int64_t exponent = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
        if (q != last && (*q == 'e' || *q == 'E')) {
            ++q;
            const bool minus = *q == '-';
            if (*q == '+' || *q == '-') ++q;
            int64_t e = 0;
            for (; q != last; ++q) e = std::min<int64_t>(e * 10 + (*q - '0'), int64_t(1) << 40);
            exponent += minus ? -e : e;
        }
        return exponent > 0;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u" at p_ (which points at the backslash).
    bool Hex4(unsigned& unit) {
        unit = 0;
        for (int i = 2; i < 6; ++i) {
            if (p_ + i == end_) return Fail(end_, "the text ends too early");
            const int digit = HexDigit(p_[i]);
            if (digit < 0) return Fail(p_ + i, "expected four hex digits after \\u");
            unit = unit * 16 + unsigned(digit);
        }
        return true;
    }

    // A string at p_ (its opening quote); leaves p_ after the closing one.
    bool String() {
        ++p_;
        for (;;) {
            if (p_ == end_) return Fail(end_, "the text ends inside a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c >= 0x80) {
                const size_t length = Utf8CharLength(std::string_view(p_, size_t(end_ - p_)));
                if (length == 0) return Fail(p_, "a string holds bytes that are not UTF-8");
                p_ += length;
                continue;
            }
            if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", c);
                return Fail(p_, std::string("control character U+") + hex + " in a string must be written \\u" + hex);
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            if (p_ + 1 == end_) return Fail(end_, "the text ends inside a string");
            const char escape = p_[1];
            if (escape != 'u') {
                if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos)
                    return Fail(p_ + 1, "unknown escape in a string");
                p_ += 2;
                continue;
            }
            unsigned unit;
            if (!Hex4(unit)) return false;
            if (unit >= 0xDC00 && unit <= 0xDFFF)
                return Fail(p_, "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it");
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                const char* high = p_;
                p_ += 6;
                unsigned low = 0;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u' || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                    if (!out_.error.empty()) return false;  // broken hex digits: said already
                    return Fail(high, "a high surrogate (\\uD800 to \\uDBFF) without a low one after it");
                }
            }
            p_ += 6;
        }
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    Diagnosis out_;
};

}  // namespace

Diagnosis Diagnose(std::string_view text) { return Checker(text).Run(); }

}  // namespace ht::jsonread
