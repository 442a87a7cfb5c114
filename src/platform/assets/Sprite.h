// A picture to draw: RGBA pixels on the CPU (the renderer keeps the texture), its size and where it came from.
// A sprite loaded from a file keeps only the file's name and size and decodes the file the first time its pixels
// are needed, so a scene full of pictures builds quickly and a picture never drawn takes no memory. Once a
// window's renderer has its texture, it lets go of the pixels (ReleasePixels): they are decoded again from the
// file if the texture is ever made anew.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Surface;

namespace ht {

class Sprite {
public:
    /// Takes ownership of the surface (converted to RGBA32). `path` is the asset path ("" when made at run time).
    Sprite(SDL_Surface* surface, std::string path, float pixelsPerUnit = 100);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// A sprite of one colour, w x h pixels (placeholders, tests).
    static std::shared_ptr<Sprite> Solid(int w, int h, Color color, std::string path = "");
    /// A sprite of an encoded picture (PNG, JPEG, ...) whose header says it is w x h pixels, decoded on first use.
    static std::shared_ptr<Sprite> Encoded(std::string bytes, int w, int h, std::string path);
    /// The same, of a picture file read again each time it is decoded: the sprite holds nothing but its name
    /// until it is drawn. A file gone or unreadable by then makes a picture that cannot be decoded.
    static std::shared_ptr<Sprite> FromFile(std::string file, int w, int h, std::string path);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// Size in world units (pixels / pixelsPerUnit).
    Vec2 worldSize() const { return {width_ / pixelsPerUnit_, height_ / pixelsPerUnit_}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Pivot as a fraction of the size from the lower-left corner; the centre by default.
    Vec2 pivot{0.5f, 0.5f};

    /// The pixels, decoded now if they have not been; null when there are none (a picture that cannot be
    /// decoded, with one warning).
    SDL_Surface* surface() const;
    /// Frees the decoded pixels of a picture that can decode them again (loaded from a file, its pixels never
    /// changed); others keep theirs. The next surface() decodes anew.
    void ReleasePixels() const;
    /// Starts decoding the pixels on a thread of their own (for an opaque picture of even sides, as DecodePlanar
    /// does), so that the frame that first draws it only uploads it. Only while something draws pictures
    /// (EnableDecodeAhead); does nothing when the pixels are decoded or decoding, or for a picture not from a file.
    void DecodeAhead() const;
    /// False while a decode started by DecodeAhead is still running: a renderer leaves the picture out of this
    /// frame rather than wait for it. Once it is done, its result is put in place.
    bool Ready() const;
    /// The picture as planar YUV (IYUV: the Y plane, then U and V at half size) when a decode made it; null
    /// otherwise. Freed with the pixels.
    const std::vector<uint8_t>* planarPixels() const { return planar_.empty() ? nullptr : &planar_; }
    /// The same, decoded now if nothing has been, for a renderer that draws such textures: a JPEG of even sides is
    /// decoded straight to it and makes no RGBA pixels (surface() decodes those should anyone need them); another
    /// picture is decoded to its pixels, and an opaque one of even sides converted. Null when there is no such form.
    const std::vector<uint8_t>* DecodePlanar() const;
    /// Called by a renderer when it starts: from then on DecodeAhead decodes.
    static void EnableDecodeAhead();
    /// Whether the picture has no transparency at all (known once its pixels have been decoded).
    bool opaque() const { return opaque_; }
    /// Whether its pixels (or their planar form) are decoded now.
    bool HasPixels() const { return surface_ != nullptr || !planar_.empty(); }
    /// Bumped whenever the pixels change, so that renderers upload them again.
    uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }
    /// Unique for the life of the process: renderers key their texture cache on it.
    uint64_t id() const { return id_; }

private:
    Sprite(std::string encoded, int w, int h, std::string path);

    mutable bool opaque_ = false;
    mutable SDL_Surface* surface_ = nullptr;
    std::string encoded_;               // the picture's bytes, for as long as the sprite lives
    std::string file_;                  // or the file they are read from when decoded
    mutable bool undecodable_ = false;  // decoding failed once: it is not tried again every frame
    mutable std::vector<uint8_t> planar_;
    struct Decoded {
        SDL_Surface* surface = nullptr;  // RGBA; none for a JPEG decoded straight to planes
        int width = 0, height = 0;
        bool opaque = false;
        std::vector<uint8_t> planar;
        std::string error;
    };
    mutable std::future<Decoded> decoding_;
    static Decoded DecodeBytes(const std::string& bytes, bool planar);
    bool Decodable() const { return !encoded_.empty() || !file_.empty(); }
    Decoded DecodeSource(bool planar) const;  // the bytes held, or the file's read now
    void Take(Decoded decoded) const;
    std::string path_;
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 100;
    uint64_t version_ = 1;
    uint64_t id_ = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

/// An opaque picture's pixels as planar YUV (IYUV) in SDL's conversion mode (a texture cache that draws YUV sets
/// the full range of a JPEG); empty when its sides are not even or it cannot be converted.
std::vector<uint8_t> PlanarYuv(SDL_Surface* pixels);

}  // namespace ht
