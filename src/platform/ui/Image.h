// A picture in a UI rectangle, or a plain coloured rectangle without one; filled images draw only a part of it
// (gauges: a fill amount of 1 is full).
#pragma once

#include "platform/assets/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ht {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// `fillOrigin` values: where the filled part starts.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;   // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;   // Vertical
    static constexpr int kOriginRadialBottom = 0, kOriginRadialRight = 1, kOriginRadialTop = 2,
                         kOriginRadialLeft = 3;               // Radial360 (clockwise from there)

    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    /// Keeps the sprite's proportions, centred in the rectangle.
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }
    /// The asset path of the sprite shown ("" for none or a sprite made at run time).
    std::string spritePath() const { return sprite ? sprite->path() : std::string(); }
    /// Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    void Draw(RenderContext& context, const Rect& rect) override;

private:
    Rect FittedRect(const Rect& rect) const;
    void DrawFilled(RenderContext& context, const Rect& rect, Color c);
    void DrawRadial(RenderContext& context, const Rect& rect, Color c);
    void DrawPart(RenderContext& context, const Rect& rect, float u0, float v0, float u1, float v1, Color c);

    float fillAmount_ = 1;
};

/// Starts decoding (Sprite::DecodeAhead) the picture of every Image that shows when `root` is shown: on the
/// objects under it that are active in themselves. For a panel that opens at a tap, so that the tap's frame only
/// uploads its pictures.
void DecodeShownPicturesAhead(const GameObject& root);

}  // namespace ht
