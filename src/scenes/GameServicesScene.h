// The scene "GameServices": the main menu's game-services panel alone on a plain screen with the GPSButton that
// opens it, for rehearsing sign-in and cloud saves without the rest of the menu; and the driver command and the
// option that tell the provider how to answer.
//   gps signin|open|commit ok            the request succeeds again
//   gps signin|open|commit fail STATUS   the request fails with that status from now on
//   gps signout                          the player signs out; the next start of a GPS signs in again
//   gps cloud NAME TEXT                  the saved game NAME holds TEXT, as another device would have left it
//   --gps-fail REQUEST=STATUS            the same as `gps REQUEST fail STATUS`, for a played game
#pragma once

#include "platform/core/Scene.h"

namespace hollowtide {

void BuildGameServicesScene(ht::Scene& scene);
/// The scene, the command `gps` and the option `--gps-fail`.
void RegisterGameServicesScene();

}  // namespace hollowtide
