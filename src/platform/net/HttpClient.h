// HTTP requests for the game, on libcurl's multi interface: every transfer advances when the engine polls the
// client at the start of a frame, so a request never blocks a frame. Its limits keep a dead or hostile server
// from hanging a routine forever or filling memory.
#pragma once

#include <cstddef>
#include <string>

namespace ht {

struct HttpSettings {
    long connectTimeoutMs = 15000;   // to open the connection (and finish TLS)
    long lowSpeedBytesPerSecond = 1; // slower than this ...
    long lowSpeedSeconds = 30;       // ... for this long aborts the transfer
    // The whole transfer, from the first poll on; 0 for none. None by default: an upload on a slow link that
    // still moves is never cut, and the low-speed abort ends one that stalls.
    long totalTimeoutMs = 0;
    std::size_t maxBodyBytes = 32 * 1024 * 1024;  // a longer reply is cut off as a failure
    std::size_t maxHeaderBytes = 64 * 1024;       // all the reply's headers together
    int maxRedirects = 5;                         // for requests that follow any
    /// The certificate bundle for TLS; empty uses libcurl's built-in default. Verification is always on.
    std::string caBundle;
};

class HttpClient {
public:
    /// The limits new requests take. The CA bundle starts as the HT_CA_BUNDLE build setting, if one was given.
    static HttpSettings& Settings();

    /// Advances every transfer without waiting and completes those that ended (the engine's frame hook).
    static void Poll();
    /// Transfers running now.
    static std::size_t InFlight();
};

}  // namespace ht
