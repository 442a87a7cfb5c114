/*
 * Turns the raw bytes of an HTTP/1.x request into plain values, and answers input it cannot accept
 * with a status code and a message. ParseRequestHead is called on a growing buffer until the blank
 * line that ends the head is there; the head then says how the body is framed. A chunked body is
 * unwrapped by ChunkedDecoder, and ParseForm splits a complete form body into the fields and files
 * of the request. What must survive between reads lives in the caller's scan position and in the
 * decoder's members, so the other functions keep no state.
 */
#include "HttpRequestParser.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace ht::http {

namespace {

using Status = HeadParse::Status;

// Only ASCII letters change, whatever the locale is; std::tolower would also be undefined for a
// negative char.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Text after the prefix does not matter, so a content type matches even when parameters such as ";
// boundary=x" follow it.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The characters of a method or a header name.
bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 folds upper case onto lower case: 'A' (0x41) becomes 'a' (0x61). No other
    // byte lands in the range, as '@' becomes 0x60 and '[' becomes 0x7B.
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    // strchr also finds the terminating NUL of its string, so a zero byte needs the extra test to
    // be rejected.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0;
}

bool IsToken(std::string_view text) {
    // all_of is true for an empty range, hence the separate test for empty text.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsTokenChar(c); });
}

// Calls `each` with every element of a comma-separated header value, trimmed, empty ones skipped.
template <typename Each>
void ForEachListElement(std::string_view value, Each each) {
    while (!value.empty()) {
        auto comma = value.find(',');
        std::string_view element = Trim(value.substr(0, comma));
        if (!element.empty()) each(element);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

HeadParse Refuse(int code, std::string message) {
    HeadParse parse;
    parse.status = Status::Refused;
    parse.refusal = {code, std::move(message)};
    return parse;
}

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" stays part of a name or
// value. "a=1&&b" yields a with "1" and b with an empty value; the empty pair is dropped.
void ParseQuery(std::string_view query, std::vector<std::pair<std::string, std::string>>& into) {
    while (!query.empty()) {
        auto amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        if (!pair.empty()) {
            auto equals = pair.find('=');
            into.emplace_back(PercentDecode(pair.substr(0, equals), true),
                              equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1), true));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
}

// The request line: METHOD SP TARGET SP HTTP/1.x
std::optional<HttpRefusal> ParseRequestLine(std::string_view line, RequestHead& head) {
    // Splitting at the outermost spaces leaves a stray inner one in the target: "GET /a b
    // HTTP/1.1" gives "/a b", which the character check below refuses.
    auto first = line.find(' ');
    auto last = line.rfind(' ');
    if (first == std::string_view::npos || first == last) return HttpRefusal{400, "Malformed request line"};
    std::string_view method = line.substr(0, first);
    std::string_view target = line.substr(first + 1, last - first - 1);
    std::string_view version = line.substr(last + 1);
    if (!IsToken(method)) return HttpRefusal{400, "Malformed request line"};
    // The shape is tested before the number, so "HTTP/2.0" gets a 505 while "HTTP/11" is a plain
    // 400.
    if (version.size() != 8 || !version.starts_with("HTTP/")) return HttpRefusal{400, "Malformed request line"};
    if (version == "HTTP/1.1") {
        head.minorVersion = 1;
    } else if (version == "HTTP/1.0") {
        head.minorVersion = 0;
    } else {
        return HttpRefusal{505, "HTTP version not supported"};
    }
    for (char c : target) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return HttpRefusal{400, "Malformed request line"};
    }
    // An absolute target ("http://host/path") is reduced to its path.
    if (StartsWithIgnoringCase(target, "http://") || StartsWithIgnoringCase(target, "https://")) {
        auto path = target.find('/', target.find("//") + 2);
        target = path == std::string_view::npos ? std::string_view("/") : target.substr(path);
    }
    if (target.empty() || (target.front() != '/' && target != "*")) return HttpRefusal{400, "Malformed request line"};
    auto question = target.find('?');
    head.method = method;
    // The query is cut off before decoding, so "/a%3Fb?c=1" has the path "/a?b" and the argument
    // c. A '+' in a path stays a plus.
    head.path = PercentDecode(target.substr(0, question), false);
    // An encoded "%00" passes the checks on the raw target and shows up only after decoding.
    if (head.path.find('\0') != std::string::npos) return HttpRefusal{400, "Malformed request line"};
    if (question != std::string_view::npos) ParseQuery(target.substr(question + 1), head.query);
    return std::nullopt;
}

// Content-Length, Transfer-Encoding, Connection and Expect, as a server behind a proxy must read them: every
// ambiguity that could frame the body differently from the proxy is refused.
std::optional<HttpRefusal> ReadFraming(RequestHead& head) {
    // Kept across all headers, so a repeated length is accepted only when the numbers agree: "5,
    // 5" counts as 5, while "5, 6" is refused, whether given in one header or two.
    std::optional<std::uint64_t> length;
    bool transferEncoding = false, chunked = false, otherCoding = false;
    bool close = false, keepAlive = false;
    for (const auto& [name, value] : head.headers) {
        if (EqualsIgnoringCase(name, "Content-Length")) {
            bool bad = false;
            int elements = 0;
            ForEachListElement(value, [&](std::string_view element) {
                ++elements;
                std::uint64_t number = 0;
                // from_chars takes no sign and no leading blank for an unsigned number and reports
                // overflow as an error. Comparing the end pointer also catches trailing text such
                // as "5x".
                auto [end, error] = std::from_chars(element.data(), element.data() + element.size(), number);
                if (error != std::errc() || end != element.data() + element.size()) {
                    bad = true;
                } else if (length && *length != number) {
                    bad = true;
                } else {
                    length = number;
                }
            });
            // A header that is empty or holds only commas calls the lambda zero times, and is
            // refused rather than read as no length.
            if (bad || elements == 0) return HttpRefusal{400, "Invalid Content-Length"};
        } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
            transferEncoding = true;
            ForEachListElement(value, [&](std::string_view coding) {
                // "chunked" must be the last coding, and we decode no other.
                if (EqualsIgnoringCase(coding, "chunked") && !chunked) {
                    chunked = true;
                } else {
                    otherCoding = true;
                }
            });
        } else if (EqualsIgnoringCase(name, "Connection")) {
            ForEachListElement(value, [&](std::string_view option) {
                if (EqualsIgnoringCase(option, "close")) close = true;
                if (EqualsIgnoringCase(option, "keep-alive")) keepAlive = true;
            });
        } else if (EqualsIgnoringCase(name, "Expect")) {
            if (!EqualsIgnoringCase(Trim(value), "100-continue")) return HttpRefusal{417, "Expectation not supported"};
            // HTTP/1.0 has no interim 100 response, so the expectation of such a client is
            // accepted but not flagged.
            head.expectContinue = head.minorVersion >= 1;
        }
    }
    // The body's framing is decided only after the loop, since the headers may come in any order.
    if (transferEncoding) {
        if (head.minorVersion == 0) return HttpRefusal{400, "Transfer-Encoding in an HTTP/1.0 request"};
        if (length) return HttpRefusal{400, "Both Content-Length and Transfer-Encoding"};
        // "gzip, chunked" and "chunked, chunked" both set otherCoding; an empty header value
        // leaves chunked false. All of them end here.
        if (otherCoding || !chunked) return HttpRefusal{501, "Transfer-Encoding not supported"};
        head.framing = BodyFraming::Chunked;
    } else if (length && *length > 0) {
        head.framing = BodyFraming::Length;
        head.contentLength = *length;
    }
    // HTTP/1.1 keeps the connection open unless told "close"; HTTP/1.0 closes it unless told
    // "keep-alive". When both options are given, close wins.
    head.keepAlive = !close && (head.minorVersion >= 1 || keepAlive);
    return std::nullopt;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

// An escape that is cut short or has a non-hex digit is not an error: "100%" and "%zz" come out
// unchanged. The result is never longer than the input, so the one reservation is enough.
std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

// The caller passes the same buffer from its start each time, with new bytes appended, and hands
// back scanned untouched; it must be 0 for a new head. Limits are tested on incomplete heads too,
// so a peer that never ends its line or head is refused once the buffer passes them.
HeadParse ParseRequestHead(std::string_view buffer, std::size_t& scanned, const HeadLimits& limits) {
    // Bytes already scanned held no NUL and no end of head; only the new ones (and the three before them, for an
    // end split across reads) are looked at.
    std::size_t from = scanned >= 3 ? scanned - 3 : 0;
    std::size_t end = buffer.find("\r\n\r\n", from);
    std::size_t headEnd = end == std::string_view::npos ? buffer.size() : end + 4;  // the body may hold anything
    if (headEnd > scanned && std::memchr(buffer.data() + scanned, '\0', headEnd - scanned) != nullptr) {
        return Refuse(400, "NUL byte in the request head");
    }
    std::size_t lineEnd = buffer.find("\r\n");
    scanned = buffer.size();
    if (lineEnd == std::string_view::npos ? buffer.size() > limits.maxRequestLineBytes
                                          : lineEnd > limits.maxRequestLineBytes) {
        return Refuse(414, "Request line too long");
    }
    if (end == std::string_view::npos) {
        if (buffer.size() > limits.maxHeadBytes) return Refuse(431, "Request headers too large");
        return {};
    }
    // A whole head may arrive in one read and never pass the check for incomplete heads, so its
    // size is tested here as well.
    if (end + 4 > limits.maxHeadBytes) return Refuse(431, "Request headers too large");

    HeadParse parse;
    RequestHead& head = parse.head;
    if (auto refusal = ParseRequestLine(buffer.substr(0, lineEnd), head)) return Refuse(refusal->code, refusal->message);
    std::size_t at = lineEnd + 2;
    // The bound takes in the CRLF that ends the last header but not the blank line. For "GET /
    // HTTP/1.1", CRLF, "A: b" and two CRLFs, lineEnd is 14 and end is 20: the one header runs from
    // 16 to 20, then at becomes 22 and the loop stops. No line here is empty, so line.front() has
    // a character to read.
    while (at < end + 2) {
        std::size_t next = buffer.find("\r\n", at);
        std::string_view line = buffer.substr(at, next - at);
        at = next + 2;
        // The line was cut at a CRLF pair, so what this finds is a lone CR or LF, which another
        // parser might take for a line end.
        if (line.find_first_of("\r\n") != std::string_view::npos) return Refuse(400, "Malformed header line");
        if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "Folded header line");
        auto colon = line.find(':');
        // A blank is no token character, so "Host : x" is refused, as is a line that starts with
        // its colon.
        if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
            return Refuse(400, "Malformed header line");
        }
        std::string_view value = Trim(line.substr(colon + 1));
        for (char c : value) {
            auto u = static_cast<unsigned char>(c);
            if ((u < 0x20 && c != '\t') || u == 0x7F) return Refuse(400, "Control character in a header");
        }
        if (head.headers.size() >= limits.maxHeaders) return Refuse(431, "Too many request headers");
        head.headers.emplace_back(line.substr(0, colon), value);
    }
    if (auto refusal = ReadFraming(head)) return Refuse(refusal->code, refusal->message);
    parse.status = Status::Complete;
    parse.headBytes = end + 4;
    return parse;
}

// Runs one state machine over input that may be split at any byte; the state and counters are
// members, so the next call resumes where this one stopped. Chunk data is appended to body. On
// return consumed tells how many bytes were used: after Done the rest belongs to whatever follows
// the body, and after a refusal it points at the offending byte.
ChunkedDecoder::Status ChunkedDecoder::Feed(std::string_view data, std::string& body, std::size_t& consumed) {
    constexpr std::size_t kMaxLine = 4096, kMaxTrailers = 16 * 1024;
    std::size_t i = 0;
    auto refuse = [&] {
        consumed = i;
        return Status::Refused;
    };
    while (i < data.size() && state_ != State::Done) {
        char c = data[i];
        switch (state_) {
            case State::Size: {
                int digit = HexValue(c);
                if (digit >= 0) {
                    // Fifteen hex digits stay below 2^60, so the multiplication in the next step
                    // cannot overflow 64 bits. Leading zeros count as digits too.
                    if (++sizeDigits_ > 15) return refuse();  // 2^60 bytes: no real chunk
                    remaining_ = remaining_ * 16 + static_cast<std::uint64_t>(digit);
                } else if (sizeDigits_ == 0) {
                    return refuse();
                } else if (c == ';' || c == ' ' || c == '\t') {
                    state_ = State::SizeExtension;
                } else if (c == '\r') {
                    state_ = State::SizeLineEnd;
                } else {
                    return refuse();
                }
                ++i;
                break;
            }
            case State::SizeExtension:
                if (++lineBytes_ > kMaxLine) return refuse();
                if (c == '\r') state_ = State::SizeLineEnd;
                else if (c == '\n') return refuse();
                ++i;
                break;
            case State::SizeLineEnd:
                if (c != '\n') return refuse();
                ++i;
                lineBytes_ = 0;
                sizeDigits_ = 0;
                // A chunk of size zero is the last one and is followed by trailers. Otherwise Data
                // counts remaining_ down to zero, which is also what the digits of the next size
                // need to start from.
                state_ = remaining_ == 0 ? State::Trailer : State::Data;
                break;
            case State::Data: {
                // The minimum is taken in 64 bits before narrowing, so a chunk size larger than
                // std::size_t is not cut off where that type is smaller.
                std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, data.size() - i));
                body.append(data.data() + i, take);
                i += take;
                remaining_ -= take;
                if (remaining_ == 0) state_ = State::DataEnd;
                break;
            }
            case State::DataEnd:
                if (c != '\r') return refuse();
                ++i;
                state_ = State::DataEndLf;
                break;
            case State::DataEndLf:
                if (c != '\n') return refuse();
                ++i;
                state_ = State::Size;
                break;
            case State::Trailer:
                // This count covers the whole trailer section and is not reset per line, so many
                // short lines are bounded like one long one. The trailer text itself is dropped.
                if (++trailerBytes_ > kMaxTrailers) return refuse();
                if (c == '\r') {
                    state_ = State::TrailerLf;
                } else if (c == '\n') {
                    return refuse();
                } else {
                    ++lineBytes_;
                }
                ++i;
                break;
            case State::TrailerLf:
                if (c != '\n') return refuse();
                ++i;
                // No characters since the last line end means a blank line, which ends the body.
                // "0", CRLF, CRLF gets here at once, without any trailer.
                if (lineBytes_ == 0) {
                    state_ = State::Done;
                } else {
                    lineBytes_ = 0;
                    state_ = State::Trailer;
                }
                break;
            case State::Done: break;
        }
    }
    consumed = i;
    return state_ == State::Done ? Status::Done : Status::NeedMore;
}

bool IsForm(std::string_view contentType) {
    return StartsWithIgnoringCase(contentType, "application/x-www-form-urlencoded") ||
           StartsWithIgnoringCase(contentType, "multipart/form-data");
}

namespace {

HttpRefusal Malformed() { return {400, "Malformed form"}; }

// Fields and files share one limit on their number. The name is moved only after the checks, since
// the refusal message still needs it.
std::optional<HttpRefusal> AddField(HttpRequest& request, const FormLimits& limits, std::string name,
                                    std::string value) {
    if (request.fields.size() + request.files.size() >= limits.maxFields) return HttpRefusal{413, "Too many form fields"};
    if (value.size() > limits.maxFieldBytes) return HttpRefusal{413, "Field too large: " + name};
    request.fields.emplace_back(std::move(name), std::move(value));
    return std::nullopt;
}

std::optional<HttpRefusal> ParseUrlEncoded(std::string_view body, const FormLimits& limits, HttpRequest& request) {
    while (!body.empty()) {
        auto amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        if (!pair.empty()) {
            auto equals = pair.find('=');
            std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
            // The encoded length bounds the decoded one: refuse a field too large before decoding it.
            std::string name = PercentDecode(pair.substr(0, equals), true);
            // Three encoded bytes make at least one decoded byte. With a limit of 10, 33 encoded
            // bytes are refused here, while 30 plain letters pass and are then refused by AddField
            // on their decoded size.
            if (value.size() / 3 > limits.maxFieldBytes) return HttpRefusal{413, "Field too large: " + name};
            if (auto refusal = AddField(request, limits, std::move(name), PercentDecode(value, true))) return refusal;
        }
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

// The value of a parameter of a header such as Content-Type or Content-Disposition, quoted or not.
std::optional<std::string> Parameter(std::string_view header, std::string_view name) {
    // Everything before the first ';' is the main value and is skipped.
    std::size_t at = header.find(';');
    while (at != std::string_view::npos) {
        std::string_view rest = Trim(header.substr(at + 1));
        auto equals = rest.find('=');
        std::string_view key = Trim(rest.substr(0, equals));
        std::string value;
        std::size_t used = 0;
        if (equals != std::string_view::npos) {
            std::string_view raw = Trim(rest.substr(equals + 1));
            if (!raw.empty() && raw.front() == '"') {
                std::size_t i = 1;
                // A ';' inside quotes belongs to the value, so name="a;b" gives a;b. A backslash
                // is dropped and the character after it is taken as it is, even a quote.
                for (; i < raw.size() && raw[i] != '"'; ++i) {
                    if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
                    value += raw[i];
                }
                used = i + 1;
            } else {
                used = std::min(raw.find(';'), raw.size());
                value = Trim(raw.substr(0, used));
            }
            if (EqualsIgnoringCase(key, name)) return value;
            // raw is still a view into header, so the pointer difference is its position there.
            // The search for the next ';' thus starts behind the value and cannot stop inside a
            // quoted one; an unclosed quote puts offset past the end, which ends the loop.
            std::size_t offset = static_cast<std::size_t>(raw.data() - header.data()) + used;
            at = offset < header.size() ? header.find(';', offset) : std::string_view::npos;
        } else {
            at = header.find(';', at + 1);
        }
    }
    return std::nullopt;
}

std::optional<HttpRefusal> ParseMultipart(std::string_view contentType, std::string_view body,
                                          const FormLimits& limits, HttpRequest& request) {
    std::optional<std::string> boundary = Parameter(contentType, "boundary");
    if (!boundary || boundary->empty() || boundary->size() > 200) return Malformed();
    const std::string delimiter = "--" + *boundary;
    // The first delimiter starts the body or a line of it (anything before is a preamble).
    std::size_t at = body.starts_with(delimiter) ? 0 : body.find("\r\n" + delimiter);
    if (at == std::string_view::npos) return Malformed();
    // When the delimiter was found on a later line, the match includes the CRLF before it, hence
    // two more bytes to skip.
    at += body.starts_with(delimiter) ? delimiter.size() : delimiter.size() + 2;
    const std::string next = "\r\n" + delimiter;
    for (;;) {
        if (body.substr(at, 2) == "--") return std::nullopt;  // the closing delimiter
        // Blanks may follow a delimiter before its line ends.
        while (at < body.size() && (body[at] == ' ' || body[at] == '\t')) ++at;
        if (body.substr(at, 2) != "\r\n") return Malformed();
        at += 2;
        std::size_t headersEnd = body.find("\r\n\r\n", at);
        std::size_t dataStart;
        std::string_view headers;
        // Tested before headersEnd is used, because for a part without headers that search may
        // have found the blank line of a later part.
        if (body.substr(at, 2) == "\r\n") {  // a part without headers
            dataStart = at + 2;
        } else {
            if (headersEnd == std::string_view::npos) return Malformed();
            headers = body.substr(at, headersEnd - at);
            dataStart = headersEnd + 4;
        }
        // The CRLF before a delimiter belongs to the delimiter and not to the data, so a part
        // holding "abc" yields exactly three bytes, and line breaks inside a file are kept.
        std::size_t dataEnd = body.find(next, dataStart);
        if (dataEnd == std::string_view::npos) return Malformed();
        std::string_view data = body.substr(dataStart, dataEnd - dataStart);
        // Now just behind the delimiter, where the top of the loop decides between the end of the
        // form and another part.
        at = dataEnd + next.size();

        std::optional<std::string> name, fileName;
        std::string partType;
        while (!headers.empty()) {
            auto lineEnd = headers.find("\r\n");
            std::string_view line = headers.substr(0, lineEnd);
            auto colon = line.find(':');
            if (colon == std::string_view::npos) return Malformed();
            std::string_view key = Trim(line.substr(0, colon)), value = Trim(line.substr(colon + 1));
            if (EqualsIgnoringCase(key, "Content-Disposition")) {
                if (!StartsWithIgnoringCase(value, "form-data")) return Malformed();
                name = Parameter(value, "name");
                fileName = Parameter(value, "filename");
            } else if (EqualsIgnoringCase(key, "Content-Type")) {
                partType = value;
            }
            if (lineEnd == std::string_view::npos) break;
            headers.remove_prefix(lineEnd + 2);
        }
        std::string fieldName = name.value_or("");
        // The mere presence of a filename makes the part a file, even an empty one, which is what
        // browsers send for a file input left blank.
        if (fileName) {
            // A file under a name already present replaces the earlier one and adds nothing to the
            // count, so it is let through at the limit.
            if (!request.files.contains(fieldName) &&
                request.fields.size() + request.files.size() >= limits.maxFields) {
                return HttpRefusal{413, "Too many form fields"};
            }
            if (data.size() > limits.maxFileBytes) return HttpRefusal{413, "File too large"};
            request.files[fieldName] = HttpFile{*fileName, partType, std::string(data)};
        } else if (auto refusal = AddField(request, limits, fieldName, std::string(data))) {
            return refusal;
        }
    }
}

}  // namespace

// A body of another type is left alone and is no error. Parts are stored as they are parsed, so
// after a refusal the request may already hold the earlier ones.
std::optional<HttpRefusal> ParseForm(std::string_view contentType, std::string_view body, const FormLimits& limits,
                                     HttpRequest& request) {
    if (StartsWithIgnoringCase(contentType, "application/x-www-form-urlencoded")) {
        return ParseUrlEncoded(body, limits, request);
    }
    if (StartsWithIgnoringCase(contentType, "multipart/form-data")) {
        return ParseMultipart(contentType, body, limits, request);
    }
    return std::nullopt;
}

}  // namespace ht::http
