// The JSON reader on any bytes: simdjson and the diagnosis must agree on what is JSON, and a record that was
// read writes out as text that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/JsonCodec.h"
#include "platform/net/JsonDiagnosis.h"
#include "platform/net/JsonRecordReader.h"

namespace {

struct Inner {
    std::optional<std::string> text;
    int32_t count = 0;
    template <typename V>
    void Fields(V& v) {
        v("text", text);
        v("count", count);
    }
};

struct Record {
    std::optional<std::string> status, message;
    int32_t id = 0;
    bool flag = false;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::shared_ptr<Inner>> shared;
    template <typename V>
    void Fields(V& v) {
        v("status", status);
        v("message", message);
        v("id", id);
        v("flag", flag);
        v("inner", inner);
        v("list", list);
        v("shared", shared);
    }
};

// Takes every value, so that every path of the reader is walked.
class TakeAll : public ht::jsonread::Sink {
public:
    void String(std::string_view, std::string& value) override { bytes += value.size(); }
    void Integer(std::string_view, int64_t value) override { bytes += size_t(value & 1); }
    void Bool(std::string_view, bool value) override { bytes += value; }
    std::unique_ptr<Sink> Object(std::string_view) override { return std::make_unique<TakeAll>(); }
    std::unique_ptr<Sink> Array(std::string_view) override { return std::make_unique<TakeAll>(); }
    size_t bytes = 0;
};

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TakeAll sink;
    std::string topLevel, error;
    const bool read = ht::jsonread::Parse(text, sink, topLevel, error);
    const ht::jsonread::Diagnosis diagnosis = ht::jsonread::Diagnose(text);
    Check(read == diagnosis.error.empty());
    Check(read ? error.empty() : error.rfind("[json.exception.", 0) == 0);
    if (read) Check(topLevel == diagnosis.topLevel);

    std::optional<Record> record;
    if (ht::JsonCodec::Read(text, record, error) == ht::JsonCodec::ReadResult::Read) {
        const std::string written = ht::JsonCodec::Write(*record);
        std::optional<Record> back;
        Check(ht::JsonCodec::Read(written, back, error) == ht::JsonCodec::ReadResult::Read);
        Check(ht::JsonCodec::Write(*back) == written);
    }
    return 0;
}
