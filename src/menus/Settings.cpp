#include "menus/Settings.h"

#include "menus/PlayerSettings.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "services/Analytics.h"

namespace hollowtide {

std::string Settings::languageById(int id) {
    switch (id) {
        case 1: return "Portuguese";
        case 2: return "Russian";
        case 3: return "Spanish";
        case 4: return "Ukrainian";
        default: return "English";
    }
}

bool Settings::SelectLocale(int localeId) {
    const int count = static_cast<int>(ht::StringTables::Locales().size());
    if (localeId < 0 || localeId >= count) return false;
    ht::StringTables::SetSelectedLocale(localeId);
    return true;
}

void Settings::setLanguage(int localeId) {
    if (isLocaleSelectingActive) return;
    StartRoutine(SetLocale(localeId));
}

ht::TimedRoutine Settings::SetLocale(int localeId) {
    isLocaleSelectingActive = true;
    changing_ = true;
    co_await ht::StringTables::InitializationOperation();
    // A locale the list does not have changes nothing and stores nothing; the change is over all the same.
    const bool selected = SelectLocale(localeId);
    if (selected) ht::PrefsStore::SetInt(kLocaleKey, localeId);
    isLocaleSelectingActive = false;
    changing_ = false;
    if (selected) Analytics::Language(ht::DeviceInfo::Language(), languageById(localeId));
}

void Settings::Awake() { PlayerSettings::Apply(); }

void Settings::OnDestroy() {
    // A change that dies with its scene (the player left the menu while the tables were still loading) must not
    // leave the language buttons dead for the rest of the run.
    if (changing_) isLocaleSelectingActive = false;
}

}  // namespace hollowtide
