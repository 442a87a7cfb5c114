/*
 * Stores a locale number if there is none, reads it back, reports it, and hands it to a routine
 * that applies it. The static pointer lets only one live instance do this.
 */
#include "menus/Startup.h"

#include <string>

#include "menus/Settings.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/StringTables.h"
#include "services/Analytics.h"

namespace hollowtide {

int Startup::FirstRunLocale(const std::string& deviceLanguage) {
    if (deviceLanguage == "Portuguese") return 1;
    if (deviceLanguage == "Russian") return 2;
    if (deviceLanguage == "Spanish") return 3;
    if (deviceLanguage == "Ukrainian") return 4;
    return 0;
}

void Startup::Awake() {
    if (startup) return;
    startup = this;
    OnStart();
}

void Startup::OnDestroy() {
    if (startup == this) startup = nullptr;
}

void Startup::OnStart() {
    const std::string device = ht::DeviceInfo::Language();
    // A key that exists is left alone even when it holds 0, so a later change of the device's
    // language does not override it.
    if (!ht::PrefsStore::HasKey(Settings::kLocaleKey))
        ht::PrefsStore::SetInt(Settings::kLocaleKey, FirstRunLocale(device));
    const int localeId = ht::PrefsStore::GetInt(Settings::kLocaleKey, 0);
    Analytics::Language(device, Settings::languageById(localeId));
    StartRoutine(SetLocale(localeId));
}

ht::TimedRoutine Startup::SetLocale(int localeId) {
    // The string tables must be ready before a locale is selected, so the choice may take effect
    // after Awake has returned.
    co_await ht::StringTables::InitializationOperation();
    Settings::SelectLocale(localeId);
}

}  // namespace hollowtide
