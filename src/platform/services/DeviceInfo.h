// What the game asks of the device and its OS: the language, a device identifier of its own, the platform, whether
// a network is there, opening an address, and the clipboard.
#pragma once

#include <optional>
#include <string>

namespace ht {

class DeviceInfo {
public:
    /// The device language as one of DeviceLanguage::Names(): the first of the OS's preferred locales that maps to
    /// one, else "Unknown". An override, when set, wins.
    static std::string Language();
    /// Makes Language() answer `name` (the automation driver's device-language). Empty removes the override. False
    /// (and nothing changed) when `name` is not a language name.
    static bool SetLanguageOverride(const std::string& name);

    /// 32 hexadecimal digits, made once from the OS's random source and kept in "device-id" in the user data
    /// folder; a damaged file is moved aside and a new identifier made.
    static const std::string& DeviceUniqueIdentifier();

    /// The OS's name, such as "Linux", "Windows", "Mac OS X", "Android".
    static std::string PlatformName();

    /// Whether any network interface other than loopback is up. An override, when set, wins.
    static bool IsNetworkReachable();
    static void SetNetworkReachableOverride(std::optional<bool> reachable);

    /// Opens an address with the OS (browser, mail program); traced as "open-url" in any case. Headless, nothing
    /// is opened.
    static void OpenURL(const std::string& url);
    static void SetHeadless(bool headless);

    /// The system clipboard while a video subsystem is up (and not headless); else a clipboard of the game's own.
    static void SetClipboardText(const std::string& text);
    static std::string GetClipboardText();

    /// Forgets the identifier read, the overrides, the headless flag and the clipboard (tests).
    static void Reset();
};

}  // namespace ht
