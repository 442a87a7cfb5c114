/*
 * Turns uploaded bytes into freshly encoded PNG or JPEG files in one folder, and reads, finds and
 * deletes them by name. An upload is checked from its header, decoded under limits, encoded again
 * and given a random name; only then is it written, so the sender's own bytes are not what gets
 * stored. Functions that take a file name first test it against one fixed pattern, except the
 * content type lookup. Servers sharing the folder coordinate through a file lock held from
 * construction to destruction, which keeps the start-up clean-up from deleting another server's
 * unfinished work.
 */
#include "PictureStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "platform/assets/PictureHeader.h"
#include "platform/picture/PictureDecoder.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/services/DurableFile.h"

namespace ht::lab {

namespace {

// Gives two digits per byte, so 16 bytes make the 32 digits that IsStoredName expects. The device
// is per thread because the standard does not promise that one can be shared between threads.
std::string RandomHex(size_t bytes) {
    static thread_local std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < bytes; ++i) {
        // Only the low eight bits are kept: 0xA7 becomes "a" from the high half, then "7" from the
        // low.
        auto value = static_cast<unsigned>(device()) & 0xFF;
        text += kDigits[value >> 4];
        text += kDigits[value & 0xF];
    }
    return text;
}

ht::PictureLimits DecoderLimits(const PictureLimits& limits) {
    ht::PictureLimits decoder;
    decoder.maxInputBytes = limits.maxBytes;
    decoder.maxPixels = limits.maxPixels;
    // Four bytes per decoded pixel (RGBA), multiplied in 64 bits.
    decoder.maxDecodedBytes = uint64_t{limits.maxPixels} * 4;
    decoder.maxWidth = decoder.maxHeight = 16384;  // the pixel count is the real limit
    decoder.maxDecodeTime = limits.maxDecodeTime;
    return decoder;
}

// What DurableFile::Replace writes before it renames: the stored name and ".tmp" (perhaps with a suffix).
bool IsTemporaryName(const std::string& fileName) {
    // The size test comes first, so there is something after the 36 characters to compare. Only
    // the start of the rest is matched: ".tmp" and ".tmp1" both count.
    return fileName.size() > 36 && PictureStore::IsStoredName(std::string_view(fileName).substr(0, 36)) &&
           fileName.compare(36, 4, ".tmp") == 0;
}

}  // namespace

// Empty both when no size can be read and when the format is neither PNG nor JPEG, so the caller
// has one refusal for both.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
    const std::optional<PictureSize> size = ReadPictureSize(bytes);
    if (!size || (size->format != PictureFormat::Png && size->format != PictureFormat::Jpeg)) return std::nullopt;
    // PNG and JPEG sizes fit in 32 bits (four and two bytes in the header).
    return PictureHeader{size->format == PictureFormat::Png ? PictureKind::Png : PictureKind::Jpeg,
                         static_cast<uint32_t>(size->width), static_cast<uint32_t>(size->height)};
}

// Taking the shared lock waits while another server holds it alone for a clean-up. The lock lasts
// as long as the descriptor stays open.
PictureStore::PictureStore(std::filesystem::path folder, PictureLimits limits)
    : folder_(std::move(folder)), limits_(limits) {
    std::filesystem::create_directories(folder_);
    // Every server using the folder holds this lock shared; the start-up clean-up needs it alone.
    lockFd_ = ::open((folder_ / ".server-lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) throw std::runtime_error("cannot open " + (folder_ / ".server-lock").string());
    ::flock(lockFd_, LOCK_SH);
}

PictureStore::~PictureStore() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

// Cheap tests run before the costly decoding. A PictureError carries the message for a picture
// that is refused; a failure to encode throws instead.
std::variant<PreparedPicture, PictureError> PictureStore::Prepare(std::string_view bytes) const {
    if (bytes.empty()) return PictureError{"Select an image"};
    if (bytes.size() > limits_.maxBytes) return PictureError{"Image is too large"};
    std::optional<PictureHeader> header = ReadPictureHeader(bytes);
    if (!header) return PictureError{"Image must be a JPEG or PNG picture"};
    // Widened before multiplying: 65536 × 65536 would wrap to 0 in 32 bits and pass the limit
    // below.
    uint64_t pixels = uint64_t{header->width} * header->height;
    if (header->width == 0 || header->height == 0) return PictureError{"Image could not be read"};
    if (pixels > limits_.maxPixels) return PictureError{"Image has too many pixels"};

    bool png = header->kind == PictureKind::Png;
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
    // The limits above were tested on the header's size, so a decoder that arrives at another size
    // means the two readings disagree, and the picture is refused.
    if (picture.width != header->width || picture.height != header->height) return PictureError{"Image could not be read"};

    // The extension follows the format found in the bytes, and ContentType later relies on it.
    PreparedPicture prepared{RandomHex(16) + (png ? ".png" : ".jpg"), {}};
    if (png) {
        prepared.bytes = ht::PictureEncoder::Png(picture.rgba.data(), picture.width, picture.height);
    } else {
        // JPEG has no alpha channel, so every fourth byte is dropped: pixel 2 is read from bytes 8
        // to 10 and written to bytes 6 to 8.
        std::string rgb(size_t{picture.width} * picture.height * 3, '\0');
        for (size_t i = 0, pixelCount = size_t{picture.width} * picture.height; i < pixelCount; ++i) {
            rgb[3 * i] = static_cast<char>(picture.rgba[4 * i]);
            rgb[3 * i + 1] = static_cast<char>(picture.rgba[4 * i + 1]);
            rgb[3 * i + 2] = static_cast<char>(picture.rgba[4 * i + 2]);
        }
        prepared.bytes = ht::PictureEncoder::Jpeg(reinterpret_cast<const uint8_t*>(rgb.data()), picture.width,
                                                  picture.height, limits_.jpegQuality);
    }
    if (prepared.bytes.empty()) throw std::runtime_error("cannot encode picture");
    return prepared;
}

// Throws on a malformed name or a failed write, so a normal return means the picture is in place.
void PictureStore::Write(const PreparedPicture& picture) {
    if (!IsStoredName(picture.name)) throw std::invalid_argument("not a stored picture name");
    // A reader never sees a picture cut short: the name appears only once every byte is on the disk (a
    // temporary file written and flushed, renamed, the folder flushed), and a failed write leaves nothing.
    if (!DurableFile::Replace((folder_ / picture.name).string(), picture.bytes)) {
        throw std::runtime_error("cannot write picture " + picture.name);
    }
}

std::variant<std::string, PictureError> PictureStore::Save(std::string_view bytes) {
    auto prepared = Prepare(bytes);
    if (auto* error = std::get_if<PictureError>(&prepared)) return *error;
    PreparedPicture& picture = std::get<PreparedPicture>(prepared);
    Write(picture);
    return std::move(picture.name);
}

// Returns whether the clean-up could run; false means another holder of the lock was there and
// nothing was deleted. Temporary files go without asking `referenced`, stored names only when it
// answers false, and files with other names, the lock file among them, stay.
bool PictureStore::RemoveLeftovers(const std::function<bool(const std::string&)>& referenced, int* removed) {
    int count = 0;
    if (removed != nullptr) *removed = 0;
    // Alone only when no other server holds the folder; a failed conversion may drop the shared lock, so it
    // is taken again either way.
    bool alone = ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
    if (alone) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
            std::string name = entry.path().filename().string();
            if (IsTemporaryName(name) || (IsStoredName(name) && !referenced(name))) {
                std::error_code ignored;
                if (std::filesystem::remove(entry.path(), ignored)) ++count;
            }
        }
        if (count > 0) DurableFile::SyncFolderOf((folder_ / ".server-lock").string());
    }
    ::flock(lockFd_, LOCK_SH);
    if (removed != nullptr) *removed = count;
    return alone;
}

// A malformed name or a failed deletion is passed over silently, so removing a picture that is
// already gone does no harm.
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

// Checks only the form of the name; the file itself may not exist.
std::optional<std::filesystem::path> PictureStore::PathOf(std::string_view fileName) const {
    if (!IsStoredName(fileName)) return std::nullopt;
    return folder_ / std::string(fileName);
}

// Accepts 32 lowercase hex digits and a four-character extension, so a name with a slash or ".."
// can't lead out of the folder. Capital digits and ".jpeg" are refused. The length test must come
// first, as the later substr(32) throws on a shorter name.
bool PictureStore::IsStoredName(std::string_view fileName) {
    if (fileName.size() != 36) return false;
    for (char c : fileName.substr(0, 32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    std::string_view extension = fileName.substr(32);
    return extension == ".jpg" || extension == ".png";
}

// Anything not ending in ".png" is called JPEG, which holds for stored names because they have
// just two possible extensions.
std::string_view PictureStore::ContentType(std::string_view fileName) {
    return fileName.ends_with(".png") ? "image/png" : "image/jpeg";
}

}  // namespace ht::lab
