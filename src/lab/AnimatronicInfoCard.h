// One card of the lab's grids (the lab's list, a creator's profile): a creation's picture, name and author. A tap
// opens its info screen. Cards are made from a card layout (assets/Layouts/AnimatronicInfoCard.layout), named
// "Card <id>", and glide to a new cell when the grid's order changes.
#pragma once

#include <string>

#include "lab/AnimatronicInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace ht

namespace hollowtide {

class AnimatronicInfoCard : public ht::Component {
public:
    AnimatronicInfoPtr animatronicCardInfo;
    ht::Text* NameText = nullptr;
    ht::Text* AuthorNameText = nullptr;
    ht::Image* AnimatronicImage = nullptr;
    /// Seconds a glide takes.
    float moveDuration = 1;

    /// Glides to a cell of the grid (the card's anchored position in the grid's content); a glide under way
    /// gives way to the new one.
    void MoveTo(ht::Vec3 targetPosition);
    /// Opens the info screen on this card's creation.
    void OpenAnimatronicInfoScreen();

    /// Where the card stands now in the grid's content (x right, y up, from the content's top-left corner).
    ht::Vec3 LocalPosition() const;
    bool gliding() const { return static_cast<bool>(moveRoutine); }

    /// Fills the labels, starts the picture's download and makes the card's own button open the info screen.
    void Start() override;

    /// A card for `record` built from the card layout at `layoutPath` under `parent` (the grid's content), its
    /// centre at `cell`.
    static AnimatronicInfoCard& Make(ht::GameObject& parent, const std::string& layoutPath, AnimatronicInfoPtr record,
                                     ht::Vec3 cell);

private:
    ht::TimedRoutine Glide(ht::Vec3 target);
    void PutAt(ht::Vec3 position);

    ht::RoutineHandle moveRoutine;
};

}  // namespace hollowtide
