#include "lab/QornApi.h"

#include <memory>

#include "lab/ApiResponse.h"
#include "lab/AnimatronicList.h"
#include "lab/LikeCheckData.h"
#include "lab/ListReply.h"
#include "lab/UserCheckData.h"
#include "platform/core/Log.h"
#include "platform/net/JsonCodec.h"
#include "platform/net/PictureCodec.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/net/WebRequest.h"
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

std::string& StoredBaseUrl() {
    static std::string url = HT_LAB_URL;
    return url;
}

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
    return [callback, okText](const std::string& body) {
        std::optional<Reply> reply;
        std::string error;
        const auto result = JsonCodec::Read(body, reply, error);
        if (result == JsonCodec::ReadResult::Rejected) return callback(error, false);
        if (result == JsonCodec::ReadResult::Empty) return callback("Unknown error", false);
        if (reply->status == "ok") return callback(okText(*reply), true);
        callback(reply->message ? reply->message : QornApi::Text("Unknown error"), false);
    };
}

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
        if (reply->status == "error") return callback(reply->message, false, 0);
        callback(std::nullopt, reply->liked, reply->likes);
    };
}

std::function<void(std::string)> LikeError(QornApi::LikeCallback callback) {
    return [callback](const std::string& error) { callback("Error getting like: " + error, false, 0); };
}

HttpForm LikeForm(int animatronicId) {
    HttpForm form;
    form.AddField("deviceId", DeviceId());
    form.AddField("animatronicId", std::to_string(animatronicId));
    return form;
}

bool IsThisMachine(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "[::1]" || host == "::1";
}

void MaskValue(std::string& text, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        std::size_t i = at + quoted.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == ':' || text[i] == '\t')) ++i;
        if (i >= text.size() || text[i] != '"') continue;
        const std::size_t start = i + 1;
        std::size_t end = start;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        if (end > text.size()) end = text.size();
        const std::size_t keep = 4;
        if (end - start > keep) text.replace(start + keep, end - start - keep, "...");
    }
}

}  // namespace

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

bool QornApi::SetBaseUrl(const std::string& url, std::string& error) {
    const std::string host = ht::RemoteImageLoader::HostOf(url);
    const bool https = url.rfind("https://", 0) == 0;
    const bool http = url.rfind("http://", 0) == 0;
    if (url.empty() || url.back() != '/') {
        error = "the lab address '" + url + "' must end with \"/\"";
    } else if ((!https && !http) || host.empty()) {
        error = "the lab address '" + url + "' is not an absolute http(s) address";
    } else if (http && !IsThisMachine(host)) {
        error = "the lab address '" + url + "' must use https (plain http is only for this machine)";
    } else if (url.find_first_of("?#") != std::string::npos) {
        error = "the lab address '" + url + "' must not carry a query or a fragment";
    } else {
        StoredBaseUrl() = url;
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

TimedRoutine QornApi::MakeApiCall(std::string url, HttpForm form, std::function<void(std::string)> callback,
                                  std::function<void(std::string)> errorCallback) {
    auto request = ht::WebRequest::Post(std::move(url), std::move(form));
    for (const auto& [name, value] : RequestHeaders()) request->SetRequestHeader(name, value);
    request->Send();
    co_await *request;
    if (request->Succeeded()) {
        ht::Log::Info("Response received from server:");
        ht::Log::Info("%s", RedactForLog(request->Text()).c_str());
        callback(request->Text());
    } else {
        ht::Log::Error("Error: %s Response: %s", request->Error().c_str(), RedactForLog(request->Text()).c_str());
        errorCallback(request->Error());
    }
}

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
    std::string jpeg = texture ? ht::PictureCodec::EncodeJpeg(*texture, kJpegQuality, error) : std::string();
    if (jpeg.empty()) {
        // Nothing to upload: say so rather than send a form without its picture.
        const std::string why = texture ? error : "no picture to upload";
        ht::Log::Error("Error: %s", why.c_str());
        callback(why, false);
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
                case Kind::NotFound: return callback(std::nullopt, std::vector<AnimatronicCardInfo>());
                case Kind::Refused: return callback(reply.message, std::nullopt);
                case Kind::Silent: return;  // the waiting screen keeps its loading text
                case Kind::Unreadable:
                    return callback("Error handling animatronics list: " + reply.error, std::nullopt);
            }
        },
        [callback](const std::string& error) { callback("Error getting animatronics list: " + error, std::nullopt); });
    co_await call;
}

TimedRoutine QornApi::CheckLike(int animatronicId, LikeCallback callback) {
    ht::TimedRoutine call = MakeApiCall(Endpoint("api/checkLike.php"), LikeForm(animatronicId), LikeReply(callback),
                         LikeError(callback));
    co_await call;
}

TimedRoutine QornApi::Like(int animatronicId, LikeCallback callback) {
    ht::TimedRoutine call = MakeApiCall(Endpoint("api/like.php"), LikeForm(animatronicId), LikeReply(callback), LikeError(callback));
    co_await call;
}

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
            callback(reply->status != "error", reply->message);
        },
        [callback](const std::string& error) { callback(false, "Error getting like: " + error); });
    co_await call;
}

}  // namespace hollowtide
