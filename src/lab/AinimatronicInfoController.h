// The info screen of one animatronic (scene "AnimatronicInfo"). Which one it shows travels in `animatronicId`:
// whoever opens the screen (a card, a deep link) sets it first, then loads the scene. The screen asks the server
// whether this device likes it and how many likes it has, and shows the cached record with that count; a record
// the cache does not hold yet (a link to a new creation) is fetched by bringing the cache up to date first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "lab/AnimatronicInfo.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Image;
class Text;
}  // namespace ht

namespace hollowtide {

class ShareAnimatronic;

class AinimatronicInfoController : public ht::Component {
public:
    /// The `id` of the animatronic the info screen shows; kept across scenes for the life of the app.
    static inline int32_t animatronicId = 1;

    ht::Text* AnimatronicNameText = nullptr;
    ht::Text* AnimatronicDescriptionText = nullptr;
    ht::Text* LanguageText = nullptr;
    ht::Text* CreatorUsernameText = nullptr;
    ht::Text* CreatedAtText = nullptr;
    ht::Text* LikesText = nullptr;
    ht::Image* AnimatronicImage = nullptr;
    ht::Image* LikeImage = nullptr;
    ht::SpritePtr ActiveLikeSprite, InactiveLikeSprite;
    ht::GameObject* ReportWindow = nullptr;
    ShareAnimatronic* share = nullptr;

    /// The record shown, or null before the first like reply.
    const AnimatronicInfoPtr& info() const { return info_; }

    /// Bound to the like button: asks the server to turn the like over, and turns the icon over at once.
    void Like();
    /// Bound to the share button: the animatronic's page link (nothing before a record is shown).
    void Share();
    void OpenReportWindow();
    /// Bound to the creator's name: that creator's profile (nothing before a record is shown).
    void OpenCreatorInfo();
    /// Bound to the back button (and Escape): back to the lab.
    void Close();

    /// The reply to CheckLike and to Like alike: the last one to arrive decides the count and the icon.
    void OnLikeReply(std::optional<std::string> error, bool liked, int likes);

    /// The web page of an animatronic: the API base address, "animatronicInfo.php?id=" and the id.
    static std::string PageLink(int id);

    void Start() override;

private:
    void ShowRecord(const AnimatronicInfoPtr& record, bool liked);
    void ShowLike(bool liked);
    void NotFound();
    ht::TimedRoutine UpdateCacheThenShow();

    AnimatronicInfoPtr info_;
    // While the cache is brought up to date for a record it lacked, the latest like reply waits here.
    bool updatingCache_ = false;
    bool pendingLiked_ = false;
    int pendingLikes_ = 0;
};

}  // namespace hollowtide
