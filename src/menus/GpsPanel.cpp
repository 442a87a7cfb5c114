/*
 * Builds the panel from its layout, adds a GPS component and routes four of the panel's buttons to
 * it, while the fifth hides the panel.
 */
#include "menus/GpsPanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"
#include "services/GPS.h"

namespace hollowtide {

using ht::Button;
using ht::Layout;

ht::GameObject& BuildGpsPanel(ht::GameObject& canvas) {
    ht::GameObject& root = Layout::BuildInto(canvas, "Layouts/GPSPanel");
    ht::GameObject& panel = Layout::Object(root, "GPSPanel");

    // The component goes on the root rather than on the panel: closing deactivates only the panel,
    // so the object that carries the component keeps its own state.
    auto& gps = root.AddComponent<GPS>();
    gps.CurrentProgress = &Layout::Get<ht::Text>(panel, "CurrentProgress");
    gps.SavedProgress = &Layout::Get<ht::Text>(panel, "SavedProgress");

    Layout::OnClick(panel, "SaveButton", [&gps] { gps.SaveGame(); });
    Layout::OnClick(panel, "LoadButton", [&gps] { gps.LoadClick(); });
    Layout::OnClick(panel, "AchievementsButton", [&gps] { gps.ShowAchievementsUI(); });
    Layout::OnClick(panel, "LeaderboardsButton", [&gps] { gps.ShowLeaderboardUI(); });
    Layout::OnClick(panel, "CloseButton", [&panel] { panel.SetActive(false); });
    return panel;
}

}  // namespace hollowtide
