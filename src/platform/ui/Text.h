// A text label in a UI rectangle: UTF-8 (Cyrillic included), aligned in nine ways, wrapped to the rectangle's
// width. The text is rendered into a sprite once and drawn from it until the text, font, size or width change;
// the colour only tints it, so fading a label costs no rendering.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/Font.h"
#include "platform/assets/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ht {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

class Text : public Graphic {
public:
    /// Window pixels per layout pixel, kept up to date by the window: texts render at the window's resolution, so
    /// they stay sharp on a large or high-density screen.
    static inline float pixelScale = 1;

    std::string text;
    /// The font to use, at its own size; when none, `fontPath` (an asset path) at `fontSize`, or the game's default
    /// font.
    FontPtr font;
    std::string fontPath;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Breaks lines between words to fit the rectangle's width (line feeds always break).
    bool wrap = true;
    /// An input field's caret, drawn just after the last letter.
    bool caretVisible = false;

    void Draw(RenderContext& context, const Rect& rect) override;

    /// Lays the text out for a rectangle of that width and renders it if anything changed since the last time.
    void Refresh(float width);
    /// The font in use (null when none can be had: nothing is drawn); `fontSize` times `pixelScale` when it is not
    /// the `font` set.
    FontPtr ResolvedFont();
    /// The rendered text (null for "" or without a font).
    const SpritePtr& renderedSprite() const { return sprite_; }
    /// How many times the text has been rendered (each change of what it shows renders it once).
    int renderCount() const { return renderCount_; }
    /// The lines of the last layout.
    const std::vector<std::string>& lines() const { return lines_; }
    /// Size of the laid-out text in layout pixels.
    Vec2 preferredSize() const { return blockSize_ * (1 / scale_); }
    /// Where the block of text sits in `rect`, and where the caret goes after its last letter.
    Rect TextRect(const Rect& rect) const;
    Rect CaretRect(const Rect& rect) const;

private:
    struct Key {
        std::string text;
        FontPtr font;
        float width = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        friend bool operator==(const Key&, const Key&) = default;
    };
    void Layout(Font& font, float width);
    void Render(Font& font);
    float LineOffset(size_t line) const;

    Key key_;
    bool laidOut_ = false;
    std::vector<std::string> lines_;
    std::vector<float> lineWidths_;
    // The layout is in the font's pixels: `scale_` of them to a layout pixel.
    Vec2 blockSize_;
    float lineSkip_ = 0, lineHeight_ = 0;
    float scale_ = 1;
    SpritePtr sprite_;
    int renderCount_ = 0;
    FontPtr resolved_;
    std::string resolvedPath_;
    int resolvedSize_ = 0;
};

}  // namespace ht
