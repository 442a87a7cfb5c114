// The animatronics' pictures: an upload is accepted only when its bytes are a JPEG or PNG whose size and
// pixel count (read from the header, before decoding) are within the limits; it is then decoded and stored
// re-encoded under a random name of ours. Stored names are the only file names that ever reach the disk. A
// picture is stored whole or not at all: written to a temporary file, flushed to the disk, renamed, and the
// folder flushed; what a killed process leaves behind is removed at the next start.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ht::lab {

enum class PictureKind { Jpeg, Png };

struct PictureHeader {
    PictureKind kind = PictureKind::Jpeg;
    uint32_t width = 0;
    uint32_t height = 0;
};

// The format and size that the bytes announce (the game's header reader), or nothing when they are neither
// JPEG nor PNG.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

struct PictureLimits {
    std::size_t maxBytes = 8 * 1024 * 1024;
    std::size_t maxPixels = 4096 * 4096;
    int jpegQuality = 90;
    std::chrono::milliseconds maxDecodeTime{3000};
};

struct PictureError {
    std::string message;  // for the player
};

// An accepted picture, re-encoded and named, not yet stored anywhere.
struct PreparedPicture {
    std::string name;
    std::string bytes;
};

class PictureStore {
public:
    PictureStore(std::filesystem::path folder, PictureLimits limits);  // creates the folder
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // The checked, decoded and re-encoded picture, or why it was refused. Writes nothing.
    std::variant<PreparedPicture, PictureError> Prepare(std::string_view bytes) const;
    // Stores it durably; throws when any step fails, and then leaves no file.
    void Write(const PreparedPicture& picture);
    // Prepare() and Write(): the stored file name, or why the picture was refused.
    std::variant<std::string, PictureError> Save(std::string_view bytes);
    void Remove(std::string_view fileName);
    // Removes what a killed process left: temporary files, and stored pictures that `referenced` does not
    // know (their creation never committed). Only while no other server uses the folder: it is skipped (and
    // false returned) when one holds it. The number removed goes to `removed`.
    bool RemoveLeftovers(const std::function<bool(const std::string&)>& referenced, int* removed = nullptr);
    // The stored bytes; nothing for a name that is not one of ours or does not exist.
    std::optional<std::string> Read(std::string_view fileName) const;
    // Where a stored picture's file is; nothing for a name that is not one of ours.
    std::optional<std::filesystem::path> PathOf(std::string_view fileName) const;

    // 32 lowercase hex digits and ".jpg" or ".png": the shape of every name Save() makes.
    static bool IsStoredName(std::string_view fileName);
    static std::string_view ContentType(std::string_view fileName);

private:
    std::filesystem::path folder_;
    PictureLimits limits_;
    int lockFd_ = -1;  // held shared while this server uses the folder, exclusive while it cleans it
};

}  // namespace ht::lab
