#include "lab/LabPicture.h"

#include "platform/core/Log.h"
#include "platform/net/RemoteImageLoader.h"

namespace hollowtide {

bool LoadLabPicture(ht::Image& image, const std::optional<std::string>& address) {
    if (!address || address->empty()) return false;
    if (!address->starts_with("https://") && !address->starts_with("http://")) {
        ht::Log::Warning("A lab picture's address is not a web address; not loaded: %s", address->c_str());
        return false;
    }
    ht::RemoteImageLoader::Start(image, *address);
    return true;
}

}  // namespace hollowtide
