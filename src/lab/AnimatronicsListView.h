// The lab's grid of the players' creations: filled from the local cache, brought up to date when the lab opens,
// sorted three ways, filtered by the creation's language, and grown a page at a time as the player scrolls
// towards its foot. When the order or the filter changes, the cards that stay glide to their new cells.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lab/AnimatronicInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace ht {
class RectTransform;
class Text;
}  // namespace ht

namespace hollowtide {

class AnimatronicInfoCard;

enum class Sort { Default = 0, Likes = 1, Date = 2 };
enum class FilterLanguage { All = 0, En = 1, Es = 2, Pt = 3, Ua = 4, Ru = 5, Pl = 6 };

/// The grid's arithmetic: where a card's centre stands, and how tall the content is.
struct GridMetrics {
    float cardWidth = 0, cardHeight = 0;
    float availableWidth = 0, availablHeight = 0;
    float horizontalSpacing = 0, verticalSpacing = 0;
    int maxCardsPerRow = 0, verticalCount = 0;

    /// Measures a visible area for cards of that size: one row more than fits whole, as many whole cards a row
    /// as fit, and the gaps (the divisor is the number of cards plus 2, so the right margin is the wider).
    static GridMetrics Measure(float cardWidth, float cardHeight, float availableWidth, float availablHeight);
    int PageSize() const { return maxCardsPerRow * verticalCount; }
    /// The centre of cell i in the content (x right, y up, from its top-left corner).
    ht::Vec3 Cell(int i) const;
    /// The content's height for n cards.
    float ContentHeight(int n) const;
};

class AnimatronicsListView : public ht::Component {
public:
    /// The card layout each card is built from (assets/Layouts/...).
    std::string cardLayout = "Layouts/AnimatronicInfoCard";
    /// A card of that layout kept hidden in the scene: its rectangle gives the card size.
    ht::RectTransform* AnimatroncInfoCardTemplate = nullptr;
    /// The scroll view's content: the cards' parent; its rectangle gives the visible area, and its size is set to
    /// fit the cards.
    ht::RectTransform* ListTransform = nullptr;
    ht::Text* LoadingStatusText = nullptr;

    GridMetrics grid;
    /// The records in display order (filtered and sorted); none until the first list came.
    std::optional<std::vector<AnimatronicInfoPtr>> animatroniList;
    /// The live cards by record object (identity, not id).
    std::map<AnimatronicInfoPtr, AnimatronicInfoCard*> animatronicInfoCards;
    Sort sort = Sort::Default;
    FilterLanguage filterLanguage = FilterLanguage::All;
    /// How many records of animatroniList, from the first, have cards.
    int showedAnimatronicsNumber = 0;
    /// The order and filter the grid is shown in: the first list comes newest first and unfiltered whatever was
    /// chosen while it loaded, so these can differ from `sort` and `filterLanguage` until the next rebuild.
    Sort shownSort = Sort::Default;
    FilterLanguage shownFilter = FilterLanguage::All;

    /// Bound to the sort buttons ("Default", "Likes", "Date"); another text leaves the order as it is.
    void SortBy(const std::string& sortby);
    /// Bound to the filter buttons ("All", "En", "Es", "Pt", "Ua", "Ru", "Pl"); another text leaves the filter.
    void FilterByLanguage(const std::string& language);
    /// The scroll view's position (y 0 at the foot): within the last tenth, the next page of cards.
    void OnScrollList(ht::Vec2 position);
    /// Rebuilds the grid from the cache in the chosen order and filter, reusing the cards that stay.
    void UpdateList();

    /// Brings the cache up to date and shows "loading" until it has.
    void Start() override;

    /// Raised after the grid changed (a list came, a page was added, UpdateList): the sort and filter controls
    /// show the order and filter the grid is in.
    ht::Event<> onChanged;

    /// The records of `language` (All: every one) in the order `sort`, stably (equal keys keep the given order).
    /// `nowSeconds` is the moment the popularity is measured at (seconds since 1970, UTC).
    static std::vector<AnimatronicInfoPtr> Arrange(const std::vector<AnimatronicInfoPtr>& records, Sort sort,
                                                   FilterLanguage language, double nowSeconds);
    /// The popularity of a creation for the Likes order, measured at `nowSeconds`; NaN when a date cannot be read.
    static double PopularityScore(const AnimatronicInfo& record, double nowSeconds);
    /// The `language` text a filter keeps; empty for All.
    static const std::string& LanguageOf(FilterLanguage filter);
    static std::optional<Sort> SortNamed(const std::string& name);
    static std::optional<FilterLanguage> FilterNamed(const std::string& name);

private:
    void OnList(std::optional<std::string> error, std::optional<std::vector<AnimatronicInfoPtr>> records);
    void AddCards(int startIndex, int endIndex);
    void SetContentSize(float height);
    AnimatronicInfoCard& MakeCard(const AnimatronicInfoPtr& record, int cell);
};

}  // namespace hollowtide
