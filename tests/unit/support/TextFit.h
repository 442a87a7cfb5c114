// Whether a text fits its label as the window would draw it: laid out with the label's own font, size and width,
// then compared with its rectangle. For the tests of the game's texts in every language.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ht::test {

/// Window pixels per layout pixel in a 1280 x 720 window, the smallest the game is laid out for.
inline constexpr float kSmallWindowScale = 720.0f / kLayoutHeight;

inline std::vector<std::string> Words(const std::vector<std::string>& lines) {
    std::vector<std::string> words;
    for (const auto& line : lines) {
        std::istringstream in(line);
        for (std::string word; in >> word;) words.push_back(word);
    }
    return words;
}

/// Why `label`, showing `text`, does not fit its rectangle at `Text::pixelScale` ("" when it fits).
inline std::string Misfit(Text& label, const std::string& text) {
    label.text = text;
    const Rect box = label.gameObject().GetComponent<RectTransform>()->ScreenRect();
    label.Refresh(box.w);
    if (!label.ResolvedFont()) return "has no font";
    const Vec2 size = label.preferredSize();
    std::ostringstream why;
    // Wrapping cuts a word that is wider than the label between its letters: the words come out other than in.
    if (Words(label.lines()) != Words({text})) why << "a word is wider than the label; ";
    // Half a layout pixel is rounding.
    if (size.x > box.w + 0.5f) why << size.x << " wide in " << box.w << "; ";
    if (size.y > box.h + 0.5f) why << label.lines().size() << " lines, " << size.y << " high in " << box.h << "; ";
    return why.str();
}

}  // namespace ht::test
