// The creation screen played as a player would, against the real lab server: the checks before anything is
// sent, a creation that reaches the lab, a refusal that keeps what was typed, and every way a picture comes in
// (an address, the phone's gallery, the desktop's dialog, a typed path, a dropped file). And the scaling of a
// picture from an address, by its worked sizes and its sampling.
#include <SDL.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "LabSceneFixture.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/ErrorMessage.h"
#include "lab/ImagePicker.h"
#include "lab/Instruction.h"
#include "platform/core/Input.h"
#include "platform/net/RemoteImageLoader.h"
#include "platform/os/AndroidStandIn.h"
#include "platform/os/FileDialog.h"
#include "platform/picture/LabPictureLimits.h"
#include "platform/picture/PictureEncoder.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

using ht::Json;

// --- Scaling a picture from an address -------------------------------------------------------------------------

ht::SpritePtr Picture(int w, int h, const std::vector<std::array<std::uint8_t, 4>>& pixels = {}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int i = 0; i < w * h && i < static_cast<int>(pixels.size()); ++i)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + (i / w) * s->pitch + (i % w) * 4, pixels[i].data(), 4);
    return std::make_shared<ht::Sprite>(s, "");
}

std::array<std::uint8_t, 4> PixelAt(const ht::Sprite& sprite, int x, int y) {
    const SDL_Surface* s = sprite.surface();
    std::array<std::uint8_t, 4> p{};
    std::memcpy(p.data(), static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return p;
}

TEST(ResizeTexture, LandscapeComesOut360WideAndPortraitOrSquare480HighHalvesToEven) {
    struct Case {
        int w, h, wantW, wantH;
    };
    const Case cases[] = {
        {1920, 1080, 360, 202},                          // 202.5 goes to the even 202
        {800, 600, 360, 270},   {1000, 1000, 480, 480},  // square counts as portrait
        {1000, 1010, 475, 480},                          // nearly square portrait: wider than 360
        {90, 40, 360, 160},                              // small pictures are enlarged
        {1, 2000, 1, 480},                               // a sliver keeps one column
    };
    for (const Case& c : cases) {
        std::string error;
        const ht::SpritePtr scaled = ImagePicker::ResizeTexture(*Picture(c.w, c.h), 360, 480, error);
        ASSERT_TRUE(scaled) << error;
        EXPECT_EQ(scaled->width(), c.wantW) << c.w << " x " << c.h;
        EXPECT_EQ(scaled->height(), c.wantH) << c.w << " x " << c.h;
        EXPECT_EQ(scaled->pivot, (ht::Vec2{0.5f, 0.5f}));
    }
}

TEST(ResizeTexture, SamplesBilinearlyTopRowFirstKeepingTransparency) {
    // Red, green / blue, half-transparent white: each corner of the result is its own corner's colour, and the
    // middle of the top row is halfway between red and green.
    const auto scaled = [] {
        std::string error;
        return ImagePicker::ResizeTexture(
            *Picture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}}), 360, 480,
            error);
    }();
    ASSERT_TRUE(scaled);
    ASSERT_EQ(scaled->width(), 480);
    using P = std::array<std::uint8_t, 4>;
    EXPECT_EQ(PixelAt(*scaled, 0, 0), (P{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(*scaled, 479, 0), (P{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(*scaled, 0, 479), (P{0, 0, 255, 255}));
    EXPECT_EQ(PixelAt(*scaled, 479, 479), (P{255, 255, 255, 128}));
    EXPECT_EQ(PixelAt(*scaled, 240, 0), (P{128, 128, 0, 255}));
}

TEST(ResizeTexture, APictureWithoutPixelsIsAFailureWithAReason) {
    std::string error;
    EXPECT_FALSE(ImagePicker::ResizeTexture(*ht::Sprite::Encoded("not a picture", 10, 10, ""), 360, 480, error));
    EXPECT_FALSE(error.empty());
}

// --- The screen ------------------------------------------------------------------------------------------------

class CreateAnimatronicTest : public LabSceneTest {
protected:
    void SetUp() override {
        LabSceneTest::SetUp();
        savedDialogs = ht::FileDialog::Programs();
    }
    void TearDown() override {
        ht::FileDialog::Programs() = savedDialogs;
        LabSceneTest::TearDown();
    }

    /// A PNG of w x h in the test's folder, a gradient so that scaling has something to sample.
    std::string PngFile(const std::string& name, int w, int h) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 255 / w), p[1] = static_cast<std::uint8_t>(y * 255 / h), p[2] = 90,
                p[3] = 255;
            }
        const std::string path = dir.File(name);
        std::ofstream(path, std::ios::binary) << ht::PictureEncoder::Png(rgba.data(), w, h);
        return path;
    }
    /// Where the test's own calls run: an object of the scene showing now.
    ht::Component& CallHost() {
        return ht::SceneManager::GetActiveScene()->CreateRoot("TestHost").AddComponent<Host>();
    }
    void SignUp(const std::string& name) {
        auto& host = CallHost();
        std::optional<bool> done;
        host.StartRoutine(QornApi::CreateUser(name, [&](QornApi::Text, bool success) { done = success; }));
        ASSERT_TRUE(RunUntil([&] { return done.has_value(); }));
        ASSERT_TRUE(*done);
    }
    void Type(const std::string& field, const std::string& text) { Get<ht::InputField>(field).Type(text); }
    ImagePicker& Picker() { return Get<ImagePicker>("Canvas"); }
    ht::SpritePtr Shown() { return Get<ht::Image>("DisplayImage").sprite; }
    /// Waits for the picture thread and the loader: the picker has a picture, or the panel has a reason.
    bool PictureSettles() {
        return RunUntil([&] { return Picker().IsSelected() || Object("ErrorMessage").activeSelf(); });
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const Json& line : trace.Where("android", "method", "showToast")) texts.push_back(line["args"][0]);
        return texts;
    }
    std::string PanelText() { return Get<ht::Text>("ErrorMessage/MessageText").text; }
    std::vector<Json> LabErrors() const { return trace.Where("analytics", "event", "AnimatronicsLabError"); }
    /// The creations of this user that the server holds now, through the game's own cache update (the server
    /// is shared by the whole program).
    std::vector<AnimatronicInfoPtr> ServerCreations(const std::string& creator) {
        auto& host = CallHost();
        std::optional<std::vector<AnimatronicInfoPtr>> list;
        host.StartRoutine(AnimatronicsCacheManager::LoadAnimatronics(
            [&](QornApi::Text, auto records) { list = records.value_or(std::vector<AnimatronicInfoPtr>{}); }));
        EXPECT_TRUE(RunUntil([&] { return list.has_value(); }));
        std::vector<AnimatronicInfoPtr> theirs;
        for (const auto& record : list.value_or(std::vector<AnimatronicInfoPtr>{}))
            if (record && record->creatorUsername == creator) theirs.push_back(record);
        return theirs;
    }

    class Host : public ht::Component {};
    std::vector<ht::FileDialog::Program> savedDialogs;
};

TEST_F(CreateAnimatronicTest, TheChecksComeInTheirOrderAndNothingIsSentUntilAllPass) {
    Load("CreateAnimatronic");
    SignUp("Checker_1");
    struct Case {
        const char* name;
        const char* description;
        bool picture;
        const char* toast;
    };
    const Case cases[] = {
        {"", "", false, "Enter animatronc name"},  // the name first, even with the description empty too
        {"", "Waits at the door", true, "Enter animatronc name"},
        {"Bert", "", true, "Enter animatronc description"},
        {"Bert", "Waits at the door", false, "Select Image"},
    };
    const std::string file = PngFile("bert.png", 64, 48);
    for (const Case& c : cases) {
        Load("CreateAnimatronic");
        Type("NameField", c.name);
        Type("DescriptionField", c.description);
        if (c.picture) {
            ht::Input::FileDropped(file);
            ASSERT_TRUE(PictureSettles());
        }
        trace.lines.clear();
        Tap("UploadButton");
        EXPECT_EQ(Toasts(), std::vector<std::string>{c.toast}) << c.name << " / " << c.description;
        Frames(30);
        EXPECT_EQ(Scene(), "CreateAnimatronic");
    }
    EXPECT_TRUE(ServerCreations("Checker_1").empty());
}

TEST_F(CreateAnimatronicTest, ACreationWithAPictureFromAnAddressReachesTheLab) {
    Load("CreateAnimatronic");
    SignUp("Creator_1");
    // Sent as typed: the blanks stay.
    Type("NameField", " Bert ");
    Type("DescriptionField", "Waits at the door");
    Tap("PreviousLanguageButton");  // English, round to the last
    EXPECT_EQ(Get<ht::Text>("LanguageText").text, "Русский");
    Type("ImageUrlField", PngFile("wide.png", 1920, 1080));
    Tap("LoadImageButton");
    ASSERT_TRUE(PictureSettles()) << PanelText();
    ASSERT_TRUE(RunUntil([&] { return Shown()->width() == 360; }));
    EXPECT_EQ(Shown()->height(), 202);
    Tap("UploadButton");
    ASSERT_TRUE(RunUntil([&] { return Scene() == "CreativeAnimatronicsLab"; })) << trace.lines.back().dump();

    const auto creations = ServerCreations("Creator_1");
    ASSERT_EQ(creations.size(), 1u);
    EXPECT_EQ(creations[0]->name, " Bert ");
    EXPECT_EQ(creations[0]->description, "Waits at the door");
    EXPECT_EQ(creations[0]->language, "Русский");
    EXPECT_EQ(creations[0]->creatorUsername, "Creator_1");
    EXPECT_TRUE(LabErrors().empty());
}

TEST_F(CreateAnimatronicTest, AServerRefusalShowsItsMessageAndKeepsEverythingForAnotherTry) {
    Load("CreateAnimatronic");
    SignUp("Creator_2");
    const std::string longName(41, 'B');  // the server takes 40 characters
    Type("NameField", longName);
    Type("DescriptionField", "Waits at the door");
    ht::Input::FileDropped(PngFile("small.png", 80, 60));
    ASSERT_TRUE(PictureSettles());
    Tap("UploadButton");
    ASSERT_TRUE(RunUntil([&] { return Object("ErrorMessage").activeSelf(); }));

    const std::string text = PanelText();
    EXPECT_EQ(text.rfind("Anim creation failed: ", 0), 0u) << text;
    EXPECT_NE(text.find("too long"), std::string::npos) << text;
    ASSERT_EQ(LabErrors().size(), 1u);
    EXPECT_EQ(LabErrors()[0]["props"]["message"], text);
    EXPECT_EQ(LabErrors()[0]["props"]["Source"], "CreateAnimatronic");
    EXPECT_EQ(Scene(), "CreateAnimatronic");
    EXPECT_EQ(Get<ht::InputField>("NameField").text(), longName);
    EXPECT_EQ(Get<ht::InputField>("DescriptionField").text(), "Waits at the door");
    EXPECT_TRUE(Picker().IsSelected());

    // The player shortens the name and sends again.
    Tap("ErrorMessage/CloseButton");
    Type("NameField", "Bert");
    Tap("UploadButton");
    ASSERT_TRUE(RunUntil([&] { return Scene() == "CreativeAnimatronicsLab"; }));
    ASSERT_EQ(ServerCreations("Creator_2").size(), 1u);
}

TEST_F(CreateAnimatronicTest, APictureThatDoesNotLoadShowsTheLoadersReasonAndChangesNothing) {
    Load("CreateAnimatronic");
    const ht::SpritePtr before = Shown();
    const std::string text = dir.File("notes.png");
    std::ofstream(text) << "these are notes, not a picture";
    for (const std::string& address : {dir.File("missing.png"), text}) {
        trace.lines.clear();
        Type("ImageUrlField", address);
        Tap("LoadImageButton");
        ASSERT_TRUE(RunUntil([&] { return Object("ErrorMessage").activeSelf(); }));
        ASSERT_EQ(LabErrors().size(), 1u) << "one report, not a second for the scaling";
        EXPECT_EQ(LabErrors()[0]["props"]["message"], PanelText());
        EXPECT_FALSE(PanelText().empty());
        EXPECT_EQ(Shown(), before);
        EXPECT_FALSE(Picker().IsSelected());
        Tap("ErrorMessage/CloseButton");
    }
}

TEST_F(CreateAnimatronicTest, APhoneAsksForThePermissionThenOpensThePickerAndUsesThePictureAsItIs) {
    Load("CreateAnimatronic");
    auto& phone = dynamic_cast<ht::AndroidStandIn&>(ht::AndroidBridge::Current());
    Tap("PickImageButton");
    EXPECT_EQ(trace.Where("android", "call", "request-permission").size(), 1u);
    EXPECT_FALSE(phone.picturePickerOpen()) << "after granting, the player taps again";
    Tap("PickImageButton");
    ASSERT_TRUE(phone.picturePickerOpen());
    const auto intents = trace.Where("android", "class", "android.content.Intent");
    ASSERT_FALSE(intents.empty());
    EXPECT_EQ(intents.back()["args"][1], ImagePicker::PickerClass);
    Frames(5);  // the player browses; the game asks every frame
    EXPECT_GE(trace.Where("android", "method", "getImage").size(), 5u);

    ASSERT_TRUE(phone.ChoosePicture(PngFile("photo.png", 640, 400)));
    ASSERT_TRUE(PictureSettles()) << PanelText();
    EXPECT_EQ(Shown()->width(), 640);  // a gallery picture is not scaled
    EXPECT_EQ(Shown()->height(), 400);
}

TEST_F(CreateAnimatronicTest, APhoneWhoseStorageIsRefusedNeverOpensThePicker) {
    Load("CreateAnimatronic");
    auto& phone = dynamic_cast<ht::AndroidStandIn&>(ht::AndroidBridge::Current());
    phone.grantsPermissions = false;
    Tap("PickImageButton");
    Tap("PickImageButton");
    EXPECT_EQ(trace.Where("android", "call", "request-permission").size(), 2u);
    EXPECT_FALSE(phone.picturePickerOpen());
    EXPECT_TRUE(trace.Where("android", "method", "startActivity").empty());
}

TEST_F(CreateAnimatronicTest, OnADesktopThePictureComesFromTheDialogATypedPathOrADrop) {
    ht::AndroidBridge::Set(std::make_unique<ht::DesktopAndroid>());
    Load("CreateAnimatronic");
    EXPECT_TRUE(Object("DropHint").activeSelf());

    // The desktop's dialog, played by a script that answers with a file.
    const std::string dialog = dir.File("dialog");
    std::ofstream(dialog) << "#!/bin/sh\necho '" << PngFile("chosen.png", 300, 500) << "'\n";
    std::filesystem::permissions(dialog, std::filesystem::perms::owner_all);
    ht::FileDialog::Programs() = {{dialog, {}}};
    Tap("PickImageButton");
    ASSERT_TRUE(PictureSettles()) << PanelText();
    EXPECT_EQ(Shown()->width(), 300);
    EXPECT_TRUE(trace.Where("android", "method", "startActivity").empty()) << "no phone activity on a desktop";

    // No dialog installed: the path typed in the address field.
    Load("CreateAnimatronic");
    ht::FileDialog::Programs() = {{dir.File("no-such-dialog"), {}}};
    Type("ImageUrlField", PngFile("typed.png", 200, 100));
    Tap("PickImageButton");
    ASSERT_TRUE(PictureSettles()) << PanelText();
    EXPECT_EQ(Shown()->width(), 200);

    // A file dropped on the window; of two at once the last.
    Load("CreateAnimatronic");
    ht::Input::FileDropped(PngFile("first.png", 50, 50));
    ht::Input::FileDropped(PngFile("dropped.png", 120, 90));
    ASSERT_TRUE(PictureSettles()) << PanelText();
    EXPECT_EQ(Shown()->width(), 120);
    EXPECT_EQ(Shown()->height(), 90);
}

TEST_F(CreateAnimatronicTest, ALargePhotoFromAFileIsSentWithinWhatTheServerTakes) {
    // A noisy 3000 x 2400 photo at high quality: about 9 MB, more than the server takes as it is.
    const int w = 3000, h = 2400;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    std::mt19937 random(7);
    for (auto& byte : rgb) byte = static_cast<std::uint8_t>(random());
    const std::string photo = dir.File("photo.jpg");
    std::ofstream(photo, std::ios::binary) << ht::PictureEncoder::Jpeg(rgb.data(), w, h, 97);
    ASSERT_GT(std::filesystem::file_size(photo), ht::LabPictureLimits::kMaxBytes);

    Load("CreateAnimatronic");
    SignUp("Creator_3");
    Type("NameField", "Static");
    Type("DescriptionField", "Made of noise");
    ht::Input::FileDropped(photo);
    ASSERT_TRUE(PictureSettles()) << PanelText();
    EXPECT_EQ(Shown()->width(), w);
    Tap("UploadButton");
    ASSERT_TRUE(
        RunUntil([&] { return Scene() == "CreativeAnimatronicsLab" || Find("ErrorMessage")->activeSelf(); }, 60));
    ASSERT_EQ(Scene(), "CreativeAnimatronicsLab") << PanelText();

    const auto creations = ServerCreations("Creator_3");
    ASSERT_EQ(creations.size(), 1u);
    // What the server stored comes back at the game's upload size.
    Load("CreateAnimatronic");
    auto& image = Get<ht::Image>("DisplayImage");
    bool ended = false;
    ht::RemoteImageLoader::Start(image, creations[0]->image.value_or(""), {{}, {}, [&] { ended = true; }});
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_EQ(image.sprite->width(), static_cast<int>(ht::LabPictureLimits::kUploadSide));
}

TEST_F(CreateAnimatronicTest, TheHelpPanelOpensItsAddressesAndEscapeClosesItBeforeTheScreen) {
    Load("CreateAnimatronic");
    Tap("InstructionButton");
    ASSERT_TRUE(Object("ImageUploadingInstruction").activeSelf());
    Tap("ImageUploadingInstruction/ImageServiceButton");
    Tap("ImageUploadingInstruction/VideoButton");
    const auto opened = trace.OfType("open-url");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["url"], Instruction::ImageServiceAddress());
    EXPECT_EQ(opened[1]["url"], Instruction::VideoAddress());

    ht::Input::KeyPressed("Escape");
    Frames(2);
    EXPECT_FALSE(Object("ImageUploadingInstruction").activeSelf());
    EXPECT_EQ(Scene(), "CreateAnimatronic");
    ht::Input::KeyPressed("Escape");
    Frames(2);
    EXPECT_EQ(Scene(), "CreativeAnimatronicsLab");
}

}  // namespace
}  // namespace hollowtide::test
