// Loads a picture from a web address or a local file into a UI image. Pictures on the lab server's host go out
// with that host's request headers; others without. Only PNG and JPEG are shown, decoded within the limits on
// the picture thread, never in a frame. A picture that fails leaves the image as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/TimedRoutine.h"
#include "platform/picture/PictureDecoder.h"

namespace ht {

class Image;

class RemoteImageLoader {
public:
    struct Events {
        std::function<void()> loaded;                    // the picture is in the image
        std::function<void(const std::string&)> error;   // why it is not
        std::function<void()> end;                       // after either
    };
    /// The limits of every picture loaded from now on.
    static PictureLimits& Settings();

    /// Requests for addresses on `host` (compared exactly, without case) carry these headers, in this order.
    static void SetHostHeaders(std::string host, std::vector<std::pair<std::string, std::string>> headers);

    /// Starts loading on the image's own object, so that the load ends, silently, with the image.
    static RoutineHandle Start(Image& image, std::string address, Events events = {});
    /// The load itself: an "http://" or "https://" address, a "file://" address or a local path. The image must
    /// outlive the routine: start it on the image's object or one of its ancestors (Start does).
    static TimedRoutine Load(Image& image, std::string address, Events events);

    /// The host name of an absolute address, lower case; "" when it has none.
    static std::string HostOf(const std::string& address);
};

}  // namespace ht
