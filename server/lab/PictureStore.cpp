#include "PictureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/picture/PictureDecoder.h"

namespace ht::lab {

namespace {

uint32_t BigEndian32(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t BigEndian16(std::string_view bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 8 | b(1);
}

std::optional<PictureHeader> ReadPngHeader(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return PictureHeader{PictureKind::Png, BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
}

// Walks the JPEG segments up to the first start-of-frame, which carries the size.
std::optional<PictureHeader> ReadJpegHeader(std::string_view bytes) {
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xD8) {
        return std::nullopt;
    }
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        uint32_t length = BigEndian16(bytes, at + 2);
        if (length < 2) return std::nullopt;
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return PictureHeader{PictureKind::Jpeg, BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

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
    return decoder;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    if (auto png = ReadPngHeader(bytes)) return png;
    return ReadJpegHeader(bytes);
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
