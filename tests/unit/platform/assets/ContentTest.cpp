// The content the first screens ask for is in the repository and loads.
#include <SDL_ttf.h>

#include "AssetsFixture.h"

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
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(file.c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x0416)) << "Cyrillic Zhe, for the Russian and Ukrainian texts";
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
}  // namespace ht::test
