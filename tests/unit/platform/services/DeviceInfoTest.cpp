/*
 * Checks what the game asks of the device: a lasting identifier, the language, opening an address,
 * the clipboard, the platform name and the network. DeviceInfo is reached through static calls and
 * keeps state between them, so a test calls Reset where a new run of the game is meant. The
 * fixture provides the temporary data folder and the traced lines in which warnings and opened
 * addresses appear.
 */
#include <SDL.h>

#include "ServicesFixture.h"

namespace ht::test {
namespace {

class DeviceInfoTest : public ServicesFixture {
protected:
    std::string IdFile() const { return dir.File("device-id"); }
};

// Accepts exactly 32 lowercase digits, the form of a newly made identifier. One written by hand
// may also hold capitals and is not checked with this.
bool IsHex32(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceInfoTest, TheIdentifierIsMadeOnceAndReadBackOnLaterRuns) {
    const std::string id = DeviceInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHex32(id)) << id;
    // The line break belongs to the file only and is not part of the returned identifier.
    EXPECT_EQ(ReadFile(IdFile()), id + "\n");
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);

    DeviceInfo::Reset();  // as a new run would start
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
    EXPECT_TRUE(LogLines("warning").empty());
}

TEST_F(DeviceInfoTest, TwoDevicesGetDifferentIdentifiers) {
    const std::string first = DeviceInfo::DeviceUniqueIdentifier();
    TempDir other;
    // An empty data folder plays the second device. The reset has to follow, or the identifier
    // remembered from the first folder could be returned again.
    UserData::SetRoot(other.path());
    DeviceInfo::Reset();
    EXPECT_NE(DeviceInfo::DeviceUniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, ADamagedIdentifierFileGetsANewIdentifier) {
    // The last two are near misses: one is a digit short at 31, the other has the right length but
    // ends in a "g".
    for (const char* damaged : {"", "\n", "not an id", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdeg"}) {
        SCOPED_TRACE(damaged);
        // Each case starts in an empty folder with an empty trace, so the single warning and the
        // single file set aside belong to this case.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        WriteFile(IdFile(), damaged);
        DeviceInfo::Reset();
        traced.clear();
        const std::string id = DeviceInfo::DeviceUniqueIdentifier();
        EXPECT_TRUE(IsHex32(id));
        EXPECT_EQ(LogLines("warning").size(), 1u);
        EXPECT_EQ(ReadFile(IdFile()), id + "\n");
        const auto aside = FilesStartingWith("device-id.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(dir.File(aside[0])), damaged);
        DeviceInfo::Reset();
        EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id) << "the new identifier is kept";
    }
}

TEST_F(DeviceInfoTest, AnIdentifierWrittenByHandWithBlanksIsAccepted) {
    // Blanks and the line ending are trimmed, while the capitals come back as written and are not
    // turned to lowercase.
    WriteFile(IdFile(), "  0123456789ABCDEF0123456789abcdef \r\n");
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "0123456789ABCDEF0123456789abcdef");
}

TEST_F(DeviceInfoTest, TheLanguageComesFromTheOsLocaleUnlessOverridden) {
    // These would win over LANG.
    EnvironmentVariable all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt),
        language("LANGUAGE", std::nullopt);
    EnvironmentVariable lang("LANG", "");
    // No Reset follows the changes of LANG, so Language has to look at the environment again on
    // each call.
    setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::Language(), "Russian");
    setenv("LANG", "zh_TW.UTF-8", 1);
    EXPECT_EQ(DeviceInfo::Language(), "ChineseTraditional");
    setenv("LANG", "C", 1);
    EXPECT_EQ(DeviceInfo::Language(), "Unknown");

    EXPECT_TRUE(DeviceInfo::SetLanguageOverride("Portuguese"));
    EXPECT_EQ(DeviceInfo::Language(), "Portuguese");
    // A name that is not among the known languages is refused, and the override set before it
    // stays.
    EXPECT_FALSE(DeviceInfo::SetLanguageOverride("Klingon"));
    EXPECT_EQ(DeviceInfo::Language(), "Portuguese");
    // This call removes the override, so the answer comes from LANG again, which is still "C".
    EXPECT_TRUE(DeviceInfo::SetLanguageOverride(""));
    EXPECT_EQ(DeviceInfo::Language(), "Unknown");
}

TEST_F(DeviceInfoTest, OpeningAnAddressIsTracedAndHeadlessOpensNothing) {
    DeviceInfo::SetHeadless(true);
    // Headless mode is set first, so that a test run does not start a mail program. The trace line
    // is written all the same.
    DeviceInfo::OpenURL("mailto:support@example.com?subject=Hi");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["type"], "open-url");
    EXPECT_EQ(traced[0]["url"], "mailto:support@example.com?subject=Hi");
}

TEST_F(DeviceInfoTest, TheClipboardWorksWithoutAVideoSubsystem) {
    EXPECT_EQ(DeviceInfo::GetClipboardText(), "");
    DeviceInfo::SetClipboardText("Ночь 7: 12345 points");
    EXPECT_EQ(DeviceInfo::GetClipboardText(), "Ночь 7: 12345 points");
}

TEST_F(DeviceInfoTest, TheClipboardIsSdlsWhileVideoIsUp) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    DeviceInfo::SetClipboardText("shared");
    EXPECT_EQ(DeviceInfo::GetClipboardText(), "shared");
    // SDL hands over an allocated copy, which the caller must release with SDL_free. Asking SDL
    // directly shows that the text reached the system clipboard and not just a private copy.
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "shared");
    SDL_free(system);
    // Balances the start above, so later tests again run without video.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(DeviceInfoTest, PlatformAndNetworkAnswer) {
    EXPECT_FALSE(DeviceInfo::PlatformName().empty());
    // Forcing both answers keeps the test independent of the machine's real connection.
    DeviceInfo::SetNetworkReachableOverride(false);
    EXPECT_FALSE(DeviceInfo::IsNetworkReachable());
    DeviceInfo::SetNetworkReachableOverride(true);
    EXPECT_TRUE(DeviceInfo::IsNetworkReachable());
}

}  // namespace
}  // namespace ht::test
