/*
 * Talks to the lab server: an operation fills a form, posts it to an endpoint under the shared
 * base address and turns the outcome into a callback. Operations await MakeApiCall, which drops
 * the reply's date and awaits MakeDatedApiCall, where the request is sent and its result logged.
 * Reply handlers, built by StatusReply and LikeReply or written in place, read the JSON and decide
 * between success and failure. The address is read when an operation builds its request, so
 * SetBaseUrl has to run before the calls it is meant for. Reply bodies reach the log through
 * LogExcerpt, which shortens and masks them.
 */
#include "lab/QornApi.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "lab/ApiResponse.h"
#include "lab/AnimatronicList.h"
#include "lab/LikeCheckData.h"
#include "lab/ListReply.h"
#include "lab/UserCheckData.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/net/JsonCodec.h"
#include "platform/net/PictureCodec.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/net/WebRequest.h"
#include "platform/picture/LabPictureLimits.h"
#include "platform/services/DeviceInfo.h"

#ifndef HT_LAB_URL
#define HT_LAB_URL "https://lab.hollowtide.example/"
#endif

namespace hollowtide {

using ht::HttpForm;
using ht::JsonCodec;
using ht::TimedRoutine;

// Each operation makes its MakeApiCall routine a named local before awaiting it: GCC 12 destroys temporaries
// with destructors (the callbacks) twice when they sit inside a co_await expression.

namespace {

constexpr int kJpegQuality = 75;

// The one copy of the address, shared by all operations. As a function-local static it is built on
// first use, so code that runs during static initialization can already ask for it.
std::string& StoredBaseUrl() {
    static std::string url = HT_LAB_URL;
    return url;
}

// Joins the two without a separator: SetBaseUrl insists on a closing "/", and the paths are given
// without a leading one.
std::string Endpoint(const char* path) { return QornApi::BaseUrl() + path; }

std::string DeviceId() { return ht::DeviceInfo::DeviceUniqueIdentifier(); }

// What a reply handler makes of a body that did not come out as a record.
std::string ReadFailure(JsonCodec::ReadResult result, const std::string& error) {
    return result == JsonCodec::ReadResult::Empty ? "JSON reader: the reply holds no record" : error;
}

// Replies read by status: on "ok", success with the text `okText` picks from the record; on anything else the
// message (or "Unknown error").
template <typename Reply, typename OkText>
std::function<void(std::string)> StatusReply(QornApi::MessageCallback callback, OkText okText) {
    // The handler runs after the operation has set up its call, so it holds its own copies of the
    // callback and the picker.
    return [callback, okText](const std::string& body) {
        std::optional<Reply> reply;
        std::string error;
        const auto result = JsonCodec::Read(body, reply, error);
        // A rejected body passes on the reader's description, whereas an empty one has no record
        // to describe and gets a fixed text. Past these two checks `reply` holds a value and may
        // be dereferenced.
        if (result == JsonCodec::ReadResult::Rejected) return callback(error, false);
        if (result == JsonCodec::ReadResult::Empty) return callback("Unknown error", false);
        if (reply->status == "ok") return callback(okText(*reply), true);
        callback(reply->message ? reply->message : QornApi::Text("Unknown error"), false);
    };
}

// For operations whose success carries no text; the caller gets an absent text and true.
QornApi::Text NoText(const ApiResponse&) { return std::nullopt; }

std::function<void(std::string)> MessageOnError(QornApi::MessageCallback callback) {
    return [callback](const std::string& error) { callback(error, false); };
}

std::function<void(std::string)> LikeReply(QornApi::LikeCallback callback) {
    return [callback](const std::string& body) {
        std::optional<LikeCheckData> reply;
        std::string error;
        const auto result = JsonCodec::Read(body, reply, error);
        if (result != JsonCodec::ReadResult::Read)
            return callback("Error handling like: " + ReadFailure(result, error), false, 0);
        // Only the status "error" counts as a failure here, unlike StatusReply, which demands
        // "ok". A reply without a status is passed on with its liked flag and count, which are
        // false and 0 where the reply leaves them out.
        if (reply->status == "error") return callback(reply->message, false, 0);
        callback(std::nullopt, reply->liked, reply->likes);
    };
}

std::function<void(std::string)> LikeError(QornApi::LikeCallback callback) {
    return [callback](const std::string& error) { callback("Error getting like: " + error, false, 0); };
}

// A gallery photo goes up scaled to the lab's upload size (never larger than the server takes), smaller again
// in the rare case its JPEG is still over the server's byte limit.
std::string UploadJpeg(const ht::Sprite& texture, std::string& error) {
    SDL_Surface* pixels = texture.surface();
    if (!pixels) {
        error = "the picture has no pixels";
        return {};
    }
    int width = pixels->w, height = pixels->h;
    // The side is halved after each result that is too big, down to 64 at the least; below that
    // the picture is given up.
    for (uint32_t side = ht::LabPictureLimits::kUploadSide; side >= 64; side /= 2) {
        // Capping the scale at 1 means a small picture is never enlarged. With a side of 512, a
        // picture of 1024 by 2048 gets the scale 0.25 and becomes 256 by 512.
        const double scale = std::min(1.0, double(side) / std::max(width, height));
        // Very narrow pictures would round down to nothing: at a side of 512, 5000 by 2 gives a
        // height of 0.2, cut to 0 and raised to 1.
        const int w = std::max(1, int(width * scale)), h = std::max(1, int(height * scale));
        std::string jpeg;
        if (w == width && h == height) {
            jpeg = ht::PictureCodec::EncodeJpeg(texture, kJpegQuality, error);
        } else {
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            // Linear filtering, same format both sides (a sprite's pixels are RGBA32), no blending.
            if (!scaled || SDL_SoftStretchLinear(pixels, nullptr, scaled, nullptr) != 0) {
                // The SDL error text is copied before the surface is freed. No sprite holds the
                // surface at this point, so it has to be freed by hand.
                error = std::string("the picture cannot be scaled: ") + SDL_GetError();
                if (scaled) SDL_FreeSurface(scaled);
                return {};
            }
            jpeg = ht::PictureCodec::EncodeJpeg(ht::Sprite(scaled, ""), kJpegQuality, error);
        }
        // An empty result means the encoder failed, not that the picture was too big, so it is
        // returned at once with the encoder's error and no smaller size is tried.
        if (jpeg.empty() || jpeg.size() <= ht::LabPictureLimits::kMaxBytes) return jpeg;
    }
    error = "The picture is too large to upload.";
    return {};
}

// The fields that checking a like, liking and reporting have in common; Report adds its reason to
// them.
HttpForm LikeForm(int animatronicId) {
    HttpForm form;
    form.AddField("deviceId", DeviceId());
    form.AddField("animatronicId", std::to_string(animatronicId));
    return form;
}

// The length of the character at `at` inside a JSON string: an escape ("\\n", "\\u00e9", or a surrogate pair
// written as two escapes) or a UTF-8 sequence, so that a cut never splits one.
std::size_t CharacterAt(const std::string& text, std::size_t at) {
    // Where plain char is signed, bytes from 0x80 up would be negative and fail the comparisons
    // below, hence the cast.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::size_t length = 1;
    if (text[at] == '\\') {
        length = at + 1 < text.size() && text[at + 1] == 'u' ? 6 : 2;
        const bool highSurrogate = length == 6 && at + 2 < text.size() && (text[at + 2] == 'd' || text[at + 2] == 'D') &&
                                   at + 3 < text.size() && std::string("89abAB").find(text[at + 3]) != std::string::npos;
        if (highSurrogate && at + 7 < text.size() && text[at + 6] == '\\' && text[at + 7] == 'u') length = 12;
    } else if (byte(at) >= 0xF0) {
        length = 4;
    } else if (byte(at) >= 0xE0) {
        length = 3;
    } else if (byte(at) >= 0xC0) {
        length = 2;
    }
    // Text can end in the middle of an escape or a sequence; the limit keeps the caller's position
    // from passing the end.
    return std::min(length, text.size() - at);
}

// Keeps the first four characters of the key's text values; the rest becomes "...".
void MaskValue(std::string& text, const std::string& key) {
    // The quotes are part of the search, so a longer key that merely contains this one does not
    // match.
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        std::size_t i = at + quoted.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == ':' || text[i] == '\t')) ++i;
        // Values that are not text, such as null or a number, stay as they are, and the search
        // goes on behind this key.
        if (i >= text.size() || text[i] != '"') continue;
        std::size_t end = i + 1;
        std::size_t keepEnd = end;
        // Counts characters and not bytes. `end` runs on to the closing quote, or to the end of
        // the text if there is none, while `keepEnd` stops after the fourth character. An escaped
        // quote is skipped as one character, so it does not end the value early.
        for (int kept = 0; end < text.size() && text[end] != '"'; ++kept) {
            end += CharacterAt(text, end);
            if (kept < 4) keepEnd = end;
        }
        // A value of four characters or fewer has nothing left to replace and stays whole.
        if (end > keepEnd) text.replace(keepEnd, end - keepEnd, "...");
    }
}

// The start of a reply for the log: a bounded prefix cut between characters, masked, and printable whatever
// bytes the server sent.
constexpr std::size_t kLogExcerptBytes = 1024;

}  // namespace

// Sent with every API request, and also registered with the picture loader for the lab's host.
const std::vector<std::pair<std::string, std::string>>& QornApi::RequestHeaders() {
    static const std::vector<std::pair<std::string, std::string>> headers = {
        {"User-Agent", "Mozilla/5.0"},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Language", "en-US,en;q=0.5"},
        {"Connection", "keep-alive"},
    };
    return headers;
}

const std::string& QornApi::BaseUrl() { return StoredBaseUrl(); }

// Runs through the checks and stores the address only when all of them pass; on a refusal the
// earlier address stays in force and `error` gives the first rule broken. `url` may be the stored
// string itself, as when the built-in address is checked at startup.
bool QornApi::SetBaseUrl(const std::string& url, std::string& error) {
    const std::string host = ht::RemoteImageLoader::HostOf(url);
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (url.empty() || url.back() != '/') {
        error = "the lab address '" + url + "' must end with \"/\"";
    } else if ((!https && !http) || host.empty()) {
        error = "the lab address '" + url + "' is not an absolute http(s) address";
    } else if (http && !ht::WebRequest::IsLoopbackHost(host)) {
        error = "the lab address '" + url + "' must use https (plain http is only for this machine)";
    } else if (url.find_first_of("?#") != std::string::npos) {
        error = "the lab address '" + url + "' must not carry a query or a fragment";
    } else {
        StoredBaseUrl() = url;
        // The picture loader keeps headers by host, so a new address has to register its host as
        // well.
        ht::RemoteImageLoader::SetHostHeaders(host, RequestHeaders());
        return true;
    }
    return false;
}

std::string QornApi::RedactForLog(const std::string& body) {
    std::string text = body;
    MaskValue(text, "creatorDeviceId");
    MaskValue(text, "deviceId");
    return text;
}

std::string QornApi::LogExcerpt(const std::string& body) {
    // Back to the start of a UTF-8 character, and of an escape, so that the cut splits neither.
    std::size_t end = ht::Utf8CutPoint(body, kLogExcerptBytes);
    const std::size_t escape = body.rfind('\\', end);
    if (end < body.size() && escape != std::string::npos && end - escape < 12) end = escape;
    // Cutting comes first, so the masking handles a bounded text. An identifier that loses its
    // closing quote to the cut is still masked, because MaskValue then runs to the end.
    std::string text = RedactForLog(body.substr(0, end));
    // A single invalid sequence is enough to turn every non-ASCII byte into "?"; a valid text
    // keeps its characters.
    if (!ht::IsValidUtf8(text))
        for (char& c : text)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    // The size is that of the full body, so a reply of 5000 bytes ends with " ... (5000 bytes in
    // all)".
    if (end < body.size()) text += " ... (" + std::to_string(body.size()) + " bytes in all)";
    return text;
}

TimedRoutine QornApi::MakeApiCall(std::string url, HttpForm form, std::function<void(std::string)> callback,
                                  std::function<void(std::string)> errorCallback) {
    // Adapts a plain callback to the dated form by ignoring the date, so that sending, headers and
    // logging stay in one place.
    ht::TimedRoutine call = MakeDatedApiCall(
        std::move(url), std::move(form),
        [callback](const std::string& body, std::optional<std::int64_t>) { callback(body); },
        std::move(errorCallback));
    co_await call;
}

// Sends one POST and calls exactly one of the two callbacks when it finishes. The parameters are
// taken by value, because the routine outlives the caller's expressions while it waits.
TimedRoutine QornApi::MakeDatedApiCall(std::string url, HttpForm form, DatedReplyCallback callback,
                                       std::function<void(std::string)> errorCallback) {
    auto request = ht::WebRequest::Post(std::move(url), std::move(form));
    // The headers have to be set before Send, which starts the request with them.
    for (const auto& [name, value] : RequestHeaders()) request->SetRequestHeader(name, value);
    request->Send();
    co_await *request;
    if (request->Succeeded()) {
        ht::Log::Info("Response received from server:");
        ht::Log::Info("%s", LogExcerpt(request->Text()).c_str());
        callback(request->Text(), request->ServerDate());
    } else {
        // The body of a failed request goes to the log alone; the callback receives just the
        // request's error text.
        ht::Log::Error("Error: %s Response: %s", request->Error().c_str(), LogExcerpt(request->Text()).c_str());
        errorCallback(request->Error());
    }
}

// Success brings no text back, so a caller that wants to show the name must keep what it sent, as
// LoginController does.
TimedRoutine QornApi::CreateUser(std::string username, MessageCallback callback) {
    HttpForm form;
    form.AddField("username", username);
    form.AddField("deviceId", DeviceId());
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/createUser.php"), std::move(form),
        StatusReply<ApiResponse>(callback, NoText), MessageOnError(callback));
    co_await call;
}

TimedRoutine QornApi::CheckUser(MessageCallback callback) {
    HttpForm form;
    form.AddField("deviceId", DeviceId());
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/checkUser.php"), std::move(form),
        // No text with success: the device has no user yet.
        StatusReply<UserCheckData>(callback,
                                   [](const UserCheckData& user) { return user.is_exist ? user.username : Text(); }),
        MessageOnError(callback));
    co_await call;
}

// Unlike CheckUser this does not look at is_exist: any reply with the status "ok" succeeds with
// whatever username it carries, which may be absent.
TimedRoutine QornApi::GetUserInfo(std::string userId, MessageCallback callback) {
    HttpForm form;
    form.AddField("userId", userId);
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/userInfo.php"), std::move(form),
        StatusReply<UserCheckData>(callback, [](const UserCheckData& user) { return user.username; }),
        MessageOnError(callback));
    co_await call;
}

TimedRoutine QornApi::CreateAnimatronic(std::string animatronicName, std::string animatronicDescription,
                                        std::string language, ht::SpritePtr texture, MessageCallback callback) {
    const std::string deviceId = DeviceId();
    std::string error;
    // Scaling and encoding happen here, before the first wait, so a large picture takes its time
    // within one step of the routine.
    std::string jpeg = texture ? UploadJpeg(*texture, error) : std::string();
    if (jpeg.empty()) {
        // Nothing to upload: say so rather than send a form without its picture.
        const std::string why = texture ? error : "no picture to upload";
        ht::Log::Error("Error: %s", why.c_str());
        callback(why, false);
        // The callback has already been told; ending here keeps it from being called a second time
        // and sends no request.
        co_return;
    }
    HttpForm form;
    form.AddField("animatronicName", animatronicName);
    form.AddField("animatronicDescription", animatronicDescription);
    form.AddField("language", language);
    form.AddField("deviceId", deviceId);
    form.AddFile("file", "animatronicImage.jpg", "image/jpg", std::move(jpeg));
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/createAnimatronic.php"), std::move(form),
        StatusReply<ApiResponse>(callback, NoText), MessageOnError(callback));
    co_await call;
}

// The callback takes a single record, so failures travel inside one too: each is an
// AnimatronicInfoData built from a message that ends with the requested id.
TimedRoutine QornApi::GetAnimatronicInfo(std::string animatronicId, InfoCallback callback) {
    HttpForm form;
    form.AddField("animatronicId", animatronicId);
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/animatronicData.php"), std::move(form),
        [callback, animatronicId](const std::string& body) {
            std::optional<AnimatronicInfoData> info;
            std::string error;
            const auto result = JsonCodec::Read(body, info, error);
            if (result == JsonCodec::ReadResult::Read) return callback(std::move(*info));
            if (result == JsonCodec::ReadResult::Empty)
                return callback(AnimatronicInfoData("Failed to get animatronic info: Null response. animatronicId = " +
                                                    animatronicId));
            callback(AnimatronicInfoData("Error handling animatronic info: " + error +
                                         " animatronicId = " + animatronicId));
        },
        [callback, animatronicId](const std::string& error) {
            callback(AnimatronicInfoData("Error getting animatronic info: " + error +
                                         " animatronicId = " + animatronicId));
        });
    co_await call;
}

// Asks for the list with the filter, value and sort fields present but empty. A caller gets either
// a list without an error or an error without a list.
TimedRoutine QornApi::GetAnimatronicsList(ListCallback callback) {
    HttpForm form;
    form.AddField("filter", "");
    form.AddField("value", "");
    form.AddField("sort", "");
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/animatronicsList.php"), std::move(form),
        [callback](const std::string& body) {
            auto reply = ReadListReply<AnimatronicList>(body);
            using Kind = ListReply<AnimatronicList>::Kind;
            switch (reply.kind) {
                case Kind::Items: return callback(std::nullopt, std::move(reply.list.items));
                // An empty list, not an absent one: the request worked and there was nothing to
                // return.
                case Kind::NotFound: return callback(std::nullopt, std::vector<AnimatronicCardInfo>());
                case Kind::Refused: return callback(reply.message, std::nullopt);
                // The callback is not called in this case, though the routine still ends.
                case Kind::Silent: return;  // the waiting screen keeps its loading text
                case Kind::Unreadable:
                    return callback("Error handling animatronics list: " + reply.error, std::nullopt);
            }
        },
        [callback](const std::string& error) { callback("Error getting animatronics list: " + error, std::nullopt); });
    co_await call;
}

// Differs from Like in the endpoint alone; form, reply handling and error text are shared.
TimedRoutine QornApi::CheckLike(int animatronicId, LikeCallback callback) {
    ht::TimedRoutine call = MakeApiCall(Endpoint("api/checkLike.php"), LikeForm(animatronicId), LikeReply(callback),
                         LikeError(callback));
    co_await call;
}

TimedRoutine QornApi::Like(int animatronicId, LikeCallback callback) {
    ht::TimedRoutine call = MakeApiCall(Endpoint("api/like.php"), LikeForm(animatronicId), LikeReply(callback), LikeError(callback));
    co_await call;
}

// Its callback takes the success flag first and the text second, the other way round from
// MessageCallback.
TimedRoutine QornApi::Report(int animatronicId, std::string reason, ReportCallback callback) {
    HttpForm form = LikeForm(animatronicId);
    form.AddField("reason", reason);
    ht::TimedRoutine call = MakeApiCall(
        Endpoint("api/report.php"), std::move(form),
        [callback](const std::string& body) {
            std::optional<ApiResponse> reply;
            std::string error;
            const auto result = JsonCodec::Read(body, reply, error);
            if (result != JsonCodec::ReadResult::Read)
                return callback(false, "Error handling like: " + ReadFailure(result, error));
            // As with likes, any status but "error" is a success, and the server's message is
            // passed on either way.
            callback(reply->status != "error", reply->message);
        },
        [callback](const std::string& error) { callback(false, "Error getting like: " + error); });
    co_await call;
}

}  // namespace hollowtide
