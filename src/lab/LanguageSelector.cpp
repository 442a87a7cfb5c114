/*
 * Keeps an index into the fixed list of language names and steps through it in a circle. Start
 * picks the index, from the store if it holds a valid one, and every change ends in ApplyChoice,
 * which stores the index and shows the name. SelectedLanguage indexes the list unchecked, so the
 * index must stay within 0 to 5.
 */
#include "lab/LanguageSelector.h"

#include <algorithm>

#include "lab/LabStrings.h"
#include "platform/core/Log.h"
#include "platform/services/PrefsStore.h"
#include "platform/ui/Text.h"

namespace hollowtide {

namespace {
constexpr int kCount = static_cast<int>(LanguageSelector::_languagesList.size());
}

int LanguageSelector::DefaultIndex() {
    const std::string name = LabText("language_name");
    const auto found = std::find(_languagesList.begin(), _languagesList.end(), name);
    if (found == _languagesList.end()) {
        ht::Log::Warning("lab: the language name '%s' is none of the six; English is chosen", name.c_str());
        return 0;
    }
    return static_cast<int>(found - _languagesList.begin());
}

void LanguageSelector::Start() {
    using ht::PrefsStore;
    _selectedIndex = DefaultIndex();
    if (PrefsStore::HasKey(LanguageIndexKey)) {
        // The fallback of -1 lies outside the list, so it can never pass for a choice.
        const int stored = PrefsStore::GetInt(LanguageIndexKey, -1);
        if (stored >= 0 && stored < kCount) _selectedIndex = stored;
        else ht::Log::Warning("lab: stored language index %d is outside 0 to 5; the game's language is chosen", stored);
    }
    ApplyChoice();
}

void LanguageSelector::NextLanguage() {
    // Wraps at the end: from 5, the next would be 6, so it becomes 0.
    _selectedIndex = _selectedIndex + 1 >= kCount ? 0 : _selectedIndex + 1;
    ApplyChoice();
}

void LanguageSelector::PreviousLanguage() {
    _selectedIndex = _selectedIndex - 1 < 0 ? kCount - 1 : _selectedIndex - 1;
    ApplyChoice();
}

void LanguageSelector::ApplyChoice() {
    // Start comes through here too, so a default or a replaced bad index is written back at once.
    ht::PrefsStore::SetInt(LanguageIndexKey, _selectedIndex);
    if (LanguageText) LanguageText->text = SelectedLanguage();
    ht::PrefsStore::Save();
}

}  // namespace hollowtide
