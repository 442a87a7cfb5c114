// The help panel of the creation screen about putting a picture on the web: a button opens an image-hosting site,
// another a video that shows how. Both addresses are build settings (src/menus/OutsideAddresses.cmake).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class Instruction : public ht::Component {
public:
    /// Bound to the panel's close button (and Escape): hides the panel.
    void Close();
    void OpenImageService();
    void OpenYoutubeVideo();

    static const std::string& ImageServiceAddress();
    static const std::string& VideoAddress();
};

}  // namespace hollowtide
