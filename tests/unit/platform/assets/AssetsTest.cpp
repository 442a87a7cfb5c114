#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "AssetsFixture.h"
#include "platform/assets/WavWriter.h"

namespace ht::test {
namespace {

void WritePicture(const std::string& file, int w, int h, bool jpeg = false) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
    ASSERT_EQ(jpeg ? IMG_SaveJPG(s, file.c_str(), 90) : IMG_SavePNG(s, file.c_str()), 0);
    SDL_FreeSurface(s);
}

using Loader = std::function<bool(const std::string& path)>;  // true when something came back
struct LoaderCase {
    const char* name;
    Loader load;
};

const LoaderCase kLoaders[] = {
    {"sprite", [](const std::string& p) { return Assets::LoadSprite(p) != nullptr; }},
    {"clip", [](const std::string& p) { return Assets::LoadClip(p) != nullptr; }},
    {"font", [](const std::string& p) { return Assets::LoadFont(p, 24) != nullptr; }},
};

TEST_F(AssetsFixture, MissingAssetGivesNullAndOneWarningPerPath) {
    for (const auto& c : kLoaders) {
        SCOPED_TRACE(c.name);
        warnings.clear();
        const std::string path = std::string("Missing/") + c.name;
        EXPECT_FALSE(c.load(path));
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
        EXPECT_FALSE(c.load(path));
        EXPECT_FALSE(c.load(path));
        EXPECT_EQ(warnings.size(), 1u) << "asked again: no new warning";
        EXPECT_FALSE(c.load(path + "2"));
        EXPECT_EQ(warnings.size(), 2u) << "another path warns on its own";
    }
}

TEST_F(AssetsFixture, PathsLeavingTheContentFolderAreRefused) {
    // A real picture just outside the root: reaching it must still fail.
    Assets::SetRoot(dir.File("assets"));
    WritePicture(dir.File("outside.png"), 4, 4);
    WritePicture(dir.File("assets/Images/inside.png"), 4, 4);
    const char* refused[] = {"../outside", "Images/../../outside", "/etc/passwd", "..", "C:/Windows/x", ""};
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        warnings.clear();
        EXPECT_EQ(Assets::LoadSprite(path), nullptr);
        EXPECT_EQ(Assets::LoadClip(path), nullptr);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("refused"), std::string::npos) << warnings[0];
    }
    warnings.clear();
    EXPECT_NE(Assets::LoadSprite("Images/inside"), nullptr);
    EXPECT_NE(Assets::LoadSprite("Images/./inside"), nullptr);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AssetsFixture, SpriteFromPngOrJpgKeepsItsAssetPathAndIsCached) {
    WritePicture(dir.File("Images/cameras/coridor.png"), 8, 6);
    WritePicture(dir.File("Images/photo.jpg"), 5, 3, true);
    WritePicture(dir.File("Images/both.png"), 2, 2);
    WritePicture(dir.File("Images/both.jpg"), 3, 3, true);

    SpritePtr room = Assets::LoadSprite("Images/cameras/coridor");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->path(), "Images/cameras/coridor");
    EXPECT_EQ(room->width(), 8);
    EXPECT_EQ(room->height(), 6);
    EXPECT_EQ(Assets::LoadSprite("Images/cameras/coridor"), room);

    SpritePtr photo = Assets::LoadSprite("Images/photo");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->width(), 5);
    ASSERT_NE(Assets::LoadSprite("Images/both"), nullptr);
    EXPECT_EQ(Assets::LoadSprite("Images/both")->width(), 2) << "PNG comes before JPEG";
    EXPECT_TRUE(warnings.empty());
}

// A picture's size is known from its header when it is loaded; its pixels are decoded the first time they are
// needed. A window's renderer lets go of them once it has the texture: they decode again, the same, when asked.
TEST_F(AssetsFixture, SpritePixelsAreDecodedOnFirstUseAndAgainAfterRelease) {
    WritePicture(dir.File("Images/room.png"), 8, 6);
    std::string png;
    {
        std::ifstream in(dir.File("Images/room.png"), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A sound header, then a body cut short: only decoding finds out.
    ASSERT_TRUE(WriteBinaryFile(dir.File("Images/cut.png"), png.substr(0, 40)));
    ASSERT_TRUE(WriteBinaryFile(dir.File("Images/text.png"), "this is not a picture at all"));

    SpritePtr room = Assets::LoadSprite("Images/room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->width(), 8);
    EXPECT_EQ(room->height(), 6);
    EXPECT_FALSE(room->HasPixels()) << "nothing decoded at load";
    for (const char* when : {"first use", "after a release"}) {
        SCOPED_TRACE(when);
        SDL_Surface* pixels = room->surface();
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(pixels->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
        EXPECT_EQ(pixels->w, 8);
        const auto* first = static_cast<const Uint8*>(pixels->pixels);
        EXPECT_EQ(first[0], 200);
        EXPECT_EQ(first[1], 10);
        EXPECT_EQ(room->surface(), pixels) << "decoded once";
        room->ReleasePixels();
        EXPECT_FALSE(room->HasPixels());
    }

    // Pixels changed in memory have no file to come back from: they stay.
    SDL_FillRect(room->surface(), nullptr, 0);
    room->MarkChanged();
    room->ReleasePixels();
    EXPECT_TRUE(room->HasPixels());
    auto solid = Sprite::Solid(2, 2, Color::White());
    solid->ReleasePixels();
    EXPECT_TRUE(solid->HasPixels()) << "made at run time";

    EXPECT_EQ(Assets::LoadSprite("Images/text"), nullptr) << "no header: refused when loaded";
    SpritePtr cut = Assets::LoadSprite("Images/cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->width(), 8);
    EXPECT_EQ(cut->surface(), nullptr);
    EXPECT_EQ(cut->surface(), nullptr);
    ASSERT_EQ(warnings.size(), 2u) << "a damaged picture is tried and reported once";
    EXPECT_NE(warnings[1].find("Images/cut"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[1].find("cannot be decoded"), std::string::npos) << warnings[1];
}

// A sprite holds its file's name, not its bytes: the file is read again at each decode. One taken away after the
// scene was built (an update under a running game) gives a picture that is not drawn and says so once.
TEST_F(AssetsFixture, APictureWhoseFileIsGoneWhenDrawnIsReportedOnce) {
    WritePicture(dir.File("Images/room.png"), 8, 6);
    SpritePtr room = Assets::LoadSprite("Images/room");
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->surface(), nullptr);
    room->ReleasePixels();
    std::filesystem::remove(dir.File("Images/room.png"));
    EXPECT_EQ(room->surface(), nullptr);
    EXPECT_EQ(room->surface(), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Images/room"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("cannot be decoded"), std::string::npos) << warnings[0];
}

TEST_F(AssetsFixture, ClipLengthComesFromTheWavHeader) {
    struct Case {
        const char* path;
        int rate, channels;
        size_t frames;
        float seconds;
    };
    const Case cases[] = {
        {"Audio/mono", 22050, 1, 11025, 0.5f},
        {"Audio/stereo", 44100, 2, 44100 * 3 / 2, 1.5f},
        {"Audio/empty", 8000, 1, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<int16_t> samples(c.frames * c.channels, 1000);
        ASSERT_TRUE(WriteBinaryFile(dir.File(std::string(c.path) + ".wav"), EncodeWav16(samples, c.rate, c.channels)));
        AudioClipPtr clip = Assets::LoadClip(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path(), c.path);
        EXPECT_NEAR(clip->length(), c.seconds, 1e-6);
        EXPECT_EQ(clip->chunk(), nullptr) << "no device is open, so nothing is decoded";
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(AssetsFixture, DamagedSoundFileGivesNullAndOneWarning) {
    const std::string wav = EncodeWav16(std::vector<int16_t>(100, 0), 8000, 1);
    ASSERT_TRUE(WriteBinaryFile(dir.File("Audio/truncated.wav"), wav.substr(0, 30)));
    ASSERT_TRUE(WriteBinaryFile(dir.File("Audio/text.ogg"), "this is not a sound"));
    for (const char* path : {"Audio/truncated", "Audio/text"}) {
        SCOPED_TRACE(path);
        warnings.clear();
        EXPECT_EQ(Assets::LoadClip(path), nullptr);
        EXPECT_EQ(Assets::LoadClip(path), nullptr);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(AssetsFixture, FileThatIsNoFontGivesNullAndOneWarning) {
    ASSERT_TRUE(WriteBinaryFile(dir.File("Fonts/Broken.ttf"), "not a font at all"));
    EXPECT_EQ(Assets::LoadFont("Fonts/Broken", 24), nullptr);
    EXPECT_EQ(Assets::LoadFont("Fonts/Broken", 24), nullptr);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(AssetsFixture, ClearCacheForgetsLoadsAndWarnings) {
    EXPECT_EQ(Assets::LoadSprite("Images/later"), nullptr);
    WritePicture(dir.File("Images/later.png"), 4, 4);
    EXPECT_EQ(Assets::LoadSprite("Images/later"), nullptr) << "a miss is remembered";
    Assets::ClearCache();
    EXPECT_NE(Assets::LoadSprite("Images/later"), nullptr);
    EXPECT_EQ(Assets::LoadSprite("Images/gone"), nullptr);
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace ht::test
