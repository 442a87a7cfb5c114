// Applies the player's language when the menu is entered: on the very first start it follows the device's
// language and is remembered; afterwards the remembered choice is applied. Each entry is reported to analytics.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class Startup : public ht::Component {
public:
    /// The live instance that has run; cleared when its scene goes.
    static inline Startup* startup = nullptr;

    /// The locale index a first start stores for a device language: Portuguese 1, Russian 2, Spanish 3,
    /// Ukrainian 4, anything else 0.
    static int FirstRunLocale(const std::string& deviceLanguage);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnStart();
    ht::TimedRoutine SetLocale(int localeId);
};

}  // namespace hollowtide
