#include "lab/ImagePicker.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lab/ErrorMessage.h"
#include "lab/LabStrings.h"
#include "lab/Toast.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/os/AndroidBridge.h"
#include "platform/os/FileDialog.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

namespace hollowtide {

namespace {

constexpr const char* kIntent = "android.content.Intent";

// Bilinear sampling at normalized (u, v), texel centres at half pixels, the edges clamped.
void SampleBilinear(const SDL_Surface& source, float u, float v, std::uint8_t* out) {
    const float sx = u * static_cast<float>(source.w) - 0.5f;
    const float sy = v * static_cast<float>(source.h) - 0.5f;
    const float fx0 = std::floor(sx), fy0 = std::floor(sy);
    const float fx = sx - fx0, fy = sy - fy0;
    const auto clampTo = [](float value, int size) { return std::clamp(static_cast<int>(value), 0, size - 1); };
    const int x0 = clampTo(fx0, source.w), x1 = clampTo(fx0 + 1, source.w);
    const int y0 = clampTo(fy0, source.h), y1 = clampTo(fy0 + 1, source.h);
    const auto* pixels = static_cast<const std::uint8_t*>(source.pixels);
    const std::uint8_t* row0 = pixels + static_cast<std::size_t>(y0) * static_cast<std::size_t>(source.pitch);
    const std::uint8_t* row1 = pixels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(source.pitch);
    for (int c = 0; c < 4; ++c) {
        const float top = row0[x0 * 4 + c] + (row0[x1 * 4 + c] - row0[x0 * 4 + c]) * fx;
        const float bottom = row1[x0 * 4 + c] + (row1[x1 * 4 + c] - row1[x0 * 4 + c]) * fx;
        out[c] = static_cast<std::uint8_t>(std::clamp(std::lround(top + (bottom - top) * fy), 0L, 255L));
    }
}

}  // namespace

ImagePicker::ImagePicker() = default;
ImagePicker::~ImagePicker() = default;  // FileDialog is complete here

ht::SpritePtr ImagePicker::Texture() const { return DisplayImage ? DisplayImage->sprite : nullptr; }

ht::SpritePtr ImagePicker::ResizeTexture(const ht::Sprite& sourceTexture, int maxWidth, int maxHeight,
                                         std::string& error) {
    SDL_Surface* source = sourceTexture.surface();
    if (!source || source->w <= 0 || source->h <= 0) {
        error = "the picture has no pixels to scale";
        return nullptr;
    }
    // Single precision, and the current rounding mode's halves to even, as the cards were laid out with.
    const float aspect = static_cast<float>(source->w) / static_cast<float>(source->h);
    int width = maxWidth, height = maxHeight;
    if (aspect > 1) height = static_cast<int>(std::nearbyint(static_cast<float>(maxWidth) / aspect));
    else width = static_cast<int>(std::nearbyint(aspect * static_cast<float>(maxHeight)));
    width = std::max(width, 1);
    height = std::max(height, 1);

    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!scaled) {
        error = std::string("the picture cannot be scaled: ") + SDL_GetError();
        return nullptr;
    }
    const bool locked = SDL_MUSTLOCK(source) && SDL_LockSurface(source) == 0;
    auto* out = static_cast<std::uint8_t*>(scaled->pixels);
    // Transparent black before the samples go in.
    std::memset(out, 0, static_cast<std::size_t>(scaled->pitch) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled->pitch);
        for (int x = 0; x < width; ++x)
            SampleBilinear(*source, static_cast<float>(x) / static_cast<float>(width),
                           static_cast<float>(y) / static_cast<float>(height),
                           row + static_cast<std::ptrdiff_t>(x) * 4);
    }
    if (locked) SDL_UnlockSurface(source);
    auto sprite = std::make_shared<ht::Sprite>(scaled, "");
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

void ImagePicker::PickImage() {
    ht::AndroidBridge& android = ht::AndroidBridge::Current();
    if (!android.HasAndroidActivities()) {
        // A desktop: its own file dialog where it has one, else the path typed in the address field.
        if (dialog_) return;  // one dialog at a time; the open one is in front
        std::string error;
        dialog_ = ht::FileDialog::OpenPicture(LabText("choose_picture_title"), error);
        if (dialog_) {
            StartRoutine(DesktopDialogRoutine());
        } else {
            ht::Log::Info("%s; the address field is read as a file", error.c_str());
            const std::string typed = ImageUrlField ? ImageUrlField->text() : std::string();
            if (typed.rfind("http://", 0) == 0 || typed.rfind("https://", 0) == 0) return LoadImageByUrl();
            StartRoutine(LoadAsItIs(typed));
        }
        return;
    }
    if (android.HasUserAuthorizedPermission(ReadStoragePermission)) {
        SelectImage();
    } else {
        // The player taps again once it is granted.
        android.RequestUserPermission(ReadStoragePermission);
    }
}

void ImagePicker::SelectImage() {
    ht::AndroidBridge& android = ht::AndroidBridge::Current();
    if (!android.HasAndroidActivities()) return;
    const ht::JavaObject activity = android.CurrentActivity();
    const ht::JavaObject intent = android.New(kIntent, {activity, PickerClass});
    android.Call(activity, "startActivity", {intent});
    StartRoutine(GalleryRoutine());
}

ht::TimedRoutine ImagePicker::GalleryRoutine() {
    androidImagePicker = PickerClass;
    std::string path;
    // A cancelled pick keeps this polling until the scene goes; the next pick starts a routine of its own.
    while (path.empty()) {
        const ht::JavaValue answer = ht::AndroidBridge::Current().CallStatic(androidImagePicker, "getImage");
        if (const auto* text = std::get_if<std::string>(&answer)) path = *text;
        co_await ht::NextFrame();
    }
    co_await ht::NextFrame();
    ht::TimedRoutine load = LoadAsItIs(path);
    co_await load;
}

ht::TimedRoutine ImagePicker::DesktopDialogRoutine() {
    // Only `this` in the condition: g++ 12 destroys a co_await's temporaries twice (CONTRIBUTING).
    co_await ht::WaitUntil([this] { return dialog_->Poll(); });
    const std::string chosen = dialog_->chosen();
    dialog_.reset();
    if (chosen.empty()) co_return;  // cancelled
    ht::TimedRoutine load = LoadAsItIs(chosen);
    co_await load;
}

ht::TimedRoutine ImagePicker::LoadAsItIs(std::string path) {
    if (!DisplayImage) co_return;
    if (path.empty()) {
        Toast::ShowToast(LabText("enter_picture_path"));
        co_return;
    }
    // Shown at the size it loads: the upload makes it fit what the server takes.
    ht::TimedRoutine load = ht::RemoteImageLoader::Load(
        *DisplayImage, std::move(path),
        {[this] { _imageIsSelected = true; }, [this](const std::string& error) { Failed(error); }, {}});
    co_await load;
}

void ImagePicker::LoadImageByUrl() {
    if (!DisplayImage || !ImageUrlField) return;
    // Only a picture this load delivered is scaled: after a failure the panel keeps the loader's own reason.
    auto delivered = std::make_shared<bool>(false);
    StartRoutine(ht::RemoteImageLoader::Load(*DisplayImage, ImageUrlField->text(),
                                             {[this, delivered] {
                                                  _imageIsSelected = true;
                                                  *delivered = true;
                                              },
                                              [this](const std::string& error) { Failed(error); },
                                              [this, delivered] {
                                                  if (*delivered) ScaleShownPicture();
                                              }}));
}

void ImagePicker::ScaleShownPicture() {
    std::string error;
    const ht::SpritePtr source = Texture();
    ht::SpritePtr scaled = source ? ResizeTexture(*source, kMaxWidth, kMaxHeight, error) : nullptr;
    if (!source) error = "there is no picture to scale";
    if (!scaled) return Failed(error);
    DisplayImage->sprite = std::move(scaled);
}

void ImagePicker::Update() {
    const auto& dropped = ht::Input::droppedFiles();
    // Several files dropped at once: the last one stays on screen, so only it is loaded.
    if (!dropped.empty()) StartRoutine(LoadAsItIs(dropped.back()));
}

void ImagePicker::Failed(const std::string& text) {
    ht::Log::Error("%s", text.c_str());
    ErrorMessage::ReportFailure(text);
}

}  // namespace hollowtide
