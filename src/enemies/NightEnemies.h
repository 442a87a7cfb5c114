// The enemies' side of a night, wired in by the scene: the six walking enemies' updaters, and what the camera
// monitor's events do to the enemies (the watched room's figures, the shock that sends Bob back).
#pragma once

namespace hollowtide {

class CameraView;
class LeveController;

namespace NightEnemies {

/// Creates the updaters of Ronald, Bert, New Bert, New Garry, New Ronald and Eduard on the night controller, in
/// that order (each may draw random numbers as it starts, so the order is part of a seed's replay).
void CreateUpdators(LeveController& night);

/// The manager of the running night shows the figures of the room the monitor shows, and the monitor's shock
/// sends the running night's Bob back to his first pose.
void WatchMonitor(CameraView& monitor);

}  // namespace NightEnemies
}  // namespace hollowtide
