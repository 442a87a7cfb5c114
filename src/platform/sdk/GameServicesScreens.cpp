/*
 * Builds the full-screen overlays for achievements and best scores out of UI objects. Both entry
 * points let OpenOverlay make the shared panel, then take from Listed the catalogue merged with
 * the records, and place the rows by arithmetic in layout pixels. The records are read only while
 * a screen is being built, so a later change shows when it is opened again. What is returned is
 * the overlay's root, the parent of the filled panel.
 */
#include "platform/sdk/GameServicesScreens.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ht {

namespace {

constexpr int kSortingOrder = 1000;  // above every canvas of the game's scenes
constexpr float kRowHeight = 58;
constexpr Color kBackdrop{0.02f, 0.03f, 0.05f, 0.94f};
constexpr Color kUnlocked{0.95f, 0.85f, 0.45f, 1};
constexpr Color kLocked{0.55f, 0.57f, 0.6f, 1};
constexpr Color kCloseColour{0.25f, 0.27f, 0.32f, 1};

// A child of `size` centred at `center`, in layout pixels from the parent's upper-left corner with y down.
GameObject& AddRect(GameObject& parent, const std::string& name, Vec2 center, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    // The anchor is the parent's upper-left corner and y runs upwards there, hence the sign
    // change: a centre of {960, 70} is placed at {960, -70}.
    o.AddComponent<RectTransform>().Place({0, 1}, {0.5f, 0.5f}, {center.x, -center.y}, size);
    return o;
}

Text& AddLabel(GameObject& parent, const std::string& name, const std::string& content, int fontSize, Vec2 center,
               Vec2 size, Color color, TextAnchor alignment = TextAnchor::MiddleLeft) {
    Text& text = AddRect(parent, name, center, size).AddComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.color = color;
    text.alignment = alignment;
    text.raycastTarget = false;
    return text;
}

// The backdrop takes every tap, so nothing under the screen reacts while it is open; the close button removes it.
GameObject& OpenOverlay(Scene& scene, const std::string& title) {
    // The old overlay is found by name alone, so no other object of the scene may bear kRootName:
    // it would be destroyed here.
    if (GameObject* old = scene.Find(GameServicesScreens::kRootName)) GameObject::Destroy(*old);
    GameObject& root = scene.CreateRoot(GameServicesScreens::kRootName);
    root.AddComponent<RectTransform>().Stretch();
    root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
    GameObject& panel = root.AddChild("Panel");
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<Image>().color = kBackdrop;
    AddLabel(panel, "Title", title, 56, {960, 70}, {1600, 90}, Color::White(), TextAnchor::MiddleCenter);

    GameObject& close = AddRect(panel, "CloseButton", {960, 1010}, {360, 90});
    Image& background = close.AddComponent<Image>();
    background.color = kCloseColour;
    Button& button = close.AddComponent<Button>();
    button.targetGraphic = &background;
    GameObject* rootObject = &root;
    // The handler runs after this function has returned, so it captures a pointer to the root by
    // value.
    button.onClick.Subscribe([rootObject] { GameObject::Destroy(*rootObject); });
    GameObject& label = close.AddChild("Label");
    label.AddComponent<RectTransform>().Stretch();
    Text& text = label.AddComponent<Text>();
    text.text = "Close";
    text.fontSize = 40;
    text.alignment = TextAnchor::MiddleCenter;
    // The label stretches over the whole button and must not catch the taps meant for the
    // background.
    text.raycastTarget = false;
    return panel;
}

// The catalogue's entries in order, then anything reported under an id it does not list.
template <typename Records, typename IdOf>
std::vector<GameServiceEntry> Listed(const std::vector<GameServiceEntry>& catalog, const Records& records,
                                     IdOf idOf) {
    // Catalogue ids A, B with records C, B give A, B, C: the catalogue sets the order, whatever
    // order the records came in.
    std::vector<GameServiceEntry> listed = catalog;
    for (const auto& record : records) {
        const std::string& id = idOf(record);
        bool known = false;
        for (const auto& entry : catalog) known = known || entry.id == id;
        // An unlisted id has no title of its own, so the id is shown in its place.
        if (!known) listed.push_back({id, id});
    }
    return listed;
}

}  // namespace

GameObject& GameServicesScreens::ShowAchievements(Scene& scene, const std::vector<GameServiceEntry>& catalog,
                                                  const LocalGameServices& records) {
    GameObject& panel = OpenOverlay(scene, "Achievements");
    const auto listed = Listed(catalog, records.achievements(), [](const auto& a) -> const std::string& {
        return a.id;
    });
    GameObject& list = AddRect(panel, "List", {960, 540}, {1500, 820});
    for (size_t i = 0; i < listed.size(); ++i) {
        const LocalGameServices::Achievement* record = records.FindAchievement(listed[i].id);
        // An achievement never reported has no record and counts as locked, like one with progress
        // but no unlock date.
        const bool unlocked = record && !record->unlocked.empty();
        const std::string state = unlocked ? "Unlocked " + record->unlocked : "Locked";
        // The half row gives the centre: row 0 lies at 29, row 1 at 87.
        const float y = kRowHeight * (static_cast<float>(i) + 0.5f);
        GameObject& row = AddRect(list, "Achievement " + listed[i].id, {750, y}, {1500, kRowHeight});
        // The title takes the left 1000 pixels of the row, and the state the 500 after them,
        // centred at 1250.
        AddLabel(row, "Title", (unlocked ? "\u2605 " : "\u2606 ") + listed[i].title, 38, {500, kRowHeight / 2},
                 {1000, kRowHeight}, unlocked ? kUnlocked : kLocked);
        AddLabel(row, "State", state, 32, {1250, kRowHeight / 2}, {500, kRowHeight}, unlocked ? kUnlocked : kLocked,
                 TextAnchor::MiddleRight);
    }
    return *panel.parent();
}

GameObject& GameServicesScreens::ShowLeaderboards(Scene& scene, const std::vector<GameServiceEntry>& catalog,
                                                  const LocalGameServices& records) {
    GameObject& panel = OpenOverlay(scene, "Leaderboards");
    const auto listed = Listed(catalog, records.boards(), [](const auto& b) -> const std::string& { return b.id; });
    // Three boards get 600 pixels each, centred at 360, 960 and 1560, with 20 left free between
    // columns. An empty list divides by 1 instead of 0, and the loop then adds nothing.
    const float columnWidth = 1800.0f / static_cast<float>(listed.empty() ? 1 : listed.size());
    for (size_t c = 0; c < listed.size(); ++c) {
        const float x = 60 + columnWidth * (static_cast<float>(c) + 0.5f);
        GameObject& column = AddRect(panel, "Board " + listed[c].id, {x, 560}, {columnWidth - 20, 820});
        AddLabel(column, "Title", listed[c].title, 40, {(columnWidth - 20) / 2, 40}, {columnWidth - 20, 70},
                 Color::White(), TextAnchor::MiddleCenter);
        // A catalogue board without a record yields an empty list here, so it still gets its
        // column, with the "No scores yet" line.
        const auto& best = records.BestScores(listed[c].id);
        if (best.empty()) {
            AddLabel(column, "Empty", "No scores yet", 32, {(columnWidth - 20) / 2, 130}, {columnWidth - 20, 60},
                     kLocked, TextAnchor::MiddleCenter);
        }
        for (size_t i = 0; i < best.size(); ++i) {
            // Rows start at 110, below the title, which ends at 75. Ten rows end at 690, within
            // the column's 820.
            const float y = 110 + kRowHeight * (static_cast<float>(i) + 0.5f);
            const std::string line = std::to_string(i + 1) + ".  " + std::to_string(best[i].score);
            GameObject& row = AddRect(column, "Score " + std::to_string(i + 1), {(columnWidth - 20) / 2, y},
                                      {columnWidth - 20, kRowHeight});
            // The score's box covers 0 to 0.6 of the width and the date's 0.56 to 1; the texts are
            // aligned to opposite edges.
            AddLabel(row, "Score", line, 34, {(columnWidth - 20) * 0.3f, kRowHeight / 2},
                     {(columnWidth - 20) * 0.6f, kRowHeight}, kUnlocked);
            AddLabel(row, "Date", best[i].date, 28, {(columnWidth - 20) * 0.78f, kRowHeight / 2},
                     {(columnWidth - 20) * 0.44f, kRowHeight}, kLocked, TextAnchor::MiddleRight);
        }
    }
    return *panel.parent();
}

}  // namespace ht
