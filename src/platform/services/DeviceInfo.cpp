/*
 * Answers each query from one process-wide state object first, and asks SDL or the OS where no
 * override or headless flag has decided. That state holds the overrides, the cached identifier and
 * the game's own clipboard. It is built on first use and returns to its defaults in Reset. The
 * identifier is read from disk or made once, then served from memory. No lock guards the state, so
 * calls from several threads must be serialised by the caller.
 */
#include "platform/services/DeviceInfo.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cctype>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/services/DeviceLanguage.h"
#include "platform/services/DurableFile.h"
#include "platform/services/UserData.h"

namespace ht {

namespace {

struct DeviceState {
    std::string languageOverride;
    // Empty means not loaded yet; the first request fills it.
    std::string deviceId;
    // Three states: no value asks the OS, while true or false is the answer itself.
    std::optional<bool> reachableOverride;
    bool headless = false;
    std::string clipboard;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// Upper-case digits pass too, although NewDeviceId writes lower-case ones.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string Trimmed(const std::string& text) {
    // The file is saved with a newline after the digits, so its 33 bytes must shrink to 32 before
    // IsDeviceId can accept them.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// 128 bits from the OS's random source (std::random_device reads it on Linux).
std::string NewDeviceId() {
    std::random_device source;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // One draw gives eight digits, lowest four bits first: 0x1234abcd becomes "dcba4321". Four
        // draws make the 32 digits IsDeviceId demands.
        uint32_t bits = source();
        for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += digits[bits & 0xF];
    }
    return id;
}

std::string LoadOrMakeDeviceId() {
    const std::string path = UserData::Path("device-id");
    if (const auto text = DurableFile::Read(path)) {
        const std::string id = Trimmed(*text);
        if (IsDeviceId(id)) return id;
        // Must come before the Replace below, which would otherwise overwrite the damaged file.
        const std::string aside = DurableFile::MoveAside(path);
        Log::Warning("Device identifier file %s is damaged (moved aside to %s); making a new identifier",
                     path.c_str(), aside.empty() ? "nowhere" : aside.c_str());
    }
    const std::string id = NewDeviceId();
    if (!DurableFile::Replace(path, id + "\n")) Log::Warning("Device identifier not saved: it will change next run");
    return id;
}

bool UsesSystemClipboard() { return !State().headless && SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

std::string DeviceInfo::Language() {
    const DeviceState& state = State();
    if (!state.languageOverride.empty()) return state.languageOverride;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "Unknown";
    // The list ends at an entry without a language, and is null when SDL has nothing to report.
    // The country may be null as well.
    for (const SDL_Locale* l = locales; l && l->language; ++l) {
        const std::string mapped = DeviceLanguage::FromLocale(l->language, l->country ? l->country : "");
        if (mapped != "Unknown") {
            name = mapped;
            break;
        }
    }
    SDL_free(locales);
    return name;
}

bool DeviceInfo::SetLanguageOverride(const std::string& name) {
    if (!name.empty() && !DeviceLanguage::IsName(name)) {
        Log::Warning("\"%s\" is not a device language name; the device language stays as it was", name.c_str());
        return false;
    }
    State().languageOverride = name;
    return true;
}

// The reference points into the shared state, so Reset changes the string behind it; the next call
// then reads the file again.
const std::string& DeviceInfo::DeviceUniqueIdentifier() {
    DeviceState& state = State();
    if (state.deviceId.empty()) state.deviceId = LoadOrMakeDeviceId();
    return state.deviceId;
}

std::string DeviceInfo::PlatformName() { return SDL_GetPlatform(); }

bool DeviceInfo::IsNetworkReachable() {
    // Tests whether an override is present, not its value, so a forced false is returned as false.
    if (const auto& forced = State().reachableOverride) return *forced;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next) {
        // An interface may be listed without an address, so the null test must precede the read of
        // its family.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(interfaces);
    return reachable;
}

void DeviceInfo::SetNetworkReachableOverride(std::optional<bool> reachable) { State().reachableOverride = reachable; }

void DeviceInfo::OpenURL(const std::string& url) {
    Trace::Emit("open-url", {{"url", url}});
    if (State().headless) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Could not open %s: %s", url.c_str(), SDL_GetError());
}

void DeviceInfo::SetHeadless(bool headless) { State().headless = headless; }

void DeviceInfo::SetClipboardText(const std::string& text) {
    if (UsesSystemClipboard() && SDL_SetClipboardText(text.c_str()) == 0) return;
    State().clipboard = text;
}

std::string DeviceInfo::GetClipboardText() {
    if (!UsesSystemClipboard()) return State().clipboard;
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void DeviceInfo::Reset() { State() = DeviceState{}; }

}  // namespace ht
