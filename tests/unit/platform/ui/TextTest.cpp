/*
 * Checks text from line breaking up to the drawn result. WrapText is tested alone with a made-up
 * letter width, while the other tests use real fonts and call Draw directly with a
 * RecordingContext, without the scene going live. The recorded calls show where the text and caret
 * land, and renderCount shows when a sprite was made anew. Text::pixelScale is shared by all
 * texts, so a test that changes it has to put it back.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "RecordingContext.h"
#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextWrap.h"
#include "platform/core/Utf8.h"
#include "support/TestSupport.h"

namespace ht::test {
namespace {

// Ten pixels a letter, Cyrillic letters counted as one each.
float TenPerLetter(const std::string& s) { return 10.0f * static_cast<float>(Utf8Length(s)); }

TEST(TextWrapTest, BreaksAtLineFeedsAndBetweenWordsToFitTheWidth) {
    using Lines = std::vector<std::string>;
    // At ten pixels a letter the widths can be read as letter counts: 35 holds three letters, so
    // ten letters become 3, 3, 3 and 1. A line as wide as the limit still fits, and a width of 0
    // turns wrapping off but keeps line feeds. Cyrillic letters take two bytes in UTF-8, so a cut
    // by bytes could split one.
    struct WrapCase {
        const char* name;
        std::string text;
        float width;
        Lines expected;
    } cases[] = {
        {"empty", "", 100, {""}},
        {"no width: one line", "hello world", 0, {"hello world"}},
        {"two words, room for one", "hello world", 60, {"hello", "world"}},
        {"words pair up", "a b c d", 30, {"a b", "c d"}},
        {"exactly the width fits", "abc de", 60, {"abc de"}},
        {"line feeds always break", "one\ntwo", 0, {"one", "two"}},
        {"an empty line is kept", "a\n\nb", 100, {"a", "", "b"}},
        {"carriage returns go", "a\r\nb", 0, {"a", "b"}},
        {"a long word is cut between letters", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"a long word after a short one", "ab cdefgh", 40, {"ab", "cdef", "gh"}},
        {"cyrillic counts letters, not bytes", "привет мир", 60, {"привет", "мир"}},
        {"cyrillic cut keeps letters whole", "дддд", 25, {"дд", "дд"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, WrapText(c.text, c.width, TenPerLetter));
    }
}

class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Fonts loaded by an earlier test must not decide what this one finds in the cache.
        Font::ClearCache();
    }
    // The scene owns the returned text, so the reference is good until TearDown. Size 32 is what
    // the tests below count on when they compare with Font::Default(32) or expect 64 at double
    // scale.
    Text& MakeText(const std::string& s, Rect r = {100, 100, 600, 200}) {
        auto& text = Element("Label", r).AddComponent<Text>();
        text.text = s;
        text.fontSize = 32;
        return text;
    }
    // How many pixels of the rendered text are not transparent.
    static int InkedPixels(const Sprite& sprite) {
        SDL_Surface* s = sprite.surface();
        int inked = 0;
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond w *
            // 4.
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            // Takes four bytes a pixel with alpha in the last; the comparison adds 1 for a pixel
            // with any alpha.
            for (int x = 0; x < s->w; ++x) inked += row[x * 4 + 3] > 0;
        }
        return inked;
    }
    RecordingContext context;
};

TEST_F(TextTest, TheShippedFontRendersCyrillicAndLatin) {
    FontPtr font = Font::Default(32);
    ASSERT_TRUE(font) << "DejaVu Sans is missing (fonts-dejavu-core)";
    // Asked letter by letter, because a font without a glyph can still draw a placeholder box, and
    // that would pass the ink count below.
    for (char32_t letter : {U'П', U'ж', U'Ї', U'A'}) EXPECT_TRUE(TTF_GlyphIsProvided32(font->handle(), letter));

    Text& text = MakeText("Привет, мир");
    const Rect rect = text.ScreenRect();
    text.Draw(context, rect);
    ASSERT_TRUE(text.renderedSprite());
    EXPECT_GT(text.renderedSprite()->width(), 100);
    EXPECT_GT(InkedPixels(*text.renderedSprite()), 200);
    EXPECT_FLOAT_EQ(font->Measure("Привет, мир").x, text.preferredSize().x);
    ASSERT_EQ(1u, context.calls.size());
    EXPECT_EQ(text.renderedSprite().get(), context.calls[0].sprite);
}

TEST_F(TextTest, RendersAgainOnlyWhenWhatItShowsChanges) {
    Text& text = MakeText("Night 1");
    Rect rect = text.ScreenRect();
    text.Draw(context, rect);
    text.Draw(context, rect);
    EXPECT_EQ(1, text.renderCount());

    // Colour is applied when the sprite is drawn, so a fade costs no new rendering.
    text.color = {1, 0, 0, 0.25f};  // a fade: the same sprite, tinted
    text.Draw(context, rect);
    EXPECT_EQ(1, text.renderCount());
    EXPECT_EQ(text.color, context.calls.back().color);

    text.text = "Night 2";
    text.Draw(context, rect);
    EXPECT_EQ(2, text.renderCount());
    // Assigning equal text is no change: the content is compared, not the fact that it was
    // assigned.
    text.text = "Night 2";
    text.Draw(context, rect);
    EXPECT_EQ(2, text.renderCount());

    text.fontSize = 48;
    text.Draw(context, rect);
    EXPECT_EQ(3, text.renderCount());

    rect.w = 300;  // a wrapped label is laid out for its width
    text.Draw(context, rect);
    EXPECT_EQ(4, text.renderCount());
    text.wrap = false;
    text.Draw(context, rect);
    EXPECT_EQ(5, text.renderCount());
    rect.w = 200;  // an unwrapped one does not care
    text.Draw(context, rect);
    EXPECT_EQ(5, text.renderCount());
}

TEST_F(TextTest, ADenserWindowRendersSharperTextInTheSamePlace) {
    const Rect rect{100, 100, 600, 200};
    Text& text = MakeText("Сторож", rect);
    text.alignment = TextAnchor::MiddleCenter;
    text.Draw(context, rect);
    const int width = text.renderedSprite()->width();
    const Rect placed = context.calls.back().dst;

    Text::pixelScale = 2;
    text.Draw(context, rect);
    // Read while the scale is still 2, because the font is resolved for the current scale: 32 * 2
    // = 64.
    EXPECT_EQ(64, text.ResolvedFont()->pointSize());
    Text::pixelScale = 1;
    EXPECT_EQ(2, text.renderCount());
    // The sprite has twice the pixels but its target rectangle keeps its size. The tolerances
    // allow for glyph sizes being rounded separately at 32 and 64.
    EXPECT_NEAR(2 * width, text.renderedSprite()->width(), 4);
    const Rect sharper = context.calls.back().dst;
    EXPECT_NEAR(placed.w, sharper.w, 2);
    EXPECT_NEAR(placed.h, sharper.h, 2);
    EXPECT_NEAR(placed.Center().x, sharper.Center().x, 1);
    EXPECT_NEAR(placed.Center().y, sharper.Center().y, 1);
}

TEST_F(TextTest, LongTextWrapsToTheRectangleWidth) {
    Text& text = MakeText("Охранник ночной смены должен дожить до шести утра", {0, 0, 300, 400});
    text.Draw(context, text.ScreenRect());
    // At least three lines are needed here for the height check below, more than two font heights,
    // to hold.
    ASSERT_GT(text.lines().size(), 2u);
    FontPtr font = text.ResolvedFont();
    for (const auto& line : text.lines()) EXPECT_LE(font->Measure(line).x, 300) << line;
    EXPECT_LE(text.renderedSprite()->width(), 300);
    EXPECT_GT(text.renderedSprite()->height(), 2 * font->height());

    text.wrap = false;
    // The same rectangle again, so the single line comes from the wrap flag alone.
    text.Draw(context, text.ScreenRect());
    EXPECT_EQ(1u, text.lines().size());
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideTheRectangle) {
    const Rect rect{100, 100, 600, 200};
    Text& text = MakeText("Hi", rect);
    struct AlignCase {
        TextAnchor anchor;
        float xShare, yShare;  // where the text's block sits in the free space
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::UpperCenter, 0.5f, 0}, {TextAnchor::MiddleRight, 1, 0.5f},
        {TextAnchor::MiddleCenter, 0.5f, 0.5f}, {TextAnchor::LowerLeft, 0, 1}, {TextAnchor::LowerRight, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        context.calls.clear();
        text.alignment = c.anchor;
        text.Draw(context, rect);
        ASSERT_EQ(1u, context.calls.size());
        const Rect dst = context.calls[0].dst;
        // The share applies to the space left over, not to the rectangle: a block 40 wide, aligned
        // right, starts at 100 + (600 - 40) * 1 = 660. One pixel is left for rounding.
        EXPECT_NEAR(rect.x + (rect.w - dst.w) * c.xShare, dst.x, 1);
        EXPECT_NEAR(rect.y + (rect.h - dst.h) * c.yShare, dst.y, 1);
    }
}

TEST_F(TextTest, EmptyTextDrawsNothingButItsCaret) {
    Text& text = MakeText("");
    text.alignment = TextAnchor::MiddleLeft;
    const Rect rect = text.ScreenRect();
    text.Draw(context, rect);
    EXPECT_TRUE(context.calls.empty());
    EXPECT_FALSE(text.renderedSprite());

    // With no letters there is no sprite to measure, yet the caret still needs a place and a
    // height: the left edge, and a height taken from more than the empty text.
    text.caretVisible = true;
    text.Draw(context, rect);
    ASSERT_EQ(1u, context.calls.size());
    EXPECT_EQ(RecordingContext::Kind::Fill, context.calls[0].kind);
    EXPECT_FLOAT_EQ(rect.x, context.calls[0].dst.x);
    EXPECT_GT(context.calls[0].dst.h, 20);

    // With letters, the caret follows the last one.
    context.calls.clear();
    text.text = "Ab";
    text.Draw(context, rect);
    ASSERT_EQ(2u, context.calls.size());
    // The text is drawn first and the caret second, so call 0 is the sprite and call 1 the caret,
    // one text width further right.
    EXPECT_NEAR(context.calls[0].dst.x + text.ResolvedFont()->Measure("Ab").x, context.calls[1].dst.x, 1);
}

TEST_F(TextTest, FontsAreSharedByFileAndSizeAndAMissingOneWarnsOnce) {
    const std::string file = Font::DefaultFile();
    ASSERT_FALSE(file.empty());
    // The pointers are compared, so this asks for the same font object and not merely an equal
    // one.
    EXPECT_EQ(Font::FromFile(file, 20), Font::FromFile(file, 20));
    EXPECT_NE(Font::FromFile(file, 20), Font::FromFile(file, 21));
    EXPECT_EQ(20, Font::FromFile(file, 20)->pointSize());

    EXPECT_FALSE(Font::FromFile("/nonexistent/Missing.ttf", 20));
    EXPECT_FALSE(Font::FromFile("/nonexistent/Missing.ttf", 20));
    // Another size of the missing file adds no warning either, so the failure is remembered by
    // file and not by file and size.
    EXPECT_FALSE(Font::FromFile("/nonexistent/Missing.ttf", 30));
    ASSERT_EQ(1u, warnings.size());
    EXPECT_NE(std::string::npos, warnings[0].find("Missing.ttf"));

    // A file that is no font is refused the same way.
    const std::string notAFont = SourceDir() + "/CMakeLists.txt";
    EXPECT_FALSE(Font::FromFile(notAFont, 20));
    EXPECT_EQ(2u, warnings.size());
}

TEST_F(TextTest, FontRendersWrappedTextInAColour) {
    FontPtr font = Font::Default(24);
    ASSERT_TRUE(font);
    // The caller owns the returned surface and has to free it.
    SDL_Surface* s = font->RenderWrapped("Свет гаснет в шесть утра", {1, 0, 0, 1}, 120);
    ASSERT_TRUE(s);
    EXPECT_LE(s->w, 120);
    // Taller than one line step, so the text did wrap at 120 pixels.
    EXPECT_GT(s->h, font->lineSkip());
    SDL_FreeSurface(s);
    // Empty text gives no surface at all, so callers must be ready for null.
    EXPECT_EQ(nullptr, font->RenderLine(""));
}

}  // namespace
}  // namespace ht::test
