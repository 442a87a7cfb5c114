// Records read from and written to JSON by field name.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/JsonCodec.h"

namespace ht::test {
namespace {

// Fields names each member once for whichever visitor it is given, so the same list serves reading
// and writing. The order of the calls is the order of the written text.
struct Item {
    int32_t id = 0;
    // Optional, so that a missing or null name can be told from an empty one.
    std::optional<std::string> name;
    template <typename V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
    }
};

// Has one member of each kind the tests cover: text, number, flag, a list of records and a list of
// shared pointers to records.
struct Record {
    std::optional<std::string> text;
    int32_t number = 7;  // a non-zero start shows that a missing field keeps it
    bool flag = false;
    std::vector<Item> items;
    std::vector<std::shared_ptr<Item>> shared;
    template <typename V>
    void Fields(V& v) {
        v("text", text);
        v("number", number);
        v("flag", flag);
        v("items", items);
        v("shared", shared);
    }
};

TEST(JsonCodecTest, ReadsFieldsByNameAndKeepsInitialValuesOtherwise) {
    struct Case {
        const char* json;
        std::optional<std::string> text;
        int32_t number;
        bool flag;
        std::vector<int> itemIds;
    };
    // A value of the wrong type, a fraction or a number outside 32 bits leaves the field as it
    // started: 2147483647 is read, 2147483648 leaves 7. List elements that are not objects are
    // skipped, so [5,{"id":2},"x"] gives one item. When a key comes twice the later one counts,
    // even if it is no list, and the items end up empty. Fields inside an unknown object are not
    // taken for the record's own.
    const std::vector<Case> cases = {
        {R"({})", std::nullopt, 7, false, {}},
        {R"({"text":"","number":0})", "", 0, false, {}},
        {R"({"text":"Привет","number":-3,"flag":true,"extra":[1,2]})", "Привет", -3, true, {}},
        {R"({"text":5,"number":"5","flag":"true"})", std::nullopt, 7, false, {}},
        {R"({"text":null,"number":null})", std::nullopt, 7, false, {}},
        {R"({"number":2147483647})", std::nullopt, 2147483647, false, {}},
        {R"({"number":-2147483648})", std::nullopt, -2147483648, false, {}},
        {R"({"number":2147483648})", std::nullopt, 7, false, {}},
        {R"({"number":1.5})", std::nullopt, 7, false, {}},
        {R"({"items":[{"id":3},{"id":1,"name":"a"}]})", std::nullopt, 7, false, {3, 1}},
        {R"({"items":{"status":"ok","message":"Not found"}})", std::nullopt, 7, false, {}},
        {R"({"items":[5,{"id":2},"x"]})", std::nullopt, 7, false, {2}},
        {R"({"items":"nope"})", std::nullopt, 7, false, {}},
        {R"({"items":[{"id":1}],"items":{"a":1}})", std::nullopt, 7, false, {}},
        {R"({"extra":{"items":[{"id":9}],"text":"no"},"items":[{"id":2,"deep":[[{"id":5}]]}],"text":"yes"})", "yes",
         7, false, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::optional<Record> record;
        std::string error;
        // Must stop the test on failure, because the record is dereferenced below and exists only
        // after a successful read.
        ASSERT_EQ(JsonCodec::Read(c.json, record, error), JsonCodec::ReadResult::Read) << error;
        EXPECT_EQ(record->text, c.text);
        EXPECT_EQ(record->number, c.number);
        EXPECT_EQ(record->flag, c.flag);
        std::vector<int> ids;
        for (const Item& item : record->items) ids.push_back(item.id);
        EXPECT_EQ(ids, c.itemIds);
    }
}

TEST(JsonCodecTest, TextThatHoldsNoRecordOrIsNotAnObject) {
    struct Case {
        const char* text;
        JsonCodec::ReadResult result;
        const char* errorPart;
    };
    // Blank text and a bare null count as no record, which is no error. Anything else that is not
    // one whole object is rejected, including a good object with text after it.
    const std::vector<Case> cases = {
        {"", JsonCodec::ReadResult::Empty, ""},
        {" \r\n", JsonCodec::ReadResult::Empty, ""},
        {"null", JsonCodec::ReadResult::Empty, ""},
        {"[]", JsonCodec::ReadResult::Rejected, "found array"},
        {"\"ok\"", JsonCodec::ReadResult::Rejected, "found string"},
        {"{\"text\":", JsonCodec::ReadResult::Rejected, "parse error"},
        {"<html>500</html>", JsonCodec::ReadResult::Rejected, "parse error"},
        {"{} trailing", JsonCodec::ReadResult::Rejected, "parse error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<Record> record;
        std::string error;
        EXPECT_EQ(JsonCodec::Read(c.text, record, error), c.result);
        EXPECT_FALSE(record.has_value());
        // An empty errorPart is found in any string, so the rows with an Empty result do not check
        // the message.
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

TEST(JsonCodecTest, WritesFieldsInDeclarationOrderAndReadsThemBack) {
    Record record;
    record.text = "a \"quoted\" ü";
    record.number = 42;
    record.flag = true;
    record.items = {{1, "one"}, {2, std::nullopt}};
    record.shared = {std::make_shared<Item>(Item{9, ""})};
    const std::string text = JsonCodec::Write(record);
    // The fields stand in the order of the calls in Fields, not sorted by name. An absent name is
    // written as null and not left out.
    EXPECT_EQ(text, R"({"text":"a \"quoted\" ü","number":42,"flag":true,)"
                    R"("items":[{"id":1,"name":"one"},{"id":2,"name":null}],"shared":[{"id":9,"name":""}]})");

    std::optional<Record> back;
    std::string error;
    ASSERT_EQ(JsonCodec::Read(text, back, error), JsonCodec::ReadResult::Read);
    // Record has no equality operator, and its shared pointers would compare by address, so the
    // two are compared as written text.
    EXPECT_EQ(JsonCodec::Write(*back), text);
    EXPECT_EQ(back->items[1].name, std::nullopt);  // absent stays absent, "" stays ""
    EXPECT_EQ(back->shared[0]->name, "");
}

TEST(JsonCodecTest, TextIsEscapedAsTheJsonLibraryEscapesIt) {
    std::string text = "quote \" backslash \\ slash / del \x7f ü Ж 🎃";
    // Adds all 32 control characters, the zero character included; std::string keeps its length
    // separately, so the text does not end there.
    for (char c = 0; c < 0x20; ++c) text += c;
    std::string written;
    JsonCodec::AppendString(written, text);
    // The JSON library's own output is the measure here, byte for byte, so AppendString must
    // choose the same short or numeric escape for each control character and leave other letters
    // as they are.
    EXPECT_EQ(written, JsonCodec::Json(text).dump());
    JsonCodec::Json back;
    std::string error;
    // Reading the text back shows that the escapes lose nothing, which a comparison of the two
    // writers alone would not.
    ASSERT_TRUE(JsonCodec::Parse(written, back, error)) << error;
    EXPECT_EQ(back.get<std::string>(), text);
}

}  // namespace
}  // namespace ht::test
