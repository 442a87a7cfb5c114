#include "platform/net/JsonRecordReader.h"

#include <nlohmann/json.hpp>

namespace ht::jsonread {

namespace {

using Json = nlohmann::ordered_json;

// The parser's events, routed to the sink of the innermost open object or array (none while skipping one).
class Handler {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    Handler(Sink& root, std::string& topLevel, std::string& error) : root_(root), topLevel_(topLevel), error_(error) {}

    bool null() {
        Plain("null");
        return true;
    }
    bool boolean(bool value) {
        if (Plain("boolean") && Current()) Current()->Bool(Name(), value);
        return true;
    }
    bool number_integer(number_integer_t value) {
        if (Plain("number") && Current()) Current()->Integer(Name(), value);
        return true;
    }
    bool number_unsigned(number_unsigned_t value) {
        if (Plain("number") && Current() && value <= uint64_t(std::numeric_limits<int64_t>::max()))
            Current()->Integer(Name(), static_cast<int64_t>(value));
        return true;
    }
    bool number_float(number_float_t, const string_t&) {
        Plain("number");
        return true;
    }
    bool string(string_t& value) {
        if (Plain("string") && Current()) Current()->String(Name(), value);
        return true;
    }
    bool binary(binary_t&) {
        Plain("binary");
        return true;
    }
    bool start_object(std::size_t) {
        if (frames_.empty()) {
            topLevel_ = "object";
            frames_.push_back({&root_, nullptr, {}});
            return true;
        }
        Open(Current() ? Current()->Object(Name()) : nullptr);
        return true;
    }
    bool key(string_t& name) {
        frames_.back().key = std::move(name);
        return true;
    }
    bool end_object() {
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (frames_.empty()) {
            topLevel_ = "array";
            frames_.push_back({nullptr, nullptr, {}});
            return true;
        }
        Open(Current() ? Current()->Array(Name()) : nullptr);
        return true;
    }
    bool end_array() {
        frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

private:
    struct Frame {
        Sink* sink;  // null: skipped
        std::unique_ptr<Sink> owned;
        std::string key;
    };
    Sink* Current() const { return frames_.back().sink; }
    std::string_view Name() const { return frames_.back().key; }
    // A plain value: at the top level it only names the type. True inside an object or array.
    bool Plain(const char* type) {
        if (!frames_.empty()) return true;
        topLevel_ = type;
        return false;
    }
    void Open(std::unique_ptr<Sink> sink) {
        Sink* raw = sink.get();
        frames_.push_back({raw, std::move(sink), {}});
    }

    Sink& root_;
    std::string& topLevel_;
    std::string& error_;
    std::vector<Frame> frames_;
};

}  // namespace

bool Parse(std::string_view text, Sink& root, std::string& topLevel, std::string& error) {
    Handler handler(root, topLevel, error);
    Json::sax_parse(text, &handler);
    return error.empty();
}

}  // namespace ht::jsonread
