// What a link into the lab names: only its last segment and its query matter, on any host or scheme.
#include <gtest/gtest.h>

#include "lab/DeepLinkAddress.h"

namespace hollowtide {
namespace {

// Feeds literal links to DeepLinkAddress::Read and compares the page, the raw id text and the
// number DecimalId makes of it. Read splits the link without judging it, so an unknown page or a
// bad id still yields an address, and the number is simply absent.
TEST(DeepLinkAddressTest, PageAndIdFromAnyHostOrScheme) {
    const struct {
        const char* url;
        const char* page;
        const char* idText;
        // Empty unless the whole id text is plain digits that fit an int: "17&utm=x", "-3" and
        // "%31%37" give none, nor does 99999999999, which is past the int range. A fragment such
        // as #top is cut off before the id text.
        std::optional<int> id;
    } cases[] = {
        {"https://lab.hollowtide.example/animatronicInfo.php?id=17", "animatronicInfo", "17", 17},
        {"http://127.0.0.1:8787/userInfo.php?id=42", "userInfo", "42", 42},
        {"hollowtide://lab.example.org/lab/animatronicInfo.php?id=17", "animatronicInfo", "17", 17},
        {"https://other.example/deep/path/userInfo.php?id=42#top", "userInfo", "42", 42},
        {"https://lab.example/animatronicInfo.php?id=", "animatronicInfo", "", std::nullopt},
        {"https://lab.example/animatronicInfo.php?id=abc", "animatronicInfo", "abc", std::nullopt},
        {"https://lab.example/animatronicInfo.php?id=-3", "animatronicInfo", "-3", std::nullopt},
        {"https://lab.example/animatronicInfo.php?id=17&utm=x", "animatronicInfo", "17&utm=x", std::nullopt},
        {"https://lab.example/animatronicInfo.php?id=99999999999", "animatronicInfo", "99999999999", std::nullopt},
        {"https://lab.example/animatronicInfo.php?id=%31%37", "animatronicInfo", "%31%37", std::nullopt},
        {"https://lab.example/createAnimatronic.php?id=17", "createAnimatronic", "17", 17},
        {"https://lab.example/", "", "", std::nullopt},
        {"https://lab.example", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto address = DeepLinkAddress::Read(c.url);
        // Even a link with no path must give an address, with page and id text empty.
        ASSERT_TRUE(address);
        EXPECT_EQ(address->page, c.page);
        EXPECT_EQ(address->idText, c.idText);
        EXPECT_EQ(address->DecimalId(), c.id);
    }
}

TEST(DeepLinkAddressTest, AnAddressThatIsNotAbsoluteNamesNothing) {
    // The first two have no scheme, "://x/y" has an empty one, and "1ab" starts with a digit,
    // which a scheme may not.
    for (const char* url :
         {"animatronicInfo.php?id=17", "/home/ann/animatronicInfo.php?id=17", "", "://x/y", "1ab:x"}) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(DeepLinkAddress::Read(url));
    }
}

}  // namespace
}  // namespace hollowtide
