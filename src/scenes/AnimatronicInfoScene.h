// The scene "AnimatronicInfo": one animatronic of the lab in full, its likes, report and share.
#pragma once

namespace hollowtide {

void RegisterAnimatronicInfoScene();

}  // namespace hollowtide
