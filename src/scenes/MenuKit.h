// What the menu scenes share: labels from the string tables, the menu's buttons, and the sound and screen
// settings that every settings panel carries.
#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"

namespace hollowtide::menukit {

inline constexpr ht::Color kButtonColor{0.3f, 0.08f, 0.08f, 1};

/// Makes the label show `key` of `table` in the player's language.
ht::LocalizedText& Localize(ht::Text& text, const std::string& table, const std::string& key);
/// A button whose label is `key` of the table "MainMenu".
ht::Button& MenuButton(ht::GameObject& parent, const std::string& name, const std::string& key, ht::Vec2 center,
                       ht::Vec2 size);
/// The sound volume slider and the fullscreen toggle, with their labels, centred on `center`.
void BuildSoundAndScreen(ht::GameObject& panel, ht::Vec2 center);

}  // namespace hollowtide::menukit
