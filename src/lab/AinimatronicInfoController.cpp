/*
 * Fills the page of one animatronic and handles its buttons. The reply to a like request drives
 * it: OnLikeReply looks the record up in the cache and shows it, or starts one cache update that
 * shows it at the end. ShowRecord sets info_, and until then sharing and the creator's page do
 * nothing.
 */
#include "lab/AinimatronicInfoController.h"

#include "lab/AnimatronicsCacheManager.h"
#include "lab/ErrorMessage.h"
#include "lab/LabPicture.h"
#include "lab/LabStrings.h"
#include "lab/QornApi.h"
#include "lab/ShareAnimatronic.h"
#include "lab/Toast.h"
#include "lab/UserProfileController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hollowtide {

namespace {

// A missing value blanks the label, so no text of an earlier record stays behind.
void SetText(ht::Text* label, const std::optional<std::string>& value) {
    if (label) label->text = value.value_or("");
}

}  // namespace

std::string AinimatronicInfoController::PageLink(int id) {
    return QornApi::BaseUrl() + "animatronicInfo.php?id=" + std::to_string(id);
}

void AinimatronicInfoController::Start() {
    // The page asks for the like state first, because that reply also tells whether the server
    // knows the id and brings the like count for the record.
    auto check = QornApi::CheckLike(
        animatronicId, [this](auto error, bool liked, int likes) { OnLikeReply(std::move(error), liked, likes); });
    StartRoutine(std::move(check));
}

void AinimatronicInfoController::OnLikeReply(std::optional<std::string> error, bool liked, int likes) {
    // Tested ahead of the general error branch, which would only report it and leave the player on
    // an empty page.
    if (error && *error == "Not found") return NotFound();
    if (error) {
        ErrorMessage::ReportFailure(*error);
        return;
    }
    // Stored before the check for a running update, so the latest reply wins: if the first brings
    // 4 likes and a second brings 5 while the cache loads, the page shows 5.
    pendingLiked_ = liked;
    pendingLikes_ = likes;
    if (updatingCache_) return;  // the update under way shows this reply when it ends
    if (AnimatronicInfoPtr record = AnimatronicsCacheManager::GetAnimatronic(animatronicId, likes))
        return ShowRecord(record, liked);
    // The server knows it and the cache does not: a creation newer than the last update (a link to it).
    updatingCache_ = true;
    StartRoutine(UpdateCacheThenShow());
}

// The callback writes to this routine's locals by reference; they stay alive across the co_await
// because they live in the coroutine's frame.
ht::TimedRoutine AinimatronicInfoController::UpdateCacheThenShow() {
    ht::Log::Info("Animatronic %d is not cached yet: updating the cache", animatronicId);
    std::optional<std::string> failure;
    bool answered = false;
    auto update = AnimatronicsCacheManager::LoadAnimatronics([&](auto error, auto) {
        answered = true;
        failure = std::move(error);
    });
    co_await update;
    // Cleared before the outcome is looked at, so that after a failure a later reply can start
    // another update.
    updatingCache_ = false;
    if (failure) {
        ErrorMessage::ReportFailure(*failure);
        co_return;
    }
    // If the callback gave no answer, or the id is still absent after the update, the page ends as
    // not found.
    AnimatronicInfoPtr record = answered ? AnimatronicsCacheManager::GetAnimatronic(animatronicId, pendingLikes_)
                                         : nullptr;
    if (!record) co_return NotFound();
    ShowRecord(record, pendingLiked_);
}

void AinimatronicInfoController::NotFound() {
    Toast::ShowToast(LabText("animatronic_not_found"));
    // Dropped from the cache before the lab scene is loaded, so the cache no longer offers it
    // there.
    AnimatronicsCacheManager::RemoveAnimatronic(animatronicId);
    ht::SceneManager::LoadScene("CreativeAnimatronicsLab");
}

void AinimatronicInfoController::ShowRecord(const AnimatronicInfoPtr& record, bool liked) {
    // Compared before info_ is replaced. A reply to a like shows the same record again, and this
    // spares loading its picture a second time.
    const bool samePicture = info_ && info_->image == record->image;
    info_ = record;
    SetText(AnimatronicNameText, record->name);
    SetText(AnimatronicDescriptionText, record->description);
    SetText(LanguageText, record->language);
    SetText(CreatorUsernameText, record->creatorUsername);
    SetText(CreatedAtText, record->created_at);
    if (LikesText) LikesText->text = std::to_string(record->likes);
    ShowLike(liked);
    if (AnimatronicImage && !samePicture) LoadLabPicture(*AnimatronicImage, record->image);
}

void AinimatronicInfoController::ShowLike(bool liked) {
    if (LikeImage) LikeImage->sprite = liked ? ActiveLikeSprite : InactiveLikeSprite;
}

void AinimatronicInfoController::Like() {
    auto like = QornApi::Like(
        animatronicId, [this](auto error, bool liked, int likes) { OnLikeReply(std::move(error), liked, likes); });
    StartRoutine(std::move(like));
    // The button flips at once instead of waiting for the server; the sprite itself tells the
    // current state. A successful reply then sets it to what the server says.
    if (LikeImage) ShowLike(LikeImage->sprite != ActiveLikeSprite);
}

void AinimatronicInfoController::Share() {
    if (!info_ || !share) return;
    share->Share(info_->name.value_or(""), PageLink(animatronicId));
}

void AinimatronicInfoController::OpenReportWindow() {
    if (ReportWindow) ReportWindow->SetActive(true);
}

void AinimatronicInfoController::OpenCreatorInfo() {
    if (!info_) return;
    // The id is passed through a static member, set before the load because LoadScene is given
    // only a scene name.
    UserProfileController::userId = info_->creatorId.value_or("");
    ht::SceneManager::LoadScene("UerProfile");
}

void AinimatronicInfoController::Close() { ht::SceneManager::LoadScene("CreativeAnimatronicsLab"); }

}  // namespace hollowtide
