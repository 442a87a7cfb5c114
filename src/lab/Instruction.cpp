/*
 * Hides the help panel and opens its two outside pages, whose addresses are fixed when the program
 * is built.
 */
#include "lab/Instruction.h"

#include "platform/core/GameObject.h"
#include "platform/services/DeviceInfo.h"

#ifndef HT_IMAGE_HOSTING_URL
// Used only when the build does not define the macro; a value from the build settings takes
// precedence.
#define HT_IMAGE_HOSTING_URL "https://images.hollowtide.example/"
#endif
#ifndef HT_UPLOAD_VIDEO_URL
#define HT_UPLOAD_VIDEO_URL "https://hollowtide.example/help/picture-upload"
#endif

namespace hollowtide {

const std::string& Instruction::ImageServiceAddress() {
    static const std::string address = HT_IMAGE_HOSTING_URL;
    return address;
}

const std::string& Instruction::VideoAddress() {
    static const std::string address = HT_UPLOAD_VIDEO_URL;
    return address;
}

// Only deactivates the object, so the panel can be shown again with SetActive(true).
void Instruction::Close() { gameObject().SetActive(false); }

void Instruction::OpenImageService() { ht::DeviceInfo::OpenURL(ImageServiceAddress()); }

void Instruction::OpenYoutubeVideo() { ht::DeviceInfo::OpenURL(VideoAddress()); }

}  // namespace hollowtide
