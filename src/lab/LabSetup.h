// Sets the lab up for a run: the API base address (HOLLOWTIDE_LAB_URL, then --lab-url) and the driver's lab
// commands (lab-call, lab-wait, lab-cache).
#pragma once

namespace hollowtide {

void RegisterLab();
/// The driver's lab commands alone (tests).
void RegisterLabCommands();

}  // namespace hollowtide
