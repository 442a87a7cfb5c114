// The lab screen's two ways out: to the creation screen, and back to the main menu.
#pragma once

#include "platform/core/Component.h"

namespace hollowtide {

class LabController : public ht::Component {
public:
    void OpenCreateAnimatronicScreen();
    void Close();
};

}  // namespace hollowtide
