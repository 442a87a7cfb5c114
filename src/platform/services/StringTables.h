// Localized text: named tables of key -> text per locale, read from "<root>/<locale code>/<Table>.json" when first
// needed. The selected locale is an index into Locales(); a text missing there comes from English, and failing that
// the key itself is shown.
#pragma once

#include <charconv>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/TimedRoutine.h"

namespace ht {

/// One available locale: its folder code ("pt"), its name in English ("Portuguese") and in itself ("Português").
struct Locale {
    std::string code;
    std::string name;
    std::string nativeName;
};

class StringTables {
public:
    /// Starts the service on the folder that holds the locale folders (the assets' "l10n"). It is ready from the
    /// next frame on: IsDone() turns true in the first Tick() after this call. Drops every cached table.
    static void Initialize(const std::string& rootDir);
    /// Called by the engine once a frame.
    static void Tick();
    static bool IsDone();
    /// For a routine: `co_await StringTables::InitializationOperation();`.
    static const AsyncOperation& InitializationOperation();

    /// English, Portuguese, Russian, Spanish and Ukrainian, at indices 0 to 4.
    static const std::vector<Locale>& Locales();
    static int SelectedLocaleIndex();
    static const Locale& SelectedLocale();
    /// Selects a locale of Locales() and raises selectedLocaleChanged when that changes it. An index outside the
    /// list is ignored (and logged).
    static void SetSelectedLocale(int index);
    /// Raised after the selected locale changed, so that shown texts can be read again.
    static inline Event<> selectedLocaleChanged;

    /// The text of `key` in `table` for the selected locale; else the English one; else the key (warned once).
    static std::string GetLocalizedString(const std::string& table, const std::string& key);
    /// The same with "{0}", "{1}", ... replaced by the arguments in order; a placeholder with no argument stays.
    template <typename... Args>
    static std::string GetLocalizedString(const std::string& table, const std::string& key, const Args&... args) {
        return Format(GetLocalizedString(table, key), {ToText(args)...});
    }
    static std::string Format(const std::string& text, const std::vector<std::string>& args);

    /// Back to the state before Initialize: nothing cached, English selected, no subscribers (tests).
    static void Reset();

private:
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s ? s : ""; }
    template <typename T>
    static std::string ToText(const T& value) {
        static_assert(std::is_arithmetic_v<T>, "placeholder arguments are text or numbers");
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else {
            // The shortest text that reads back as the same number: 0.5 -> "0.5", 3 -> "3".
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        }
    }
};

}  // namespace ht
