#include "PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/assets/PictureHeader.h"
#include "platform/picture/PictureDecoder.h"

namespace ht::lab {

namespace {

std::string RandomHex(size_t bytes) {
    static thread_local std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes; ++i) {
        auto value = static_cast<unsigned>(device()) & 0xFF;
        text += kDigits[value >> 4];
        text += kDigits[value & 0xF];
    }
    return text;
}

// SDL keeps its error text in thread-local storage that it frees only for threads it made itself; the
// server's worker threads are not, so each decode lets go of it when done.
struct SdlThreadCleanup {
    ~SdlThreadCleanup() { SDL_TLSCleanup(); }
};

ht::PictureLimits DecoderLimits(const PictureLimits& limits) {
    ht::PictureLimits decoder;
    decoder.maxInputBytes = limits.maxBytes;
    decoder.maxPixels = limits.maxPixels;
    decoder.maxDecodedBytes = uint64_t{limits.maxPixels} * 4;
    decoder.maxWidth = decoder.maxHeight = 16384;  // the pixel count is the real limit
    decoder.maxDecodeTime = limits.maxDecodeTime;
    return decoder;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    if (!size || (size->format != PictureFormat::Png && size->format != PictureFormat::Jpeg)) return std::nullopt;
    // PNG and JPEG sizes fit in 32 bits (four and two bytes in the header).
    return PictureHeader{size->format == PictureFormat::Png ? PictureKind::Png : PictureKind::Jpeg,
                         static_cast<uint32_t>(size->width), static_cast<uint32_t>(size->height)};
}

PictureStore::PictureStore(std::filesystem::path folder, PictureLimits limits)
    : folder_(std::move(folder)), limits_(limits) {
    std::filesystem::create_directories(folder_);
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);  // load the encoders once, before worker threads store pictures
}

std::variant<std::string, PictureError> PictureStore::Save(std::string_view bytes) {
    if (bytes.empty()) return PictureError{"Select an image"};
    if (bytes.size() > limits_.maxBytes) return PictureError{"Image is too large"};
    std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) return PictureError{"Image must be a JPEG or PNG picture"};
    uint64_t pixels = uint64_t{header->width} * header->height;
    if (header->width == 0 || header->height == 0) return PictureError{"Image could not be read"};
    if (pixels > limits_.maxPixels) return PictureError{"Image has too many pixels"};

    bool png = header->kind == PictureKind::Png;
    SdlThreadCleanup cleanup;
    // The game's own decoder: the bytes' format only, every size and the time checked as it goes.
    ht::PictureDecodeResult decoded = ht::PictureDecoder::Decode(bytes, DecoderLimits(limits_));
    if (!decoded.ok()) {
        switch (decoded.problem) {
            case ht::PictureProblem::NotAPicture:
            case ht::PictureProblem::FormatRefused: return PictureError{"Image must be a JPEG or PNG picture"};
            case ht::PictureProblem::TooLarge: return PictureError{"Image has too many pixels"};
            default: return PictureError{"Image could not be read"};
        }
    }
    ht::DecodedPicture& picture = decoded.picture;
    if (picture.width != header->width || picture.height != header->height) return PictureError{"Image could not be read"};
    // The surface borrows the decoded pixels; they outlive it.
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.rgba.data(), int(picture.width), int(picture.height), 32, int(picture.width) * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(std::string("cannot hold picture: ") + SDL_GetError());

    std::string name = RandomHex(16) + (png ? ".png" : ".jpg");
    std::filesystem::path temporary = folder_ / ("." + name + ".part");
    int written = png ? IMG_SavePNG(surface.get(), temporary.c_str())
                      : IMG_SaveJPG(surface.get(), temporary.c_str(), limits_.jpegQuality);
    std::error_code error;
    if (written != 0) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(std::string("cannot write picture: ") + SDL_GetError());
    }
    std::filesystem::rename(temporary, folder_ / name, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot store picture: " + error.message());
    }
    return name;
}

void PictureStore::Remove(std::string_view fileName) {
    if (!IsStoredName(fileName)) return;
    std::error_code error;
    std::filesystem::remove(folder_ / std::string(fileName), error);
}

std::optional<std::string> PictureStore::Read(std::string_view fileName) const {
    if (!IsStoredName(fileName)) return std::nullopt;
    std::ifstream file(folder_ / std::string(fileName), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

std::optional<std::filesystem::path> PictureStore::PathOf(std::string_view fileName) const {
    if (!IsStoredName(fileName)) return std::nullopt;
    return folder_ / std::string(fileName);
}

bool PictureStore::IsStoredName(std::string_view fileName) {
    if (fileName.size() != 36) return false;
    for (char c : fileName.substr(0, 32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    std::string_view extension = fileName.substr(32);
    return extension == ".jpg" || extension == ".png";
}

std::string_view PictureStore::ContentType(std::string_view fileName) {
    return fileName.ends_with(".png") ? "image/png" : "image/jpeg";
}

}  // namespace ht::lab
