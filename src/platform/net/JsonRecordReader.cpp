#include "platform/net/JsonRecordReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace ht::jsonread {

namespace {

// Deeper than any record we read; a hostile reply of ten thousand '[' must not run the stack dry.
constexpr int MaxDepth = 512;

// What a number turned out to be: refused, an integer for the sink, or a valid number no field takes.
enum class Kind { Bad, Integer, Other };

// One pass over the text, straight into the sinks. Values nobody wants are checked just the same, only
// nothing is kept of them. A failure stops the pass; `error_` then says what was wrong and at which byte.
class Reader {
public:
    Reader(std::string_view text, std::string& error)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), error_(error) {}

    bool Run(Sink& root, std::string& topLevel) {
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB || static_cast<unsigned char>(p_[2]) != 0xBF)
                return Fail(p_, "broken byte order mark (a UTF-8 one is EF BB BF)");
            p_ += 3;
        }
        SkipBlanks();
        if (p_ == end_) return Fail(p_, "no value in the text");
        switch (*p_) {
            case '{':
                topLevel = "object";
                if (!ReadObject(&root, 1)) return false;
                break;
            case '[':
                // Only an object at the top is a record: an array is checked and passed over.
                topLevel = "array";
                if (!ReadArray(nullptr, 1)) return false;
                break;
            default: {
                const char* type = nullptr;
                if (!ReadScalar(nullptr, {}, type)) return false;
                topLevel = type;
            }
        }
        SkipBlanks();
        if (p_ != end_) return Fail(p_, "more text after the value");
        return true;
    }

private:
    // Worded as the JSON library words its own errors (JsonCodec::Parse still gives those), so that callers and
    // logs that look for "[json.exception.parse_error" find both.
    bool Fail(const char* at, std::string_view what) {
        error_ = "[json.exception.parse_error.101] parse error at byte " + std::to_string(at - begin_) + ": ";
        error_ += what;
        return false;
    }
    bool FailHere(std::string_view what) { return p_ == end_ ? Fail(p_, "the text ends too early") : Fail(p_, what); }

    void SkipBlanks() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // A member's or element's value; `sink` is null while passing over a value nobody wants.
    bool ReadValue(Sink* sink, std::string_view name, int depth) {
        if (p_ == end_) return FailHere("");
        if (*p_ == '{') {
            std::unique_ptr<Sink> child = sink ? sink->Object(name) : nullptr;
            return ReadObject(child.get(), depth + 1);
        }
        if (*p_ == '[') {
            std::unique_ptr<Sink> child = sink ? sink->Array(name) : nullptr;
            return ReadArray(child.get(), depth + 1);
        }
        const char* type = nullptr;
        return ReadScalar(sink, name, type);
    }

    bool ReadObject(Sink* sink, int depth) {
        bool more = false;
        if (!Open('}', depth, more)) return false;
        while (more) {
            if (p_ == end_ || *p_ != '"') return FailHere("expected a member name in double quotes");
            std::string_view name;
            if (sink) {
                if (!ReadKey(name)) return false;
            } else if (!ReadString<false>(nullptr)) {
                return false;
            }
            SkipBlanks();
            if (p_ == end_ || *p_ != ':') return FailHere("expected ':' after the member name");
            ++p_;
            SkipBlanks();
            if (!ReadValue(sink, name, depth) || !Next('}', more, "expected ',' or '}' after an object member"))
                return false;
        }
        return true;
    }

    bool ReadArray(Sink* sink, int depth) {
        bool more = false;
        if (!Open(']', depth, more)) return false;
        while (more) {
            if (!ReadValue(sink, {}, depth) || !Next(']', more, "expected ',' or ']' after an array element"))
                return false;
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

    // A string, number, true, false or null; `type` gets its JSON type name.
    bool ReadScalar(Sink* sink, std::string_view name, const char*& type) {
        const char c = *p_;
        if (c == '"') {
            type = "string";
            if (!sink) return ReadString<false>(nullptr);
            std::string value;
            if (!ReadString<true>(&value)) return false;
            sink->String(name, value);
            return true;
        }
        if (c == 't' || c == 'f') {
            const bool value = c == 't';
            if (!ReadWord(value ? "true" : "false")) return false;
            type = "boolean";
            if (sink) sink->Bool(name, value);
            return true;
        }
        if (c == 'n') {
            if (!ReadWord("null")) return false;
            type = "null";
            return true;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            int64_t value = 0;
            const Kind kind = ReadNumber(value);
            if (kind == Kind::Bad) return false;
            type = "number";
            if (sink && kind == Kind::Integer) sink->Integer(name, value);
            return true;
        }
        return Fail(p_, "expected a value (object, array, string, number, true, false or null)");
    }

    bool ReadWord(std::string_view word) {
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

    // Integers that fit in 64 bits signed come out as such. Fractions, exponents and larger integers are
    // valid numbers that no field takes, but one too large even for a double is refused, as before.
    Kind ReadNumber(int64_t& value) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) {
            FailHere("expected a digit in the number");
            return Kind::Bad;
        }
        uint64_t magnitude = 0;
        bool wide = false;  // more than 64 bits
        if (*p_ == '0') {
            ++p_;
            if (p_ != end_ && IsDigit(*p_)) {
                Fail(p_, "a number cannot have a leading zero");
                return Kind::Bad;
            }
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
            if (p_ == end_ || !IsDigit(*p_)) {
                FailHere("expected a digit after the decimal point");
                return Kind::Bad;
            }
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            fraction = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_)) {
                FailHere("expected a digit in the exponent");
                return Kind::Bad;
            }
            while (p_ != end_ && IsDigit(*p_)) ++p_;
            fraction = true;
        }
        if (!fraction && !wide) {
            if (!negative && magnitude <= uint64_t(INT64_MAX)) {
                value = int64_t(magnitude);
                return Kind::Integer;
            }
            if (negative && magnitude <= uint64_t(INT64_MAX) + 1) {
                value = magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
                return Kind::Integer;
            }
            if (!negative) return Kind::Other;  // up to 2^64 - 1: a number, not for us
        }
        if (Overflows(start, p_)) {
            error_ = "[json.exception.out_of_range.406] number overflow parsing '" + std::string(start, p_) +
                     "' at byte " + std::to_string(start - begin_) + ":";
            return Kind::Bad;
        }
        return Kind::Other;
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

    // A member name: a view of the text when it has no escapes, else decoded into `key_`.
    bool ReadKey(std::string_view& name) {
        const char* start = p_ + 1;
        if (!ReadString<false>(nullptr)) return false;
        const char* last = p_ - 1;  // the closing quote
        if (!std::memchr(start, '\\', size_t(last - start))) {
            name = std::string_view(start, size_t(last - start));
            return true;
        }
        p_ = start - 1;
        key_.clear();
        if (!ReadString<true>(&key_)) return false;
        name = key_;
        return true;
    }

    // Where the next byte that a string cannot simply copy is: '"', '\\', a control character or the start
    // of a multi-byte character. Eight bytes at a time while there are eight.
    const char* FindSpecial(const char* q) const {
        constexpr uint64_t ones = 0x0101010101010101ull;
        constexpr uint64_t highs = 0x8080808080808080ull;
        while (end_ - q >= 8) {
            uint64_t word;
            std::memcpy(&word, q, 8);
            const uint64_t quote = word ^ (ones * '"');
            const uint64_t slash = word ^ (ones * '\\');
            // A byte is flagged when it is zero after the xor, below 0x20, or has its top bit set. Carries
            // only run upwards from a flagged byte, so the lowest flag is always a true one.
            const uint64_t flags = ((quote - ones) & ~quote) | ((slash - ones) & ~slash) |
                                   ((word - ones * 0x20) & ~word) | word;
            const uint64_t hits = flags & highs;
            if (hits) {
                if constexpr (std::endian::native == std::endian::little) return q + std::countr_zero(hits) / 8;
                else return q + std::countl_zero(hits) / 8;
            }
            q += 8;
        }
        while (q != end_) {
            const unsigned char c = static_cast<unsigned char>(*q);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return q;
            ++q;
        }
        return q;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits after "\u" at p_ (which points at the backslash).
    bool ReadHex4(unsigned& unit) {
        unit = 0;
        for (int i = 2; i < 6; ++i) {
            if (p_ + i == end_) return Fail(end_, "the text ends too early");
            const int digit = HexDigit(p_[i]);
            if (digit < 0) return Fail(p_ + i, "expected four hex digits after \\u");
            unit = unit * 16 + unsigned(digit);
        }
        return true;
    }

    static void AppendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // The length of the well-formed UTF-8 character at q, or 0 (no overlong forms, no surrogates, nothing
    // past U+10FFFF).
    size_t Utf8Length(const char* q) const {
        const auto at = [&](ptrdiff_t i) { return q + i < end_ ? static_cast<unsigned char>(q[i]) : 0u; };
        const auto tail = [&](ptrdiff_t i) { return (at(i) & 0xC0) == 0x80; };
        const unsigned c = at(0);
        if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            const unsigned c1 = at(1);
            const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
            return c1 >= lo && c1 <= hi && tail(2) ? 3 : 0;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            const unsigned c1 = at(1);
            const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
            return c1 >= lo && c1 <= hi && tail(2) && tail(3) ? 4 : 0;
        }
        return 0;
    }

    // A string at p_ (its opening quote); leaves p_ after the closing one. With `Keep` the decoded text is
    // appended to `out`, plain runs copied whole.
    template <bool Keep>
    bool ReadString(std::string* out) {
        const char* run = ++p_;
        for (;;) {
            p_ = FindSpecial(p_);
            if (p_ == end_) return Fail(end_, "the text ends inside a string");
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if constexpr (Keep) out->append(run, size_t(p_ - run));
                ++p_;
                return true;
            }
            if (c >= 0x80) {
                const size_t length = Utf8Length(p_);
                if (length == 0) return Fail(p_, "a string holds bytes that are not UTF-8");
                p_ += length;
                continue;
            }
            if (c < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%04X", c);
                return Fail(p_, std::string("control character U+") + hex + " in a string must be written \\u" + hex);
            }
            // A backslash.
            if constexpr (Keep) out->append(run, size_t(p_ - run));
            if (p_ + 1 == end_) return Fail(end_, "the text ends inside a string");
            char plain = 0;
            switch (p_[1]) {
                case '"': plain = '"'; break;
                case '\\': plain = '\\'; break;
                case '/': plain = '/'; break;
                case 'b': plain = '\b'; break;
                case 'f': plain = '\f'; break;
                case 'n': plain = '\n'; break;
                case 'r': plain = '\r'; break;
                case 't': plain = '\t'; break;
                case 'u': break;
                default: return Fail(p_ + 1, "unknown escape in a string");
            }
            if (plain) {
                if constexpr (Keep) *out += plain;
                p_ += 2;
            } else {
                unsigned cp;
                if (!ReadHex4(cp)) return false;
                if (cp >= 0xDC00 && cp <= 0xDFFF)
                    return Fail(p_, "a low surrogate (\\uDC00 to \\uDFFF) without a high one before it");
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    const char* high = p_;
                    p_ += 6;
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u' || !ReadHex4(low) || low < 0xDC00 ||
                        low > 0xDFFF) {
                        if (!error_.empty()) return false;  // broken hex digits: said already
                        return Fail(high, "a high surrogate (\\uD800 to \\uDBFF) without a low one after it");
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                }
                if constexpr (Keep) AppendUtf8(*out, cp);
                p_ += 6;
            }
            run = p_;
        }
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    std::string& error_;
    std::string key_;  // a member name that had escapes; only needed until its value is read
};

}  // namespace

bool Parse(std::string_view text, Sink& root, std::string& topLevel, std::string& error) {
    std::string failure;
    Reader reader(text, failure);
    if (reader.Run(root, topLevel)) return true;
    error = std::move(failure);
    return false;
}

}  // namespace ht::jsonread
