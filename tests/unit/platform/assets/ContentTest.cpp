// The content the first screens ask for is in the repository and loads.
#include <SDL_ttf.h>

#include "AssetsFixture.h"
#include "platform/assets/Font.h"

namespace ht::test {
namespace {

class ContentTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        Assets::SetRoot(SourceDir() + "/assets");
    }
};

TEST_F(ContentTest, ClickIsAShortSound) {
    AudioClipPtr click = Assets::LoadClip("Audio/ui/click");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->length(), 0.01f);
    EXPECT_LT(click->length(), 0.2f);
}

TEST_F(ContentTest, DejaVuSansIsThereWithItsLicence) {
    const std::string file = Assets::Resolve("Fonts/DejaVuSans", {".ttf"});
    ASSERT_FALSE(file.empty());
    EXPECT_FALSE(Assets::Resolve("Fonts/DejaVuSans-LICENSE", {".txt"}).empty());
    FontPtr font = Assets::LoadFont("Fonts/DejaVuSans", 24);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->file(), file);
    EXPECT_TRUE(TTF_GlyphIsProvided32(font->handle(), 0x0416)) << "Cyrillic Zhe, for the Russian and Ukrainian texts";
}

TEST_F(ContentTest, LoadFontOpensTheShippedFontOncePerSize) {
    FontPtr small = Assets::LoadFont("Fonts/DejaVuSans", 24);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->pointSize(), 24);
    EXPECT_EQ(Assets::LoadFont("Fonts/DejaVuSans", 24), small);
    FontPtr large = Assets::LoadFont("Fonts/DejaVuSans", 48);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, small);
    EXPECT_GT(large->Measure("Hollowtide").x, small->Measure("Hollowtide").x);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace ht::test
