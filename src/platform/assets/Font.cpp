/*
 * Opens TrueType fonts through SDL2_ttf and turns UTF-8 text into pixel sizes and RGBA32 surfaces.
 * Default only picks a path and hands it to FromFile, which looks in one process-wide cache before
 * it opens anything. That cache has no lock, so calls that touch it must not overlap between
 * threads.
 */
#include "platform/assets/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"

namespace ht {

namespace {

constexpr const char* kShippedFont = "Fonts/DejaVuSans.ttf";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// SDL2_ttf's library and every open font. The library stays up until the process ends: a font still held by a
// label at exit must find it alive when it closes.
struct FontLibrary {
    bool ready = false;
    std::map<std::pair<std::string, int>, FontPtr> fonts;
    std::set<std::string> warned;

    FontLibrary() {
        // A library that other code has already started is used as it is, without a second
        // TTF_Init.
        ready = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!ready) Log::Error("Fonts cannot be used: %s", TTF_GetError());
    }
    // Keyed by file alone: a later failure of the same file stays silent even at another size or
    // for another reason.
    void WarnOnce(const std::string& file, const std::string& message) {
        if (warned.insert(file).second) Log::Warning("%s", message.c_str());
    }
    static FontLibrary& Get() {
        static FontLibrary library;
        return library;
    }
};

SDL_Color White() { return {255, 255, 255, 255}; }

// Consumes the surface it is given: the same one comes back, or it is freed and its converted copy
// returned. Null passes through, and a failed conversion also gives null.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

FontPtr Font::FromFile(const std::string& file, int pointSize) {
    FontLibrary& library = FontLibrary::Get();
    const auto key = std::make_pair(file, pointSize);
    if (auto it = library.fonts.find(key); it != library.fonts.end()) return it->second;
    FontPtr font;
    // With an error code, is_regular_file reports a failed check as false instead of throwing.
    std::error_code ec;
    if (!library.ready) {
        library.WarnOnce(file, "Font '" + file + "' not opened: no font library");
    } else if (pointSize <= 0) {
        library.WarnOnce(file, "Font '" + file + "' asked for at size " + std::to_string(pointSize));
    } else if (!std::filesystem::is_regular_file(file, ec)) {
        library.WarnOnce(file, "Font '" + file + "' not found");
    } else if (TTF_Font* handle = TTF_OpenFont(file.c_str(), pointSize)) {
        font = std::make_shared<Font>(handle, file, pointSize);
    } else {
        library.WarnOnce(file, "Font '" + file + "' cannot be opened: " + TTF_GetError());
    }
    // A failure is remembered too, so that a label asking every frame costs one look-up and one warning.
    library.fonts[key] = font;
    return font;
}

std::string Font::DefaultFile() {
    std::error_code ec;
    const std::string shipped = Assets::Root() + "/" + kShippedFont;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped;
    if (std::filesystem::is_regular_file(kSystemFont, ec)) return kSystemFont;
    return "";
}

FontPtr Font::Default(int pointSize) {
    const std::string file = DefaultFile();
    if (file.empty()) {
        FontLibrary::Get().WarnOnce(kShippedFont, std::string("The default font is missing: neither ") +
                                                      kShippedFont + " in the content folder nor " + kSystemFont);
        return nullptr;
    }
    return FromFile(file, pointSize);
}

// Drops only the cache's own references: a font that someone still holds stays open until its last
// FontPtr goes.
void Font::ClearCache() {
    FontLibrary& library = FontLibrary::Get();
    library.fonts.clear();
    library.warned.clear();
}

// Takes over the handle, which the destructor closes.
Font::Font(TTF_Font* handle, std::string file, int pointSize)
    : handle_(handle), file_(std::move(file)), pointSize_(pointSize) {}

Font::~Font() {
    if (handle_) TTF_CloseFont(handle_);
}

int Font::lineSkip() const { return TTF_FontLineSkip(handle_); }

int Font::height() const { return TTF_FontHeight(handle_); }

Vec2 Font::Measure(const std::string& utf8) const {
    if (utf8.empty()) return {0, static_cast<float>(height())};
    int w = 0, h = 0;
    // Text that cannot be measured counts as empty: no width, but the full line height.
    if (TTF_SizeUTF8(handle_, utf8.c_str(), &w, &h) != 0) return {0, static_cast<float>(height())};
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Surface* Font::RenderLine(const std::string& utf8) const {
    if (utf8.empty()) return nullptr;
    return ToRgba(TTF_RenderUTF8_Blended(handle_, utf8.c_str(), White()));
}

SDL_Surface* Font::RenderWrapped(const std::string& utf8, Color color, int wrapWidth) const {
    if (utf8.empty()) return nullptr;
    // Adding a half rounds to the nearest step: 0.5 becomes 128, while 1 gives 255.5 and is cut to
    // 255.
    auto c = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f); };
    const SDL_Color sdl{c(color.r), c(color.g), c(color.b), c(color.a)};
    // SDL_ttf takes an unsigned width, so a negative one would turn huge; 0 makes it break at line
    // feeds only.
    return ToRgba(TTF_RenderUTF8_Blended_Wrapped(handle_, utf8.c_str(), sdl, wrapWidth > 0 ? wrapWidth : 0));
}

}  // namespace ht
