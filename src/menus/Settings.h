// The settings panel: the language buttons (a change waits for the string tables and is remembered), the sound
// volume and fullscreen.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class Settings : public ht::Component {
public:
    /// The remembered locale index.
    static constexpr const char* kLocaleKey = "localeId";

    /// True while a language change waits for the string tables; other changes are ignored meanwhile.
    static inline bool isLocaleSelectingActive = false;

    /// Bound to the language buttons, each passing its index.
    void setLanguage(int localeId);
    /// The language's name for analytics: 1 "Portuguese", 2 "Russian", 3 "Spanish", 4 "Ukrainian", else "English".
    static std::string languageById(int id);
    /// Selects the locale at `localeId` when the list has one; false (nothing selected) otherwise.
    static bool SelectLocale(int localeId);

    /// Applies the stored sound volume and fullscreen.
    void Awake() override;
    void OnDestroy() override;

private:
    ht::TimedRoutine SetLocale(int localeId);
    bool changing_ = false;  // this panel's change is the one waiting
};

}  // namespace hollowtide
