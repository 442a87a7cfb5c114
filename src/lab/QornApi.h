// The client of the Creative Animatronics Lab's server: one operation per endpoint, each a routine that sends
// one POST form, reads the JSON reply and calls back once on the main thread. The player is known to the server
// by the device identifier alone. A routine whose host goes away first releases its request and calls nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lab/AnimatronicCardInfo.h"
#include "lab/AnimatronicInfoData.h"
#include "platform/assets/Sprite.h"
#include "platform/core/TimedRoutine.h"
#include "platform/net/HttpForm.h"

namespace hollowtide {

class QornApi {
public:
    using Text = std::optional<std::string>;
    using MessageCallback = std::function<void(Text message, bool success)>;
    using InfoCallback = std::function<void(AnimatronicInfoData info)>;
    using ListCallback = std::function<void(Text error, std::optional<std::vector<AnimatronicCardInfo>> list)>;
    using LikeCallback = std::function<void(Text error, bool liked, int likes)>;
    using ReportCallback = std::function<void(bool success, Text message)>;

    static ht::TimedRoutine CreateUser(std::string username, MessageCallback callback);
    static ht::TimedRoutine CheckUser(MessageCallback callback);
    static ht::TimedRoutine GetUserInfo(std::string userId, MessageCallback callback);
    /// The texture goes up as a JPEG at quality 75.
    static ht::TimedRoutine CreateAnimatronic(std::string animatronicName, std::string animatronicDescription,
                                              std::string language, ht::SpritePtr texture, MessageCallback callback);
    static ht::TimedRoutine GetAnimatronicInfo(std::string animatronicId, InfoCallback callback);
    static ht::TimedRoutine GetAnimatronicsList(ListCallback callback);
    static ht::TimedRoutine CheckLike(int animatronicId, LikeCallback callback);
    static ht::TimedRoutine Like(int animatronicId, LikeCallback callback);
    static ht::TimedRoutine Report(int animatronicId, std::string reason, ReportCallback callback);

    /// Sends the form to `url` and waits for the reply: callback(body) for a status below 400, otherwise
    /// errorCallback(the client's error text).
    static ht::TimedRoutine MakeApiCall(std::string url, ht::HttpForm form, std::function<void(std::string)> callback,
                                        std::function<void(std::string)> errorCallback);
    /// The same, handing the callback the server's clock too (its reply's Date, seconds since 1970 UTC), so
    /// that times the server compares are the server's and not a device's that may run fast.
    using DatedReplyCallback = std::function<void(const std::string& body, std::optional<std::int64_t> serverDate)>;
    static ht::TimedRoutine MakeDatedApiCall(std::string url, ht::HttpForm form, DatedReplyCallback callback,
                                             std::function<void(std::string)> errorCallback);

    /// The API base address: the HT_LAB_URL build setting until changed.
    static const std::string& BaseUrl();
    /// Takes an absolute address ending with "/"; https, or http only for this machine (tests, a local server).
    /// False, with a message saying why, and nothing changed otherwise.
    static bool SetBaseUrl(const std::string& url, std::string& error);
    /// The four headers every lab request carries, in order.
    static const std::vector<std::pair<std::string, std::string>>& RequestHeaders();
    /// The body with the device identifiers it carries cut short, whole characters kept: JSON stays JSON.
    static std::string RedactForLog(const std::string& body);
    /// What the log shows of a reply: its first kilobyte at most, cut between characters, redacted, and with
    /// any bytes that are not UTF-8 shown as "?".
    static std::string LogExcerpt(const std::string& body);
};

}  // namespace hollowtide
