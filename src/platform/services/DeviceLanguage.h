// The device's language as one of the game's language names ("English", "ChineseSimplified", ..., "Unknown"),
// from a locale as the OS reports it.
#pragma once

#include <string>
#include <vector>

namespace ht {

class DeviceLanguage {
public:
    /// Every name the game knows, "Unknown" last.
    static const std::vector<std::string>& Names();
    static bool IsName(const std::string& name);

    /// From a language code ("pt", "zh", "nb"; two or three letters, any case) and an optional region or script
    /// ("BR", "Hans", "TW"). "Unknown" when the language is none of the game's.
    static std::string FromLocale(const std::string& language, const std::string& region);
    /// From a whole locale tag: "pt-BR", "zh_Hant_TW", "sr@latin", "en_US.UTF-8".
    static std::string FromTag(const std::string& tag);
};

}  // namespace ht
