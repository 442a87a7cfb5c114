/*
 * Shows the cached records as a paged grid of cards that can be sorted and filtered. Start loads
 * the list, and OnList measures the grid and adds the first page; scrolling near the foot adds
 * further pages, while a change of sort or filter rearranges the records from the cache. Cards are
 * kept in a map by record pointer, so a record that stays shown keeps its card and glides to its
 * new cell. A grid with no cards per row marks the state before a usable measurement, in which
 * paging and rearranging do nothing but announce the change.
 */
#include "lab/AnimatronicsListView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "lab/AnimatronicInfoCard.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/ErrorMessage.h"
#include "lab/LabStrings.h"
#include "lab/TimeUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hollowtide {

namespace {

constexpr double kSecondsPerDay = 86400;
// Scrolled this close to the foot (of 1), the next page comes.
constexpr float kPagingZone = 0.1f;

double NowSeconds() { return std::chrono::duration<double>(TimeUtils::Now().time_since_epoch()).count(); }

}  // namespace

// For cards of 300 by 400 in an area of 1000 by 1000 this gives 3 cards per row, 3 rows (2 whole
// ones and one more for the part left over) and a horizontal gap of (1000 - 900) / 5 = 20. An area
// narrower than a card gives 0 cards per row, which callers must check before using Cell or
// ContentHeight.
GridMetrics GridMetrics::Measure(float cardWidth, float cardHeight, float availableWidth, float availablHeight) {
    GridMetrics g;
    g.cardWidth = cardWidth;
    g.cardHeight = cardHeight;
    g.availableWidth = availableWidth;
    g.availablHeight = availablHeight;
    g.verticalCount = static_cast<int>(availablHeight / cardHeight) + 1;
    g.maxCardsPerRow = static_cast<int>(std::floor(availableWidth / cardWidth));
    g.verticalSpacing = 10;
    // Dividing by two more than the number of cards keeps the divisor above zero even when no card
    // fits.
    g.horizontalSpacing = (availableWidth - cardWidth * static_cast<float>(g.maxCardsPerRow)) /
                          static_cast<float>(g.maxCardsPerRow + 2);
    return g;
}

// The centre of cell i, filled row by row, with y negative downwards. For 300 by 400 cards, 3 per
// row and gaps of 20 and 10, cell 4 is column 1, row 1: x = 20 + 150 + 320 = 490 and y = -410 - 10
// - 200 = -620.
ht::Vec3 GridMetrics::Cell(int i) const {
    const int column = i % maxCardsPerRow, row = i / maxCardsPerRow;
    const float x = horizontalSpacing + cardWidth * 0.5f + (horizontalSpacing + cardWidth) * static_cast<float>(column);
    const float y = -(cardHeight + verticalSpacing) * static_cast<float>(row) - verticalSpacing - cardHeight * 0.5f;
    return {x, y, 0};
}

// A started row counts in full: 7 cards at 3 per row take 3 rows, so with a height of 400 and a
// gap of 10 the content is 20 + 3 * 410 = 1250 high.
float GridMetrics::ContentHeight(int n) const {
    const float rows = std::ceil(static_cast<float>(n) / static_cast<float>(maxCardsPerRow));
    return 2 * verticalSpacing + rows * (verticalSpacing + cardHeight);
}

// Indexed by the enum's value, as is the table in FilterNamed; a new language needs the same
// position in the enum and in both tables. The names must match the records' language text
// exactly.
const std::string& AnimatronicsListView::LanguageOf(FilterLanguage filter) {
    static const std::string names[] = {"", "English", "Español", "Português", "Українська", "Русский", "Polski"};
    return names[static_cast<int>(filter)];
}

// An unknown name gives no value, and SortBy then keeps the current order.
std::optional<Sort> AnimatronicsListView::SortNamed(const std::string& name) {
    if (name == "Default") return Sort::Default;
    if (name == "Likes") return Sort::Likes;
    if (name == "Date") return Sort::Date;
    return std::nullopt;
}

std::optional<FilterLanguage> AnimatronicsListView::FilterNamed(const std::string& name) {
    static const char* names[] = {"All", "En", "Es", "Pt", "Ua", "Ru", "Pl"};
    for (int i = 0; i < 7; ++i)
        if (name == names[i]) return static_cast<FilterLanguage>(i);
    return std::nullopt;
}

// Likes per five days of age at the last update, plus the likes weighted by the share of the
// record's life since that update. With 80 likes, created 10 days ago and updated 2 days ago: 80 /
// (8 * 5) + (2 / 10) * 80 = 2 + 16 = 18. An unreadable or missing date gives NaN, which Arrange
// sorts last.
double AnimatronicsListView::PopularityScore(const AnimatronicInfo& record, double nowSeconds) {
    const auto created = TimeUtils::Seconds(record.created_at.value_or(""));
    const auto updated = TimeUtils::Seconds(record.lastTimeLikesUpdate.value_or(""));
    if (!created || !updated) return std::numeric_limits<double>::quiet_NaN();
    const double age = (nowSeconds - *created) / kSecondsPerDay;
    const double ageAtUpdate = (*updated - *created) / kSecondsPerDay;
    const double sinceUpdate = (nowSeconds - *updated) / kSecondsPerDay;
    const double likes = record.likes;
    return likes / (ageAtUpdate * 5.0) + (sinceUpdate / age) * likes;
}

// Returns a new list of the same record objects, without nulls, and leaves the input alone. The
// time matters for Sort::Likes alone, so other callers may pass 0. The sorts are stable: ties keep
// the order of the input.
std::vector<AnimatronicInfoPtr> AnimatronicsListView::Arrange(const std::vector<AnimatronicInfoPtr>& records, Sort sort,
                                                              FilterLanguage language, double nowSeconds) {
    std::vector<AnimatronicInfoPtr> kept;
    kept.reserve(records.size());
    const std::string& wanted = LanguageOf(language);
    for (const AnimatronicInfoPtr& r : records)
        if (r && (language == FilterLanguage::All || r->language.value_or("") == wanted)) kept.push_back(r);

    // Dates are compared as text, which matches time order only while created_at is written with
    // the largest unit first and fixed widths. A missing date counts as "": last under Default,
    // first under Date.
    auto createdAt = [](const AnimatronicInfoPtr& r) -> const std::string& {
        static const std::string none;
        return r->created_at ? *r->created_at : none;
    };
    switch (sort) {
        case Sort::Default:
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const auto& a, const auto& b) { return createdAt(a) > createdAt(b); });
            break;
        case Sort::Date:
            std::stable_sort(kept.begin(), kept.end(),
                             [&](const auto& a, const auto& b) { return createdAt(a) < createdAt(b); });
            break;
        case Sort::Likes: {
            // Each score once; a score that is not a number (a date that cannot be read, 0 / 0) goes last, so
            // that the order stays an order.
            std::vector<std::pair<double, AnimatronicInfoPtr>> scored;
            scored.reserve(kept.size());
            for (auto& r : kept) {
                // The score is taken before the record is moved out of `kept`; the loop after the
                // sort fills the emptied slots again.
                const double s = PopularityScore(*r, nowSeconds);
                scored.emplace_back(std::isnan(s) ? -std::numeric_limits<double>::infinity() : s, std::move(r));
            }
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            for (size_t i = 0; i < scored.size(); ++i) kept[i] = std::move(scored[i].second);
            break;
        }
    }
    return kept;
}

void AnimatronicsListView::Start() {
    StartRoutine(AnimatronicsCacheManager::LoadAnimatronics(
        [this](std::optional<std::string> error, std::optional<std::vector<AnimatronicInfoPtr>> records) {
            OnList(std::move(error), std::move(records));
        }));
    if (LoadingStatusText) LoadingStatusText->text = LabText("loading");
}

// On an error or an empty list it returns before the grid is measured, so the sort and filter
// controls make no cards afterwards.
void AnimatronicsListView::OnList(std::optional<std::string> error,
                                  std::optional<std::vector<AnimatronicInfoPtr>> records) {
    if (error) {
        ErrorMessage::ReportFailure(*error);
        return;
    }
    if (!records || records->empty()) {
        if (LoadingStatusText) LoadingStatusText->text = LabText("animatronics_not_found");
        return;
    }
    if (LoadingStatusText) LoadingStatusText->text.clear();
    // The first list is newest first, whatever the controls were set to while it loaded.
    animatroniList = Arrange(*records, Sort::Default, FilterLanguage::All, 0);
    shownSort = Sort::Default;
    shownFilter = FilterLanguage::All;
    // The template serves here just for its size; the cards themselves are built from cardLayout.
    const ht::Vec2 card = AnimatroncInfoCardTemplate ? AnimatroncInfoCardTemplate->sizeDelta() : ht::Vec2{1, 1};
    const ht::Vec2 area = ListTransform ? ListTransform->sizeDelta() : ht::Vec2{};
    grid = GridMetrics::Measure(card.x, card.y, area.x, area.y);
    ht::Log::Info("%d %d", grid.verticalCount, grid.maxCardsPerRow);
    if (grid.maxCardsPerRow <= 0) {
        ht::Log::Error("lab: the grid (%.0f wide) is narrower than a card (%.0f)", area.x, card.x);
        return;
    }
    AddCards(0, std::min(grid.PageSize(), static_cast<int>(animatroniList->size())));
}

// Needs a non-null ListTransform and a measured grid; both callers check the first, and the grid
// is checked before they get here.
AnimatronicInfoCard& AnimatronicsListView::MakeCard(const AnimatronicInfoPtr& record, int cell) {
    return AnimatronicInfoCard::Make(ListTransform->gameObject(), cardLayout, record, grid.Cell(cell));
}

void AnimatronicsListView::SetContentSize(float height) {
    if (ListTransform) ListTransform->SetSizeDelta({grid.availableWidth, height});
}

// Adds cards for the half-open range from startIndex to endIndex. The content is made just high
// enough for the cards shown so far, and endIndex becomes the start of the next page.
void AnimatronicsListView::AddCards(int startIndex, int endIndex) {
    if (!ListTransform || !animatroniList) return;
    for (int i = startIndex; i < endIndex; ++i) {
        const AnimatronicInfoPtr& record = (*animatroniList)[static_cast<size_t>(i)];
        // The map's key shares ownership of the record, so its address cannot be reused by another
        // record while the card is listed.
        animatronicInfoCards[record] = &MakeCard(record, i);
    }
    SetContentSize(grid.ContentHeight(endIndex));
    showedAnimatronicsNumber = endIndex;
    onChanged.Raise();
}

void AnimatronicsListView::OnScrollList(ht::Vec2 position) {
    if (position.y >= kPagingZone || !animatroniList || grid.maxCardsPerRow <= 0) return;
    const int count = static_cast<int>(animatroniList->size());
    if (showedAnimatronicsNumber >= count) return;
    // With 20 records and a page of 9, the calls add 0 to 8, then 9 to 17, then 18 and 19; after
    // that the check above returns early.
    AddCards(showedAnimatronicsNumber, std::min(showedAnimatronicsNumber + grid.PageSize(), count));
}

void AnimatronicsListView::SortBy(const std::string& sortby) {
    if (auto chosen = SortNamed(sortby)) sort = *chosen;
    UpdateList();
}

void AnimatronicsListView::FilterByLanguage(const std::string& language) {
    if (auto chosen = FilterNamed(language)) filterLanguage = *chosen;
    UpdateList();
}

// Starts from the cache rather than from the list on show, so records merged or removed since then
// are taken into account. The new map collects the cards to keep; whatever is left in the old map
// alone is destroyed.
void AnimatronicsListView::UpdateList() {
    // Until the first list has measured the grid there are no cells to put cards in.
    if (grid.maxCardsPerRow <= 0 || !ListTransform) {
        onChanged.Raise();
        return;
    }
    std::map<AnimatronicInfoPtr, AnimatronicInfoCard*> cards;
    animatroniList = Arrange(AnimatronicsCacheManager::GetCachedAnimatronics(), sort, filterLanguage, NowSeconds());
    shownSort = sort;
    shownFilter = filterLanguage;
    const int count = static_cast<int>(animatroniList->size());
    // The number shown is left as it was, so a later filter with results can show as many cards as
    // before.
    if (count == 0) {
        for (auto& [record, card] : animatronicInfoCards) ht::GameObject::Destroy(card->gameObject());
        animatronicInfoCards.clear();
        if (LoadingStatusText) LoadingStatusText->text = LabText("animatronics_not_found");
        SetContentSize(grid.availablHeight);
        onChanged.Raise();
        return;
    }
    if (LoadingStatusText) LoadingStatusText->text.clear();
    // Keeps the pages already opened, with at least one page and at most the whole list: with a
    // page of 9 and 18 shown, 30 records give 18 and 12 records give 12.
    showedAnimatronicsNumber = std::min(std::max(grid.PageSize(), showedAnimatronicsNumber), count);
    for (int i = 0; i < showedAnimatronicsNumber; ++i) {
        const AnimatronicInfoPtr& record = (*animatroniList)[static_cast<size_t>(i)];
        // Found by object, not by id: a record replaced in a merge gets a new card, and its old
        // one is destroyed below.
        if (auto found = animatronicInfoCards.find(record); found != animatronicInfoCards.end()) {
            found->second->MoveTo(grid.Cell(i));
            cards[record] = found->second;
            ht::Log::Info("%s", record->name.value_or("").c_str());
        } else {
            AnimatronicInfoCard& card = MakeCard(record, i);
            cards[record] = &card;
        }
    }
    SetContentSize(grid.ContentHeight(showedAnimatronicsNumber));
    // Has to run before the old map is overwritten, since that map is what still leads to the
    // cards no longer wanted.
    for (auto& [record, card] : animatronicInfoCards)
        if (!cards.count(record)) ht::GameObject::Destroy(card->gameObject());
    animatronicInfoCards = std::move(cards);
    onChanged.Raise();
}

}  // namespace hollowtide
