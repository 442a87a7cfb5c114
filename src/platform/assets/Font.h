// A TrueType font at one point size (SDL2_ttf), shared process-wide by file and size: measures and renders UTF-8
// text, Latin and Cyrillic alike, as white glyphs that a drawing colour then tints.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace ht {

class Font {
public:
    /// The font in `file` at `pointSize`, opened once and then cached; null (and one warning for that file) when the
    /// file is missing or is no font.
    static std::shared_ptr<Font> FromFile(const std::string& file, int pointSize);
    /// The font the game ships (DejaVu Sans) at that size: the content folder's copy, else the system's.
    static std::shared_ptr<Font> Default(int pointSize);
    /// The file Default opens ("" when neither copy exists).
    static std::string DefaultFile();
    /// Closes every cached font and forgets the warnings (tests).
    static void ClearCache();

    Font(TTF_Font* handle, std::string file, int pointSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& file() const { return file_; }
    int pointSize() const { return pointSize_; }
    TTF_Font* handle() const { return handle_; }

    /// Pixels from one baseline to the next.
    int lineSkip() const;
    /// Pixels from the top of the tallest glyph to the bottom of the lowest.
    int height() const;
    /// Width and height of one line of text, in pixels (0 wide for "").
    Vec2 Measure(const std::string& utf8) const;
    /// One line in white with smooth edges, as a new RGBA surface the caller frees; null for "" or on failure.
    SDL_Surface* RenderLine(const std::string& utf8) const;
    /// The text in `color`, broken at line feeds and, when `wrapWidth` > 0, between words to fit that many pixels.
    SDL_Surface* RenderWrapped(const std::string& utf8, Color color, int wrapWidth) const;

private:
    TTF_Font* handle_ = nullptr;
    std::string file_;
    int pointSize_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace ht
