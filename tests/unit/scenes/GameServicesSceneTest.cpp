// The option that tells the game services how to answer a played game.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/CommandLine.h"
#include "platform/sdk/GameServiceSdk.h"
#include "scenes/GameServicesScene.h"

namespace hollowtide::test {
namespace {

using Sdk = ht::GameServiceSdk;

TEST(GameServicesOptionTest, GpsFailTakesARequestAndAFailureItCanGive) {
    // The command line's options and the SDK's state are static and outlive a test, so this test
    // starts from a reset SDK and clears both at its end.
    Sdk::Reset();
    RegisterGameServicesScene();
    std::string error;
    // The option may be given more than once, one REQUEST=STATUS pair each time; the second pair
    // is the one the sign-in below meets.
    EXPECT_TRUE(ht::CommandLine::Parse({"--gps-fail", "open=TimeoutError", "--gps-fail", "signin=Canceled"}, error))
        << error;
    Sdk::Initialize(Sdk::BuildConfiguration(true));
    Sdk::Activate();
    Sdk::Authenticate(Sdk::Interactivity::NoPrompt, {});
    EXPECT_FALSE(Sdk::IsSignedIn());  // refused, as the option asked

    struct Case {
        std::string value;
        std::string error;
    };
    // One row for each way to be refused: no '=' at all, a request that does not exist, a status
    // that belongs to another request (TimeoutError is a failure of open and commit, not of
    // signin), and a status that is no failure.
    const Case cases[] = {
        {"open", "--gps-fail takes REQUEST=STATUS"},
        {"read=TimeoutError", "'read' is not signin, open or commit"},
        {"signin=TimeoutError",
         "'TimeoutError' is not a way signin fails: Canceled, NetworkError, InternalError, DeveloperError, "
         "NotAuthenticated"},
        {"commit=Success", "'Success' is not a way commit fails: TimeoutError, NetworkError, InternalError, "
                           "AuthenticationError, BadInputError"},
    };
    for (const auto& c : cases) {
        // Emptied before each parse, so a message left by the row before cannot satisfy this row's
        // search.
        error.clear();
        EXPECT_FALSE(ht::CommandLine::Parse({"--gps-fail", c.value}, error)) << c.value;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    ht::CommandLine::ClearOptions();
    Sdk::Reset();
}

}  // namespace
}  // namespace hollowtide::test
