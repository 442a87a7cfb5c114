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

    auto& gps = root.AddComponent<GPS>();
    gps.CurrentProgress = &Layout::Get<ht::Text>(panel, "CurrentProgress");
    gps.SavedProgress = &Layout::Get<ht::Text>(panel, "SavedProgress");

    Layout::Get<Button>(panel, "SaveButton").onClick.Subscribe([&gps] { gps.SaveGame(); });
    Layout::Get<Button>(panel, "LoadButton").onClick.Subscribe([&gps] { gps.LoadClick(); });
    Layout::Get<Button>(panel, "AchievementsButton").onClick.Subscribe([&gps] { gps.ShowAchievementsUI(); });
    Layout::Get<Button>(panel, "LeaderboardsButton").onClick.Subscribe([&gps] { gps.ShowLeaderboardUI(); });
    Layout::Get<Button>(panel, "CloseButton").onClick.Subscribe([&panel] { panel.SetActive(false); });
    return panel;
}

}  // namespace hollowtide
