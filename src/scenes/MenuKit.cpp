/*
 * Builds localized labels, menu buttons and a two-row block of settings on top of the plain kit
 * helpers. The kit creates each text empty, and a localizing component is then given the table and
 * key of its words. The settings controls start from the stored player settings and write each
 * change straight back, so there is no separate apply step.
 */
#include "scenes/MenuKit.h"

#include "menus/PlayerSettings.h"
#include "scenes/SceneKit.h"

namespace hollowtide::menukit {

using namespace ht;

LocalizedText& Localize(Text& text, const std::string& table, const std::string& key) {
    auto& l = text.gameObject().AddComponent<LocalizedText>();
    l.table = table;
    l.key = key;
    // Refresh comes last so that it works with the table and key set just above.
    l.Refresh();
    return l;
}

Button& MenuButton(GameObject& parent, const std::string& name, const std::string& key, Vec2 center, Vec2 size) {
    Button& button = kit::AddButton(parent, name, "", center, size, kButtonColor);
    Text& label = *button.gameObject().Find("Label")->GetComponent<Text>();
    // Replaces the size the kit chose: a height of 60 gives 25.2, cut to 25, while 120 would give
    // 50.4 and is held at 48.
    label.fontSize = static_cast<int>(std::min(size.y * 0.42f, 48.0f));
    label.color = {0.95f, 0.9f, 0.82f, 1};
    Localize(label, "MainMenu", key);
    return button;
}

void BuildSoundAndScreen(GameObject& panel, Vec2 center) {
    // Label and slider share a row without touching: the label ends 130 left of center.x and the
    // slider begins 100 left of it.
    Text& volume = kit::AddText(panel, "VolumeText", "", 38, {center.x - 330, center.y}, {400, 60},
                                TextAnchor::MiddleRight);
    volume.color = {0.9f, 0.85f, 0.75f, 1};
    volume.raycastTarget = false;
    Localize(volume, "MainMenu", "volume");
    // Tenths: fine enough to find a quiet level, coarse enough for the arrow keys.
    Slider& slider = kit::AddSlider(panel, "VolumeSlider", {center.x + 160, center.y}, {520, 40}, 0, 10, true);
    // The slider runs at ten times the setting: a stored 0.7 shows as 7, and moving it to 3 stores
    // 0.3.
    slider.SetValueWithoutNotify(PlayerSettings::SoundVolume() * 10);
    slider.onValueChanged.Subscribe([](float v) { PlayerSettings::SoundVolume(v / 10); });

    Text& full = kit::AddText(panel, "FullscreenText", "", 38, {center.x - 330, center.y + 110}, {400, 60},
                              TextAnchor::MiddleRight);
    full.color = volume.color;
    full.raycastTarget = false;
    Localize(full, "MainMenu", "fullscreen");
    Toggle& toggle = kit::AddToggle(panel, "FullscreenToggle", {center.x - 60, center.y + 110}, 70,
                                    PlayerSettings::Fullscreen());
    toggle.onValueChanged.Subscribe([](bool on) { PlayerSettings::Fullscreen(on); });
}

}  // namespace hollowtide::menukit
