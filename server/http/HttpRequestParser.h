// The bytes of an HTTP/1.1 request as they arrive from a peer nobody vouches for: the request line and headers,
// the body's framing (Content-Length or chunked), and the forms in a body (url-encoded or multipart). Plain
// functions over buffers, with no sockets, so that the server, the tests and the fuzzer drive the same code.
// Every refusal carries the status to answer with and a message; the connection is closed after it, since
// the rest of its bytes can no longer be framed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HttpMessage.h"

namespace ht::http {

struct HttpRefusal {
    int code = 400;
    std::string message;
};

struct HeadLimits {
    std::size_t maxRequestLineBytes = 8 * 1024;
    std::size_t maxHeadBytes = 64 * 1024;  // the request line and every header together
    std::size_t maxHeaders = 100;
};

enum class BodyFraming { None, Length, Chunked };

// A request line and its headers, read and checked.
struct RequestHead {
    std::string method;
    std::string path;  // decoded, without the query
    std::vector<std::pair<std::string, std::string>> query;
    std::vector<std::pair<std::string, std::string>> headers;
    int minorVersion = 1;  // HTTP/1.0 or HTTP/1.1
    BodyFraming framing = BodyFraming::None;
    std::uint64_t contentLength = 0;  // with BodyFraming::Length
    bool keepAlive = true;
    bool expectContinue = false;
};

// What the head parser made of the bytes so far.
struct HeadParse {
    enum class Status { Incomplete, Complete, Refused } status = Status::Incomplete;
    std::size_t headBytes = 0;  // with Complete: where the body starts
    RequestHead head;
    HttpRefusal refusal;
};

// Reads a request head from the start of `buffer`. `scanned` is how far an earlier call over the same buffer
// looked already (it is updated), so that a head trickling in is not scanned again from its start.
HeadParse ParseRequestHead(std::string_view buffer, std::size_t& scanned, const HeadLimits& limits);

// A chunked body, decoded as it arrives.
class ChunkedDecoder {
public:
    enum class Status { NeedMore, Done, Refused };
    // Consumes what it can of `data`, appending the body's bytes to `body`; `consumed` says how much of `data`
    // was used (with Done, the rest belongs to the next request).
    Status Feed(std::string_view data, std::string& body, std::size_t& consumed);

private:
    enum class State { Size, SizeExtension, SizeLineEnd, Data, DataEnd, DataEndLf, Trailer, TrailerLf, Done };
    State state_ = State::Size;
    std::uint64_t remaining_ = 0;
    int sizeDigits_ = 0;
    std::size_t lineBytes_ = 0;  // of the size line or the current trailer line
    std::size_t trailerBytes_ = 0;
};

struct FormLimits {
    std::size_t maxFieldBytes = 64 * 1024;
    std::size_t maxFileBytes = 8 * 1024 * 1024;
    std::size_t maxFields = 64;
};

// Fills the request's fields (and for multipart its files) from its body; nothing when the body is fine.
// "application/x-www-form-urlencoded" and "multipart/form-data" are forms; any other body is left as it is.
bool IsForm(std::string_view contentType);
std::optional<HttpRefusal> ParseForm(std::string_view contentType, std::string_view body, const FormLimits& limits,
                                     HttpRequest& request);

// Header names and tokens compare without regard to ASCII case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// "%41+b" -> "A b" with `plusIsSpace`; a "%" not followed by two hex digits stays as it is.
std::string PercentDecode(std::string_view text, bool plusIsSpace);

}  // namespace ht::http
