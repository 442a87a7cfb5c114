/*
 * Fetches a picture by address and puts it into an image, in a coroutine that can suspend twice:
 * for the HTTP reply, then for the decode queue. Web addresses go through WebRequest first, while
 * local paths go straight to the queue. Both then share one ending, which sets the sprite or logs
 * a warning and calls the matching event. The limits and the host headers are statics shared by
 * all loads.
 */
#include "platform/net/RemoteImageLoader.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/PictureDecodeQueue.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Image.h"

namespace ht {

namespace {

struct HostHeaders {
    std::string host;
    std::vector<std::pair<std::string, std::string>> headers;
};

HostHeaders& TheHostHeaders() {
    static HostHeaders h;
    return h;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Only `s` is lowered, so `prefix` must be given in lower case. A string shorter than the prefix
// compares unequal.
bool StartsWith(const std::string& s, const char* prefix) { return Lower(s.substr(0, std::strlen(prefix))) == prefix; }

std::string FilePathOf(const std::string& address) {
    if (!StartsWith(address, "file://")) return address;
    char* decoded = curl_easy_unescape(nullptr, address.c_str() + 7, static_cast<int>(address.size() - 7), nullptr);
    std::string path = decoded ? decoded : "";
    curl_free(decoded);
    return path;
}

}  // namespace

PictureLimits& RemoteImageLoader::Settings() {
    static PictureLimits limits;
    return limits;
}

// Replaces the previous host and its headers; one host is held at a time. It is lowered here
// because Load compares it with HostOf's lower-case result.
void RemoteImageLoader::SetHostHeaders(std::string host, std::vector<std::pair<std::string, std::string>> headers) {
    TheHostHeaders() = {Lower(std::move(host)), std::move(headers)};
}

// With no flags set, libcurl refuses an address without a scheme, so a local path gives "". The
// part is libcurl's allocation, hence curl_free, which accepts null.
std::string RemoteImageLoader::HostOf(const std::string& address) {
    std::string host;
    CURLU* url = curl_url();
    char* part = nullptr;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK &&
        curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
        host = Lower(part);
    }
    curl_free(part);
    curl_url_cleanup(url);
    return host;
}

RoutineHandle RemoteImageLoader::Start(Image& image, std::string address, Events events) {
    return image.StartRoutine(Load(image, std::move(address), std::move(events)));
}

// The address and events are taken by value so that they live in the coroutine's frame across the
// waits; the image is only a reference.
TimedRoutine RemoteImageLoader::Load(Image& image, std::string address, Events events) {
    std::string error;
    std::unique_ptr<PendingPicture> pending;
    if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
        auto request = WebRequest::Get(address);
        const HostHeaders& hh = TheHostHeaders();
        // HostOf gives "" when it finds no host, which would equal an unset host without the first
        // test.
        if (!hh.host.empty() && HostOf(address) == hh.host)
            for (const auto& [name, value] : hh.headers) request->SetRequestHeader(name, value);
        request->Send();
        co_await *request;
        if (!request->Succeeded()) {
            error = request->Error();
        } else if (request->Text().size() > Settings().maxInputBytes) {
            error = "the picture is larger than " + std::to_string(Settings().maxInputBytes) + " bytes";
        } else {
            // The queue gets its own copy of the body, since the request is destroyed at the end
            // of this block, before the decode is awaited.
            pending = PictureDecodeQueue::Decode(request->Text(), Settings());
        }
    } else {
        pending = PictureDecodeQueue::DecodeFile(FilePathOf(address), Settings());
    }

    SDL_Surface* surface = nullptr;
    if (pending) {
        // Read and decoded on the picture thread; this routine (and the image) may be gone before it is done.
        co_await *pending;
        surface = pending->TakeSurface();
        if (!surface) error = pending->Error();
    }
    if (surface) {
        image.sprite = std::make_shared<Sprite>(surface, "");
        // Each event may be left unset, and calling an empty std::function throws.
        if (events.loaded) events.loaded();
    } else {
        Log::Warning("picture '%s' not loaded: %s", address.c_str(), error.c_str());
        if (events.error) events.error(error);
    }
    if (events.end) events.end();
}

}  // namespace ht
