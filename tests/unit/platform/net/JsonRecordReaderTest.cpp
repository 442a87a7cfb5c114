// The JSON reader's events, the top-level type it reports, and what it refuses (and where).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/JsonRecordReader.h"

namespace ht::test {
namespace {

// Writes every event into one log; members named "skip" are refused, so their values must leave no trace.
class LogSink : public jsonread::Sink {
public:
    // The log is held by reference, so the string must outlive this sink and each nested sink made
    // from it.
    explicit LogSink(std::string& log) : log_(log) {}
    void String(std::string_view name, std::string& value) override { Add("s", name, value); }
    void Integer(std::string_view name, int64_t value) override { Add("i", name, std::to_string(value)); }
    void Bool(std::string_view name, bool value) override { Add("b", name, value ? "true" : "false"); }
    std::unique_ptr<Sink> Object(std::string_view name) override { return Open("{", name); }
    std::unique_ptr<Sink> Array(std::string_view name) override { return Open("[", name); }

private:
    // Entries run together as one text: Integer("a", 1) appends "i a=1;", and an array element,
    // whose name is empty, appends "i =1;".
    void Add(const char* kind, std::string_view name, std::string_view value) {
        log_ += kind;
        log_ += ' ';
        log_ += name;
        log_ += '=';
        log_ += value;
        log_ += ';';
    }
    // The opening is logged before the choice, so a refused member still shows as "{ skip=;" and
    // only its contents are missing; the null return is the refusal. Closings leave no entry: an
    // element [2] gives "[ =;i =2;" and nothing marks its end.
    std::unique_ptr<Sink> Open(const char* kind, std::string_view name) {
        Add(kind, name, "");
        if (name == "skip") return nullptr;
        return std::make_unique<LogSink>(log_);
    }
    std::string& log_;
};

// What one Parse call gave back. topLevel can be set while ok is false, as for "{} x".
struct Outcome {
    bool ok = false;
    std::string log, topLevel, error;
};

// A fresh sink and fresh strings for each text keep the cases apart. The sink refers to out.log,
// so out has to be declared first.
Outcome Read(std::string_view text) {
    Outcome out;
    LogSink sink(out.log);
    out.ok = jsonread::Parse(text, sink, out.topLevel, out.error);
    return out;
}

// Nested(2) is "[[]]": depth counts the arrays, and the innermost one is empty.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }

TEST(JsonRecordReaderTest, ValidTextGivesTheEventsOfTheTopLevelObject) {
    struct Case {
        std::string json;
        std::string log;
    };
    const std::vector<Case> cases = {
        {R"({})", ""},
        {" \t\r\n{ \t\r\n\"a\" \n:\r 1 \t, \"b\":true\n}\r\n ", "i a=1;b b=true;"},
        {"\xEF\xBB\xBF{\"a\":false}", "b a=false;"},
        {R"({"a":null,"b":"x"})", "s b=x;"},
        // Escapes, \u in all its forms, surrogate pairs into four UTF-8 bytes.
        {R"({"s":"\"\\\/\b\f\n\r\t"})", "s s=\"\\/\b\f\n\r\t;"},
        {R"({"s":"\u0041\u00e9\u00E9\u20AC\ud83c\udf83\uDBFF\uDFFF"})", "s s=Aéé€🎃\xF4\x8F\xBF\xBF;"},
        {R"({"s":"a\u0000b"})", std::string("s s=a\0b;", 8)},
        {"{\"s\":\"Привет 🎃 \x7F\"}", "s s=Привет 🎃 \x7F;"},
        // Long runs with something to stop for at every distance from the start.
        {R"({"s":"abcdefghijklmnopqrstuvwxyz\"0123456789\\abcdefgh\n"})",
         "s s=abcdefghijklmnopqrstuvwxyz\"0123456789\\abcdefgh\n;"},
        {R"({"s":"abcdefghijklmnopqrstuvwxyzéabcdefgh"})", "s s=abcdefghijklmnopqrstuvwxyzéabcdefgh;"},
        {R"({"k\"ey\u0041":1,"":2})", "i k\"eyA=1;i =2;"},
        // Integers that fit 64 bits signed; anything else that is a number gives no event.
        {R"({"a":0,"b":-0,"c":9223372036854775807,"d":-9223372036854775808})",
         "i a=0;i b=0;i c=9223372036854775807;i d=-9223372036854775808;"},
        {R"({"a":9223372036854775808,"b":18446744073709551615,"c":18446744073709551616,"d":-9223372036854775809})",
         ""},
        {R"({"a":1.5,"b":-0.0,"c":1e2,"d":1E+2,"e":2e-3,"f":1e-400,"g":1.7976931348623157e308,"h":0e999999})", ""},
        {"{\"a\":1" + std::string(300, '0') + "e-300}", ""},
        // Objects and arrays: elements have no name; refused ones are passed over whole.
        {R"({"a":[1,"x",true,[2],{"b":3}]})", "[ a=;i =1;s =x;b =true;[ =;i =2;{ =;i b=3;"},
        {R"({"skip":{"a":1,"b":[{"c":"\u00e9"}]},"skip":[1,{"d":2}],"z":1})", "{ skip=;[ skip=;i z=1;"},
        {R"({"a":1,"a":2})", "i a=1;i a=2;"},
        {"{\"a\":" + Nested(511) + "}", "[ a=;" + [] {
             // The name "a" goes to the outermost array, and the loop adds the 510 nameless ones
             // inside it. With the object around them that makes 512 levels, the deepest text
             // accepted.
             std::string log;
             for (int i = 1; i < 511; ++i) log += "[ =;";
             return log;
         }()},
        // Only the top-level object feeds the sink.
        {R"([{"a":1},2])", ""},
        {R"("text")", ""},
        {"-12", ""},
        {Nested(512), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Outcome out = Read(c.json);
        // A refused text ends the whole test here, since its log would say nothing useful.
        ASSERT_TRUE(out.ok) << out.error;
        EXPECT_EQ(out.log, c.log);
        EXPECT_EQ(out.error, "");
    }
}

TEST(JsonRecordReaderTest, TopLevelNamesTheTypeOfTheValue) {
    struct Case {
        const char* json;
        const char* topLevel;
    };
    // The type comes from the kind of value and not from its range: 18446744073709551616 is 2^64,
    // too large for any 64-bit integer, and is still a "number".
    const std::vector<Case> cases = {
        {"{}", "object"},     {" [1] ", "array"}, {"null", "null"},   {"true", "boolean"}, {"false", "boolean"},
        {"\"\"", "string"},   {"0", "number"},    {"-1.5e3", "number"}, {"18446744073709551616", "number"},
        {"{} x", "object"},   // named before the text after it is found wrong
        {"nul", ""},          // a broken value has no type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // ok is left unchecked because the list mixes good and bad texts; "{} x" is refused and
        // still has a type.
        const Outcome out = Read(c.json);
        EXPECT_EQ(out.topLevel, c.topLevel);
    }
}

TEST(JsonRecordReaderTest, BadTextIsRefusedWithWhatAndWhere) {
    struct Case {
        std::string json;
        const char* errorPart;
        // Offset counted from 0. For a text that stops too early it equals the length: "{\"a\":1"
        // has 6 bytes and fails at 6.
        size_t byte;
    };
    // The offset depends on the kind of error. An unknown escape points at the letter after the
    // backslash (7), a lone surrogate at its backslash (6), an overflowing number at its first
    // character (5), and broken UTF-8 at the first byte of its sequence, so twelve good letters
    // from byte 6 on give 18. For depth it is the bracket that goes too far: after the five bytes
    // of {"a": the 512th bracket is at 5 + 511 = 516, and the object makes it level 513.
    const std::vector<Case> cases = {
        // Nothing, or not the whole of it.
        {"", "no value", 0},
        {" \n", "no value", 2},
        {"{", "ends too early", 1},
        {"{\"a\"", "ends too early", 4},
        {"{\"a\":", "ends too early", 5},
        {"{\"a\":1", "ends too early", 6},
        {"{\"a\":\"xyz", "ends inside a string", 9},
        {"{\"a\":\"x\\", "ends inside a string", 8},
        {"{\"a\":\"\\u00", "ends too early", 10},
        {"{\"a\":[1,", "ends too early", 8},
        {"{\"a\":tr", "ends too early", 7},
        // Something after the value.
        {"{} x", "more text after the value", 3},
        {"{}{}", "more text after the value", 2},
        {std::string("{}\0", 3), "more text after the value", 2},
        {"1 2", "more text after the value", 2},
        // Not JSON's grammar.
        {"<html>", "expected a value", 0},
        {"{\"a\":1,}", "member name", 7},
        {"[1,]", "expected a value", 3},
        {"{'a':1}", "member name", 1},
        {"{a:1}", "member name", 1},
        {"{\"a\" 1}", "expected ':'", 5},
        {"{\"a\":1 \"b\":2}", "',' or '}'", 7},
        {"[1 2]", "',' or ']'", 3},
        {"{\"a\":1]", "',' or '}'", 6},
        {"[1}", "',' or ']'", 2},
        {"/* note */ {}", "expected a value", 0},
        {"{\"a\":nulL}", "misspelt literal", 8},
        {"\f{}", "expected a value", 0},
        {"\xEF\xBB{}", "byte order mark", 0},
        {" \xEF\xBB\xBF{}", "expected a value", 1},
        // Numbers.
        {"{\"a\":01}", "leading zero", 6},
        {"{\"a\":-01}", "leading zero", 7},
        {"{\"a\":+1}", "expected a value", 5},
        {"{\"a\":.5}", "expected a value", 5},
        {"{\"a\":1.}", "after the decimal point", 7},
        {"{\"a\":1.e5}", "after the decimal point", 7},
        {"{\"a\":1e}", "in the exponent", 7},
        {"{\"a\":1e+}", "in the exponent", 8},
        {"{\"a\":-}", "digit in the number", 6},
        {"{\"a\":-x}", "digit in the number", 6},
        {"{\"a\":0x10}", "',' or '}'", 6},
        {"{\"a\":1e400}", "number overflow parsing '1e400'", 5},
        {"{\"a\":-1.8e308}", "number overflow", 5},
        {"{\"a\":1" + std::string(400, '0') + "}", "number overflow", 5},
        // Strings.
        {"{\"a\":\"\\x\"}", "unknown escape", 7},
        {"{\"a\":\"\\U0041\"}", "unknown escape", 7},
        {"{\"a\":\"\\u00G1\"}", "four hex digits", 10},
        {"{\"a\":\"\\ud800\"}", "high surrogate", 6},
        {"{\"a\":\"\\ud800x\"}", "high surrogate", 6},
        {"{\"a\":\"\\ud800\\u0041\"}", "high surrogate", 6},
        {"{\"a\":\"\\ud800\\ud800\"}", "high surrogate", 6},
        {"{\"a\":\"\\ud800\\uZZZZ\"}", "four hex digits", 14},
        {"{\"a\":\"\\udc00\\ud800\"}", "low surrogate", 6},
        {"{\"a\":\"tab\there\"}", "control character U+0009", 9},
        {std::string("{\"a\":\"\0\"}", 9), "control character U+0000", 6},
        {"{\"a\":\"line\nbreak\"}", "control character U+000A", 10},
        {"{\"\x1F\":1}", "control character U+001F", 2},
        {"{\"a\":\"\xFF\"}", "not UTF-8", 6},
        {"{\"a\":\"\x80\"}", "not UTF-8", 6},
        {"{\"a\":\"\xC0\xAF\"}", "not UTF-8", 6},             // overlong '/'
        {"{\"a\":\"\xE0\x80\x80\"}", "not UTF-8", 6},         // overlong NUL
        {"{\"a\":\"\xED\xA0\x80\"}", "not UTF-8", 6},         // an encoded surrogate
        {"{\"a\":\"\xF4\x90\x80\x80\"}", "not UTF-8", 6},     // past U+10FFFF
        {"{\"a\":\"\xF5\x80\x80\x80\"}", "not UTF-8", 6},
        {"{\"a\":\"\xD0\"}", "not UTF-8", 6},                 // cut short
        {"{\"a\":\"abcdefghijkl\xE2\x82\"}", "not UTF-8", 18},
        {"{\"skip\":{\"b\":\"\xFF\"}}", "not UTF-8", 14},     // checked even where nobody reads it
        {"{\"skip\":[\"\\q\"]}", "unknown escape", 11},
        // Too deep to be a record: refused rather than followed down.
        {Nested(513), "nested more than 512 deep", 512},
        {"{\"a\":" + Nested(512) + "}", "nested more than 512 deep", 516},
        {std::string(100000, '['), "nested more than 512 deep", 512},
    };
    for (const Case& c : cases) {
        // One case is 100000 brackets long, which would bury the failure message, so only the
        // first 80 bytes are shown.
        SCOPED_TRACE(c.json.size() > 80 ? c.json.substr(0, 80) + "..." : c.json);
        const Outcome out = Read(c.json);
        EXPECT_FALSE(out.ok);
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(out.error.rfind("[json.exception.", 0), 0u) << out.error;
        EXPECT_NE(out.error.find(c.errorPart), std::string::npos) << out.error;
        // The colon closes the number; without it, an expected byte 5 would also match "at byte
        // 516".
        EXPECT_NE(out.error.find("at byte " + std::to_string(c.byte) + ":"), std::string::npos) << out.error;
    }
}

}  // namespace
}  // namespace ht::test
