// The main menu's game-services panel: the progress on this computer and in the cloud, Save and Load, and the
// provider's achievements and leaderboards screens (assets/Layouts/GPSPanel.layout).
#pragma once

#include "platform/core/GameObject.h"

namespace hollowtide {

/// Builds the panel under the menu's canvas, hidden, with the GPS component that signs in when the scene starts
/// on an active object beside it, and wires its buttons (its close button hides it). Returns "GPSPanel", which
/// the menu's GPSButton shows and hides.
ht::GameObject& BuildGpsPanel(ht::GameObject& canvas);

}  // namespace hollowtide
