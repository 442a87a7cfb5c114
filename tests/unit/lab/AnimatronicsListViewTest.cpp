// The lab's grid: its arithmetic, its orders and filters, and the lab scene's grid against the real server
// (paging as the player scrolls, a filter that empties it, cards gliding to a new order, a failed load).
#include <cmath>
#include <limits>

#include "LabSceneFixture.h"
#include "lab/AinimatronicInfoController.h"
#include "lab/AnimatronicInfoCard.h"
#include "lab/AnimatronicsListView.h"
#include "lab/ErrorMessage.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace hollowtide::test {
namespace {

TEST(GridMetricsTest, AThousandByNineHundredAreaWithCardsOfThreeHundredByFourHundred) {
    // The arguments are card width, card height, area width and area height. Three cards of 300
    // fit across 1000, and the 100 left over is divided into five parts of 20.
    const GridMetrics g = GridMetrics::Measure(300, 400, 1000, 900);
    EXPECT_EQ(g.maxCardsPerRow, 3);
    EXPECT_FLOAT_EQ(g.horizontalSpacing, 20);  // (1000 - 900) / (3 + 2): the right margin is the wider
    EXPECT_EQ(g.verticalCount, 3);             // two whole rows and one more
    // A page is three cards a row times three rows. The extra row reaches below the visible area,
    // so a full page leaves something to scroll.
    EXPECT_EQ(g.PageSize(), 9);
    struct Case {
        int i;
        float x, y;
    };
    // Cells are card centres, with y falling downwards. Cell 0 is at 20 + 150 = 170 and -(10 +
    // 200) = -210. Each column adds 320 and each row takes off 410, so cell 4, second row and
    // second column, is at 490 and -620.
    for (const Case c : {Case{0, 170, -210}, Case{2, 810, -210}, Case{4, 490, -620}, Case{8, 810, -1030}}) {
        SCOPED_TRACE(c.i);
        EXPECT_FLOAT_EQ(g.Cell(c.i).x, c.x);
        EXPECT_FLOAT_EQ(g.Cell(c.i).y, c.y);
        EXPECT_FLOAT_EQ(g.Cell(c.i).z, 0);
    }
    // Each row takes 410 and 20 more is added once: three rows give 1250, four give 1660 and one
    // gives 430.
    EXPECT_FLOAT_EQ(g.ContentHeight(9), 1250);
    EXPECT_FLOAT_EQ(g.ContentHeight(10), 1660);  // a started row counts whole
    EXPECT_FLOAT_EQ(g.ContentHeight(3), 430);
}

using Records = std::vector<AnimatronicInfoPtr>;

std::vector<int> Ids(const Records& records) {
    std::vector<int> ids;
    for (const auto& r : records) ids.push_back(r->id);
    return ids;
}

AnimatronicInfoPtr Made(int id, std::string language, std::string createdAt, int likes = 0,
                        std::string likesUpdated = "") {
    // An empty likesUpdated leaves the value that Record gave, so tests that ignore likes need not
    // pass one.
    auto r = LabSceneTest::Record(id, std::move(language), std::move(createdAt), likes);
    if (!likesUpdated.empty()) r->lastTimeLikesUpdate = std::move(likesUpdated);
    return r;
}

TEST(ArrangeTest, OrdersAreStableAndFiltersCompareTheWholeText) {
    // In cache order (ascending id); 2 and 3 were made in the same second.
    const Records cache{Made(1, "English", "2026-12-01 10:00:00"), Made(2, "Polski", "2026-12-03 10:00:00"),
                        Made(3, "English", "2026-12-03 10:00:00"), Made(4, "Русский", "2026-12-02 10:00:00"),
                        Made(5, "english", "2026-12-04 10:00:00")};
    using L = FilterLanguage;
    struct Case {
        Sort sort;
        L filter;
        std::vector<int> ids;
    };
    // The default order is newest first and Date is oldest first, yet 2 stays before 3 in both, so
    // one cannot be made by reversing the other. Record 5 has "english" in lower case and is left
    // out by the En filter.
    for (const Case& c : {Case{Sort::Default, L::All, {5, 2, 3, 4, 1}}, Case{Sort::Date, L::All, {1, 4, 2, 3, 5}},
                          Case{Sort::Default, L::En, {3, 1}}, Case{Sort::Date, L::Ru, {4}},
                          Case{Sort::Default, L::Pl, {2}}, Case{Sort::Default, L::Es, {}}}) {
        SCOPED_TRACE(testing::Message() << int(c.sort) << " " << int(c.filter));
        EXPECT_EQ(Ids(AnimatronicsListView::Arrange(cache, c.sort, c.filter, 0)), c.ids);
    }
}

TEST(ArrangeTest, TimeTextsReadAsTheCalendarSays) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // An unreadable text gives no value, not 0, because 0 is the valid answer for the start of
    // 1970. The refused forms are a month of 13, a T between date and time, a one-digit hour, a
    // trailing Z and no text at all.
    for (const Case& c : {Case{"1970-01-01 00:00:00", 0.0}, Case{"2026-12-24 01:02:03", 1798074123.0},
                          Case{"2024-02-29 12:00:00", 1709208000.0}, Case{"2000-03-01 00:00:00", 951868800.0},
                          Case{"0001-01-01 00:00:00", -62135596800.0}, Case{"2026-13-01 00:00:00", std::nullopt},
                          Case{"2026-12-24T01:02:03", std::nullopt}, Case{"2026-12-24 1:02:03", std::nullopt},
                          Case{"2026-12-24 01:02:03Z", std::nullopt}, Case{"", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TimeUtils::Seconds(c.text), c.seconds);
    }
}

TEST(ArrangeTest, PopularityWeighsLikesByTheirAgeAndPutsUnreadableDatesLast) {
    const double now = *TimeUtils::Seconds("2026-12-11 00:00:00");
    // Made 10 days ago, likes counted 5 days after: 10 / (5 × 5) + (5 / 10) × 10 = 5.4.
    auto a = Made(1, "English", "2026-12-01 00:00:00", 10, "2026-12-06 00:00:00");
    EXPECT_DOUBLE_EQ(AnimatronicsListView::PopularityScore(*a, now), 5.4);
    // Likes counted the moment it was made: a division by zero, infinitely popular, and no failure.
    auto b = Made(2, "English", "2026-12-10 00:00:00", 1, "2026-12-10 00:00:00");
    EXPECT_TRUE(std::isinf(AnimatronicsListView::PopularityScore(*b, now)));
    auto c = Made(3, "English", "2026-12-09 00:00:00", 3, "2026-12-10 00:00:00");  // 3 / 5 + 0.5 × 3 = 2.1
    // The 5 in the first term is a fixed factor, multiplied by the days from creation to the like
    // count: 3 / (5 × 1) here. In record 1 that span happens to be five days too.
    EXPECT_DOUBLE_EQ(AnimatronicsListView::PopularityScore(*c, now), 2.1);
    auto d = Made(4, "English", "not a date", 50, "2026-12-10 00:00:00");
    EXPECT_TRUE(std::isnan(AnimatronicsListView::PopularityScore(*d, now)));
    auto e = Made(5, "English", "2026-12-10 00:00:00", 0, "2026-12-10 00:00:00");  // 0 / 0: not a number
    // Scores in order are infinity, 5.4 and 2.1, then the two that are not numbers, in cache
    // order. NaN compares false with everything, so a bare comparison of scores would break the
    // ordering rule that the standard sorts rely on.
    EXPECT_EQ(Ids(AnimatronicsListView::Arrange({a, b, c, d, e}, Sort::Likes, FilterLanguage::All, now)),
              (std::vector<int>{2, 1, 3, 4, 5}));
}

TEST(ArrangeTest, ControlNamesAreExact) {
    EXPECT_EQ(AnimatronicsListView::SortNamed("Likes"), Sort::Likes);
    // An unknown name gives no value instead of a default, which lets SortBy leave the present
    // order alone.
    EXPECT_EQ(AnimatronicsListView::SortNamed("likes"), std::nullopt);
    EXPECT_EQ(AnimatronicsListView::FilterNamed("Ua"), FilterLanguage::Ua);
    EXPECT_EQ(AnimatronicsListView::FilterNamed("Uk"), std::nullopt);
    EXPECT_EQ(AnimatronicsListView::LanguageOf(FilterLanguage::Ua), "Українська");
}

// The lab scene's grid: 1560 × 900 with cards of 360 × 440, so 4 a row, 3 rows a page, 12 cards a page.
class LabGridTest : public LabSceneTest {
protected:
    static constexpr int kPage = 12;

    /// `count` records, record i made i minutes after the first, in `languages` in turn.
    void SeedMany(int count, std::vector<std::string> languages = {"English"}) {
        // Ids and times rise together, so newest first means highest id first. The hour is i / 60,
        // so count must stay below 1440 for the times to be valid.
        Records records;
        for (int i = 1; i <= count; ++i) {
            char when[32];
            std::snprintf(when, sizeof when, "2026-12-01 %02d:%02d:00", i / 60, i % 60);
            // The language is picked by i modulo the number of languages, and i starts at 1: with
            // two languages the odd ids get the second and the even ids the first.
            records.push_back(Record(i, languages[static_cast<size_t>(i) % languages.size()], when));
        }
        SeedCache(records);
    }
    AnimatronicsListView& List() { return Get<AnimatronicsListView>("Canvas"); }
    ht::ScrollView& Scroll() { return Get<ht::ScrollView>("List"); }
    std::string Status() { return Get<ht::Text>("LoadingStatusText").text; }
    void OpenLab() {
        Load("CreativeAnimatronicsLab");
        // The list has no value until the load is done. A failed ASSERT leaves only this helper,
        // so the calling test would still go on.
        ASSERT_TRUE(RunUntil([&] { return List().animatroniList.has_value(); })) << Status();
        Frames(1);  // the new cards start
    }
    /// The cards on the screen (not on their way out), by name.
    std::vector<std::string> Cards() {
        std::vector<std::string> names;
        // Cards being removed can still be children for a while, so they are left out by their
        // pending flag.
        for (const auto& child : Object("ListTransform").children())
            if (!child->destroyPending()) names.push_back(child->name());
        return names;
    }
    /// The ids the grid shows, in its order.
    std::vector<int> Shown() {
        AnimatronicsListView& list = List();
        std::vector<int> ids;
        // This reads the grid's own list and count, while Cards reads the objects in the scene;
        // tests check both because the two could drift apart. The list must have been loaded
        // before the call.
        for (int i = 0; i < list.showedAnimatronicsNumber; ++i) ids.push_back((*list.animatroniList)[size_t(i)]->id);
        return ids;
    }
    AnimatronicInfoCard& Card(int id) { return Get<AnimatronicInfoCard>("ListTransform/Card " + std::to_string(id)); }
    static std::vector<int> Range(int from, int to, int step) {
        std::vector<int> ids;
        // Both ends are included and the sign of step picks the direction: Range(19, 1, -2) gives
        // 19, 17 and so on down to 1. A step of 0 must not be passed, since the loop could then
        // never end.
        for (int i = from; step > 0 ? i <= to : i >= to; i += step) ids.push_back(i);
        return ids;
    }
};

TEST_F(LabGridTest, TheFirstListShowsOnePageNewestFirstInItsCells) {
    SeedMany(30);
    OpenLab();
    AnimatronicsListView& list = List();
    EXPECT_EQ(list.grid.maxCardsPerRow, 4);
    EXPECT_EQ(list.grid.verticalCount, 3);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Cards().size(), size_t(kPage));
    EXPECT_EQ(Shown(), Range(30, 19, -1));
    // Newest first puts 30 in cell 0, so record 25 is in cell 5: the second row, second column of
    // a grid four wide.
    const ht::Vec3 cell5 = list.grid.Cell(5);
    EXPECT_FLOAT_EQ(Card(25).LocalPosition().x, cell5.x);
    EXPECT_FLOAT_EQ(Card(25).LocalPosition().y, cell5.y);
    EXPECT_EQ(Get<ht::Text>("ListTransform/Card 25/NameText").text, "Creation 25");
    EXPECT_EQ(Get<ht::Text>("ListTransform/Card 25/AuthorNameText").text, "Tester");
    // The scrolled height covers the 12 cards shown, not all 30 records, and grows as pages are
    // added.
    EXPECT_FLOAT_EQ(Object("ListTransform").GetComponent<ht::RectTransform>()->sizeDelta().y,
                    list.grid.ContentHeight(kPage));
}

TEST_F(LabGridTest, AShortListShowsEveryCardAtOnce) {
    SeedMany(3);
    OpenLab();
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Card 3", "Card 2", "Card 1"}));
    Scroll().SetVerticalNormalizedPosition(0);  // nothing to scroll, nothing more to show
    Frames(1);
    EXPECT_EQ(Cards().size(), 3u);
}

TEST_F(LabGridTest, ScrollingToTheFootAddsAPageAtATimeUntilAllAreShown) {
    SeedMany(30);
    OpenLab();
    Scroll().SetVerticalNormalizedPosition(0.5f);  // not near the foot yet
    Frames(1);
    EXPECT_EQ(List().showedAnimatronicsNumber, kPage);
    Scroll().SetVerticalNormalizedPosition(0.05f);
    Frames(1);
    // Two pages of 12 are 24 cards, from 30 down to 7. The next page has only six records left, so
    // the count must stop at 30 instead of reaching 36.
    EXPECT_EQ(Shown(), Range(30, 7, -1));
    EXPECT_EQ(Cards().size(), 24u);
    Scroll().SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_EQ(Shown(), Range(30, 1, -1));
    // Leaving the foot and coming back gives the paging another chance to run; with everything
    // shown it must add nothing.
    Scroll().SetVerticalNormalizedPosition(0.5f);
    Frames(1);
    Scroll().SetVerticalNormalizedPosition(0);
    Frames(1);
    EXPECT_EQ(Cards().size(), 30u);
}

TEST_F(LabGridTest, AFilterWithNoMatchEmptiesTheGridAndAllBringsItBack) {
    // The odd ids are Russian and the even ones English, ten of each, and none is Polish.
    SeedMany(20, {"English", "Русский"});
    OpenLab();
    Tap("FilterPl");
    EXPECT_EQ(List().filterLanguage, FilterLanguage::Pl);
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(Status(), "No animatronics found");
    const ht::Vec2 size = Object("ListTransform").GetComponent<ht::RectTransform>()->sizeDelta();
    // With no cards the content keeps the height of the visible area instead of shrinking to
    // nothing.
    EXPECT_FLOAT_EQ(size.y, List().grid.availablHeight);
    Tap("FilterRu");
    // The ten Russian records fit within one page of 12, so all of them show without scrolling.
    EXPECT_EQ(Shown(), Range(19, 1, -2));
    EXPECT_EQ(Status(), "");
    Tap("FilterAll");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Cards().size(), size_t(kPage));
    EXPECT_EQ(Shown(), Range(20, 9, -1));
}

TEST_F(LabGridTest, SortingByDateAfterScrollingKeepsTheCardsAndGlidesThem) {
    SeedMany(30);
    OpenLab();
    // A second page is brought in first, so the test can see that sorting keeps the 24 cards shown
    // and does not fall back to 12.
    Scroll().SetVerticalNormalizedPosition(0);
    Frames(1);
    ASSERT_EQ(Cards().size(), 24u);
    Tap("SortDate");
    EXPECT_EQ(List().sort, Sort::Date);
    EXPECT_EQ(Shown(), Range(1, 24, 1));  // oldest first, as many cards as before
    // Before the tap 30 to 7 were shown, afterwards 1 to 24. The 18 cards from 7 to 24 are in both
    // and are kept; six leave and six are made.
    EXPECT_EQ(Cards().size(), 30u - 6u);  // 25 to 30 leave, 1 to 6 come
    EXPECT_EQ(Find("ListTransform/Card 30"), nullptr);
    // Card 7 stays: the same object glides from its old cell to cell 6.
    AnimatronicInfoCard& seven = Card(7);
    // Card 7 was in cell 23, as 30 - 7, and is now seventh, in cell 6. The reference taken above
    // is used across the frames below, so the card must be the same living object throughout.
    const ht::Vec3 target = List().grid.Cell(6);
    Frames(10);
    EXPECT_TRUE(seven.gliding());
    // Strictly between the old and the new height, which rules out both a card that has not
    // started and one that jumped. Cell 23 is lower, so its y is the smaller.
    EXPECT_GT(seven.LocalPosition().y, List().grid.Cell(23).y);
    EXPECT_LT(seven.LocalPosition().y, target.y);
    // Ten frames have already passed, so waiting the full duration again goes beyond the end of
    // the glide.
    Seconds(seven.moveDuration);
    EXPECT_FALSE(seven.gliding());
    EXPECT_FLOAT_EQ(seven.LocalPosition().x, target.x);
    EXPECT_FLOAT_EQ(seven.LocalPosition().y, target.y);
    // A new card is in its cell at once.
    EXPECT_FLOAT_EQ(Card(1).LocalPosition().y, List().grid.Cell(0).y);
}

TEST_F(LabGridTest, AnUnknownSortKeepsTheOrder) {
    SeedMany(14);
    OpenLab();
    // Date is chosen first so that keeping the order differs visibly from falling back to the
    // default.
    Tap("SortDate");
    List().SortBy("Newest");
    EXPECT_EQ(List().sort, Sort::Date);
    EXPECT_EQ(Shown(), Range(1, 12, 1));
}

TEST_F(LabGridTest, AFilterChosenWhileLoadingMakesNoCardsAndTheListComesUnfiltered) {
    // The local server answers within the first frame, quicker than a finger: the controls are worked before the
    // scene's first frame, while the grid has not been measured.
    SeedMany(14, {"English", "Русский"});
    // The scene is up but no frame has run, so both choices below come before there is a list to
    // arrange.
    ASSERT_TRUE(ht::SceneManager::LoadNow("CreativeAnimatronicsLab"));
    List().FilterByLanguage("Ru");
    List().SortBy("Date");
    EXPECT_EQ(List().filterLanguage, FilterLanguage::Ru);
    EXPECT_TRUE(Cards().empty());
    ASSERT_TRUE(RunUntil([&] { return List().animatroniList.has_value(); }));
    // The first list ignores both choices: 14 down to 3 is the newest page of 12, with both
    // languages in it.
    EXPECT_EQ(Shown(), Range(14, 3, -1));
    EXPECT_EQ(List().sort, Sort::Date);  // the choice stays for the next rebuild
    // The buttons show what the grid shows.
    EXPECT_EQ(List().shownSort, Sort::Default);
    EXPECT_EQ(List().shownFilter, FilterLanguage::All);
    EXPECT_GT(Get<ht::Image>("SortDefault").color.r, Get<ht::Image>("SortDate").color.r);
    EXPECT_GT(Get<ht::Image>("FilterAll").color.r, Get<ht::Image>("FilterRu").color.r);
}

TEST_F(LabGridTest, ACardOpensItsInfoScreen) {
    // The card's tap changes scene, so the target must exist. An empty scene is registered only
    // when none has that name, as another test may have done it already.
    if (!ht::SceneManager::Has("AnimatronicInfo")) ht::SceneManager::Register("AnimatronicInfo", [](ht::Scene&) {});
    SeedMany(5);
    OpenLab();
    Tap("ListTransform/Card 4");
    Frames(1);
    // The id is read through the class, not an object, so it is there for the next scene after
    // this one is gone.
    EXPECT_EQ(AinimatronicInfoController::animatronicId, 4);
    EXPECT_EQ(Scene(), "AnimatronicInfo");
}

TEST_F(LabGridTest, TheKeyboardReachesTheControlsAndTheCards) {
    SeedMany(5);
    OpenLab();
    auto focusOn = [&](const std::string& name) {
        // The limit turns a control that Tab cannot reach into a failed test instead of an endless
        // loop. Each key press gets a frame to take effect, and nothing may be focused yet, hence
        // the null check.
        for (int i = 0; i < 80; ++i) {
            ht::Input::KeyPressed("Tab");
            Frames(1);
            const ht::Selectable* f = ht::FocusNavigator::focused();
            if (f && f->gameObject().name() == name) return true;
        }
        return false;
    };
    ASSERT_TRUE(focusOn("SortDate"));
    ht::Input::KeyPressed("Return");
    Frames(1);
    EXPECT_EQ(List().sort, Sort::Date);
    if (!ht::SceneManager::Has("AnimatronicInfo")) ht::SceneManager::Register("AnimatronicInfo", [](ht::Scene&) {});
    // All five records fit on one page, so card 2 is present in either order.
    ASSERT_TRUE(focusOn("Card 2"));
    ht::Input::KeyPressed("Return");
    Frames(2);
    EXPECT_EQ(AinimatronicInfoController::animatronicId, 2);
}

TEST_F(LabGridTest, AnEmptyLabSaysSo) {
    SeedCache({});
    Load("CreativeAnimatronicsLab");
    ASSERT_TRUE(RunUntil([&] { return Status() == "No animatronics found"; })) << Status();
    EXPECT_TRUE(Cards().empty());
}

TEST_F(LabGridTest, AFailedLoadShowsTheErrorPanelAndKeepsLoading) {
    UseServer("http://127.0.0.1:1/");  // nothing listens there
    Load("CreativeAnimatronicsLab");
    EXPECT_EQ(Status(), "Loading the creations…");
    // The trace is searched afresh on each call, so the wait below sees events as they arrive.
    auto failures = [&] { return trace.Where("analytics", "event", "AnimatronicsLabError"); };
    // The list and the name check fail alike; each is reported, and the panel shows the last.
    ASSERT_TRUE(RunUntil([&] { return failures().size() == 2; }));
    const auto events = failures();
    // The two failures may come in either order, so the loop looks for the list's message in both
    // instead of expecting it at a fixed place.
    bool listReported = false;
    for (const auto& e : events) {
        EXPECT_EQ(e["props"]["Source"], "CreativeAnimatronicsLab");
        listReported |= e["props"]["message"].get<std::string>().rfind("Error getting animatronics list: ", 0) == 0;
    }
    EXPECT_TRUE(listReported) << events[0] << events[1];
    EXPECT_TRUE(Object("ErrorMessage").activeSelf());
    // The later failure overwrites the earlier one in the panel, so its text is compared with the
    // last event.
    EXPECT_EQ(Get<ht::Text>("ErrorMessage/MessageText").text, events.back()["props"]["message"]);
    // A failure does not turn into "No animatronics found": that text is kept for a list that
    // loaded and had nothing to show.
    EXPECT_EQ(Status(), "Loading the creations…");
    EXPECT_TRUE(Cards().empty());
}

}  // namespace
}  // namespace hollowtide::test
