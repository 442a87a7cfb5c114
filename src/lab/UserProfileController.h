// The profile of one creator (scene "UerProfile"). Whose it is travels in `userId`: whoever opens the screen
// (the info screen's creator button, a deep link) sets it first, then loads the scene. The screen asks the server
// for the creator's current name, shows it, lays out the creator's cached creations as cards with that name, and
// shares the creator's page.
#pragma once

#include <string>
#include <vector>

#include "lab/AnimatronicInfo.h"
#include "platform/core/Component.h"

namespace ht {
class RectTransform;
class Text;
}  // namespace ht

namespace hollowtide {

class AnimatronicInfoCard;
class ShareAnimatronic;

class UserProfileController : public ht::Component {
public:
    /// The creator (a record's `creatorId`) whose profile is shown; kept across scenes for the life of the app.
    static inline std::string userId = "0";

    ht::Text* UsernameText = nullptr;
    /// The card layout each card is built from, and a card of it kept hidden in the scene: its rectangle gives
    /// the card's size.
    std::string cardLayout = "Layouts/AnimatronicInfoCard";
    ht::RectTransform* AnimatroncInfoCardTemplate = nullptr;
    /// The scroll view's content: the cards' parent, its width the list's; its height is set to fit the cards.
    ht::RectTransform* ListTransform = nullptr;
    ShareAnimatronic* share = nullptr;

    /// The cards made, in the cache's order.
    const std::vector<AnimatronicInfoCard*>& cards() const { return cards_; }

    /// Bound to the share button: the creator's page link with the name shown.
    void Share();
    /// Bound to the back button (and Escape): back to the lab.
    void Close();

    /// The web page of a creator: the API base address, "userInfo.php?id=" and the id.
    static std::string PageLink(const std::string& id);

    void Start() override;

private:
    void FillList(const std::string& username);

    std::vector<AnimatronicInfoCard*> cards_;
};

}  // namespace hollowtide
