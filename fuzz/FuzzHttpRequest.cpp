// The lab server's request parser on any bytes: the head fed in pieces, as it trickles in from a slow client,
// must be read exactly as the same bytes at once; the rest goes through the chunked decoder in pieces and
// through both form parsers. Nothing may read past the bytes or hand back more than it was given.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "http/HttpRequestParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ht::http;
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 16;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const HeadLimits limits{256, 2048, 32};

    std::size_t scanned = 0, end = 0;
    HeadParse parse;
    do {
        end = std::min(bytes.size(), end + step);
        parse = ParseRequestHead(bytes.substr(0, end), scanned, limits);
    } while (parse.status == HeadParse::Status::Incomplete && end < bytes.size());
    std::size_t fresh = 0;
    const HeadParse once = ParseRequestHead(bytes.substr(0, end), fresh, limits);
    if (once.status != parse.status || once.headBytes != parse.headBytes || once.refusal.code != parse.refusal.code)
        std::abort();
    if (parse.status != HeadParse::Status::Complete) return 0;
    if (parse.headBytes > end) std::abort();

    const std::string_view body = bytes.substr(parse.headBytes);
    ChunkedDecoder chunked;
    std::string decoded;
    for (std::size_t at = 0; at < body.size();) {
        std::size_t consumed = 0;
        const auto piece = body.substr(at, step);
        const ChunkedDecoder::Status status = chunked.Feed(piece, decoded, consumed);
        if (consumed > piece.size() || decoded.size() > body.size()) std::abort();
        at += consumed;
        if (status != ChunkedDecoder::Status::NeedMore) break;
        if (consumed == 0) std::abort();  // a decoder that needs more must use what it was given
    }
    const FormLimits formLimits{512, 4096, 16};
    for (const char* type : {"application/x-www-form-urlencoded", "multipart/form-data; boundary=b",
                             "multipart/form-data; boundary=\"a b\""}) {
        HttpRequest request;
        ParseForm(type, body, formLimits, request);
        if (request.fields.size() + request.files.size() > formLimits.maxFields) std::abort();
    }
    return 0;
}
