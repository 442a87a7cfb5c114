// The picture of a new animatronic: from a web address (scaled to the lab's card size), from the phone's gallery
// through our picker plugin, or on a desktop from a file dropped on the window or chosen in the desktop's own
// file dialog. Pictures are decoded on the picture thread; a failure shows in the error panel.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/TimedRoutine.h"

namespace ht {
class FileDialog;
class Image;
class InputField;
}  // namespace ht

namespace hollowtide {

class ImagePicker : public ht::Component {
public:
    ImagePicker();
    ~ImagePicker() override;
    static inline const std::string PickerClass = "com.vormel.android_image_handler.AndroidImagePicker";
    static inline const std::string ReadStoragePermission = "android.permission.READ_EXTERNAL_STORAGE";
    /// What a picture from a web address is scaled to fit.
    static constexpr int kMaxWidth = 360, kMaxHeight = 480;

    ht::Image* DisplayImage = nullptr;
    ht::InputField* ImageUrlField = nullptr;
    /// The picker plugin's class, once a gallery pick has started.
    std::string androidImagePicker;

    /// The picture shown, which is what gets uploaded.
    ht::SpritePtr Texture() const;
    bool IsSelected() const { return _imageIsSelected; }

    /// Bound to the pick button. On a phone: asks for the storage permission, and once it is granted opens the
    /// gallery picker. On a desktop: the desktop's file dialog, or where there is none the address field's text
    /// read as a local file.
    void PickImage();
    /// Bound to the load button: the picture at the address in the field, scaled with ResizeTexture.
    void LoadImageByUrl();

    /// A new picture of `source` scaled to fit maxWidth x maxHeight as the lab's cards show it: a landscape
    /// picture `maxWidth` wide, a portrait or square one `maxHeight` high (halves round to even), sampled
    /// bilinearly. Null, with `error`, when the source has no pixels.
    static ht::SpritePtr ResizeTexture(const ht::Sprite& sourceTexture, int maxWidth, int maxHeight,
                                       std::string& error);

    /// Takes a file dropped on the window.
    void Update() override;

private:
    void SelectImage();
    ht::TimedRoutine GalleryRoutine();
    ht::TimedRoutine DesktopDialogRoutine();
    /// A picture from the gallery or a file, used as it loads.
    ht::TimedRoutine LoadAsItIs(std::string path);
    void ScaleShownPicture();
    void Failed(const std::string& text);

    bool _imageIsSelected = false;
    std::unique_ptr<ht::FileDialog> dialog_;  // the desktop's dialog while it is open; it closes with the screen
};

}  // namespace hollowtide
