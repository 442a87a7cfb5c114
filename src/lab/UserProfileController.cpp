/*
 * Asks the server for the creator's name, and only once it arrives builds the cards, because the
 * cache lookup takes that name with the id. The static `userId` drives the request, the lookup and
 * the shared link, so it must be set before Start runs.
 */
#include "lab/UserProfileController.h"

#include <cmath>

#include "lab/AnimatronicInfoCard.h"
#include "lab/AnimatronicsCacheManager.h"
#include "lab/AnimatronicsListView.h"
#include "lab/ErrorMessage.h"
#include "lab/QornApi.h"
#include "lab/ShareAnimatronic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hollowtide {

// The base address ends with "/", so no separator is added; id "7" ends the link with
// "userInfo.php?id=7".
std::string UserProfileController::PageLink(const std::string& id) {
    return QornApi::BaseUrl() + "userInfo.php?id=" + id;
}

void UserProfileController::Start() {
    // On success `message` is the creator's name, on failure the reason.
    auto info = QornApi::GetUserInfo(userId, [this](const QornApi::Text& message, bool success) {
        if (success) {
            if (UsernameText) UsernameText->text = message.value_or("");
            return FillList(message.value_or(""));
        }
        const std::string text = "User Info Failed: " + message.value_or("");
        ErrorMessage::ReportFailure(text);
        ht::Log::Error("%s", text.c_str());
    });
    StartRoutine(std::move(info));
}

void UserProfileController::FillList(const std::string& username) {
    const std::vector<AnimatronicInfoPtr> records = AnimatronicsCacheManager::GetAnimatronicsByUserID(userId, username);
    if (!ListTransform || !AnimatroncInfoCardTemplate) return;
    const ht::Vec2 card = AnimatroncInfoCardTemplate->sizeDelta();
    const ht::Vec2 list = ListTransform->sizeDelta();
    // The lab's grid arithmetic, every card at once: no paging, sorting or filtering here.
    const GridMetrics grid = GridMetrics::Measure(card.x, card.y, list.x, list.y);
    // With no room for a single card, none is made and the list keeps its height.
    if (grid.maxCardsPerRow < 1) {
        ht::Log::Warning("The profile's list (%.0f wide) is narrower than a card (%.0f)", list.x, card.x);
        return;
    }
    for (size_t i = 0; i < records.size(); ++i)
        cards_.push_back(&AnimatronicInfoCard::Make(ListTransform->gameObject(), cardLayout, records[i],
                                                    grid.Cell(static_cast<int>(i))));
    // The width stays as it was; the height covers all records, since every card is laid out at
    // once.
    ListTransform->SetSizeDelta({list.x, grid.ContentHeight(static_cast<int>(records.size()))});
}

void UserProfileController::Share() {
    // The shared name is whatever the label shows at the tap.
    if (!share || !UsernameText) return;
    share->Share(UsernameText->text, PageLink(userId));
}

void UserProfileController::Close() { ht::SceneManager::LoadScene("CreativeAnimatronicsLab"); }

}  // namespace hollowtide
