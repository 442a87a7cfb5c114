// The night's scripted touches that have nothing to do with the enemies: the fool on the outdoor camera (murdered
// part-way through night 4), a one-off sound on nights 2 and 6, the gift of night 6, the ghost of night 7 and the
// closed right door of nights 1 and 2.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ht {
class GameObject;
class Image;
}  // namespace ht

namespace hollowtide {

class Ghost;
class Gift;

class UniqueEventsController : public ht::Component {
public:
    /// The right door is closed on the first two nights.
    static bool RightDoorIsClose();

    // Set by the scene.
    ht::Image* foolImage = nullptr;
    Gift* gift = nullptr;
    ht::GameObject* officeRightDoor = nullptr;
    Ghost* ghost = nullptr;

    /// The fool picture's anchors for poses 0 (before the murder), 1 (the murder) and 2 (after it).
    std::array<ht::Vec2, 3> foolAnchorMax{{{0.312f, 0.6916667f}, {0.4715566f, 0.4666667f}, {0.4548969f, 0.6116667f}}};
    std::array<ht::Vec2, 3> foolAnchorMMin{{{0, 0.3816667f}, {0, 0.21f}, {0, 0.26f}}};

    void setFoolSprite(int pose);

    void Start() override;

private:
    ht::TimedRoutine MurderRoutine();
    ht::TimedRoutine EventSoundRoutine();
};

}  // namespace hollowtide
