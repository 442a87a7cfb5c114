// Chooses the language a new animatronic is published in, among the six the lab's grid filters on. The choice is
// remembered across launches; the first time it follows the game's own language.
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"

namespace ht {
class Text;
}

namespace hollowtide {

class LanguageSelector : public ht::Component {
public:
    static inline const std::string LanguageIndexKey = "CreativeAnimatronicsLabLanguageInadex";
    /// The names as the records carry them in `language`.
    static inline const std::array<std::string, 6> _languagesList{"English", "Polski",    "Українська",
                                                                  "Español", "Português", "Русский"};

    ht::Text* LanguageText = nullptr;

    /// Bound to the arrows: the next or previous name, round the list.
    void NextLanguage();
    void PreviousLanguage();
    const std::string& SelectedLanguage() const { return _languagesList[static_cast<size_t>(_selectedIndex)]; }
    int selectedIndex() const { return _selectedIndex; }

    /// The stored choice, or the game language's own name; a stored index that is not one of the six (a damaged
    /// store) is treated as no choice at all.
    void Start() override;

    /// The index of the game language's "language_name" among the six; English when it is none of them.
    static int DefaultIndex();

private:
    void ApplyChoice();

    int _selectedIndex = 0;
};

}  // namespace hollowtide
