// A creation's picture into a lab image. Its address comes from the server, so only a web address is fetched:
// never a file of this machine, whatever a record says.
#pragma once

#include <optional>
#include <string>

namespace ht {
class Image;
}

namespace hollowtide {

/// Starts the download of `address` into `image` (on the image's object); false, logged, when it is not an
/// http or https address. An empty or absent address leaves the image as it is.
bool LoadLabPicture(ht::Image& image, const std::optional<std::string>& address);

}  // namespace hollowtide
