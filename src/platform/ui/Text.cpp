/*
 * Draws a label through a cached sprite. Draw calls Refresh, which compares a key of what shapes
 * the picture and, on a change, runs Layout (lines and sizes), then Render (the whole block on one
 * surface). Both work in the font's pixels; TextRect and CaretRect divide by scale_ to return to
 * layout pixels, so they need a Refresh first.
 */
#include "platform/ui/Text.h"

#include <SDL.h>

#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/ui/RenderContext.h"
#include "platform/ui/TextWrap.h"

namespace ht {

namespace {
// 0, 1, 2: left, centre, right (or upper, middle, lower) as a fraction of the free space.
float HorizontalShare(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// The enum runs in rows of three: MiddleRight is 5, so 5 % 3 = 2 gives 1 across and 5 / 3 = 1
// gives 0.5 down.
float VerticalShare(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }
}  // namespace

FontPtr Text::ResolvedFont() {
    if (font) return font;
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * std::max(pixelScale, 0.01f))));
    // The default font is kept under the missing path too, so that path is not loaded again at
    // each draw. fontSize 36 at pixelScale 1.5 asks for size 54.
    if (!resolved_ || resolvedPath_ != fontPath || resolvedSize_ != size) {
        resolvedPath_ = fontPath;
        resolvedSize_ = size;
        resolved_ = fontPath.empty() ? nullptr : Assets::LoadFont(fontPath, size);
        // A label whose font is missing still reads, in the default font (the loader has warned).
        if (!resolved_) resolved_ = Font::Default(size);
    }
    return resolved_;
}

void Text::Refresh(float width) {
    const FontPtr f = ResolvedFont();
    if (!f) {
        sprite_.reset();
        lines_.clear();
        laidOut_ = false;
        return;
    }
    // A 54 point font for fontSize 36 gives 1.5, so a width of 200 wraps at 300 font pixels.
    const float scale = font || fontSize <= 0 ? 1 : static_cast<float>(f->pointSize()) / static_cast<float>(fontSize);
    // Without wrapping the width counts as 0, so resizing the rectangle renders nothing anew.
    // Alignment is in the key because line offsets are baked into the sprite.
    Key key{text, f, wrap ? std::max(0.0f, width * scale) : 0.0f, alignment};
    if (laidOut_ && key == key_) return;
    key_ = std::move(key);
    scale_ = scale;
    Layout(*f, key_.width);
    Render(*f);
    laidOut_ = true;
}

void Text::Layout(Font& f, float width) {
    // A width under one pixel would cut every letter apart; such a rectangle is not laid out for yet.
    lines_ = WrapText(text, width >= 1 ? width : 0, [&](const std::string& line) { return f.Measure(line).x; });
    lineWidths_.clear();
    float widest = 0;
    for (const auto& line : lines_) {
        lineWidths_.push_back(f.Measure(line).x);
        widest = std::max(widest, lineWidths_.back());
    }
    lineSkip_ = static_cast<float>(f.lineSkip());
    lineHeight_ = static_cast<float>(f.height());
    // WrapText returns one line at least, so size() - 1 cannot underflow. Three lines with skip 40
    // and height 36 make 116.
    blockSize_ = {widest, lineSkip_ * static_cast<float>(lines_.size() - 1) + lineHeight_};
}

void Text::Render(Font& f) {
    sprite_.reset();
    const int w = static_cast<int>(std::ceil(blockSize_.x)), h = static_cast<int>(std::ceil(blockSize_.y));
    // Empty text has no width and so no sprite, but its layout stands and the caret can still be
    // drawn.
    if (w <= 0 || h <= 0) return;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) return;
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines_.size(); ++i) {
        SDL_Surface* line = f.RenderLine(lines_[i]);
        if (!line) continue;
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);  // copy the glyphs' own alpha
        SDL_Rect at{static_cast<int>(std::lround(LineOffset(i))), static_cast<int>(std::lround(lineSkip_ * i)),
                    line->w, line->h};
        SDL_BlitSurface(line, nullptr, block, &at);
        SDL_FreeSurface(line);
    }
    sprite_ = std::make_shared<Sprite>(block, "");
    ++renderCount_;
}

float Text::LineOffset(size_t line) const {
    return (blockSize_.x - lineWidths_[line]) * HorizontalShare(alignment);
}

Rect Text::TextRect(const Rect& rect) const {
    // On whole pixels of the font's, so that the glyphs stay sharp.
    const float w = std::ceil(blockSize_.x) / scale_, h = std::ceil(blockSize_.y) / scale_;
    // Rounded in font pixels, then scaled back: at scale 1.5 an x of 10.2 becomes 15.3, then 15,
    // then 10.
    const float x = std::round((rect.x + (rect.w - w) * HorizontalShare(alignment)) * scale_) / scale_;
    const float y = std::round((rect.y + (rect.h - h) * VerticalShare(alignment)) * scale_) / scale_;
    return {x, y, w, h};
}

Rect Text::CaretRect(const Rect& rect) const {
    if (lines_.empty()) return {};
    const Rect block = TextRect(rect);
    const size_t last = lines_.size() - 1;
    const float width = std::max(2.0f, std::round(lineHeight_ / scale_ / 16));
    return {block.x + (LineOffset(last) + lineWidths_[last]) / scale_,
            block.y + lineSkip_ * static_cast<float>(last) / scale_, width, lineHeight_ / scale_};
}

void Text::Draw(RenderContext& context, const Rect& rect) {
    Refresh(rect.w);
    const Color c = DrawColor();
    if (sprite_) context.DrawSprite(*sprite_, TextRect(rect), c);
    if (caretVisible && laidOut_) context.FillRect(CaretRect(rect), c);
}

}  // namespace ht
