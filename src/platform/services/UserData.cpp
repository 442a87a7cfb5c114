/*
 * Chooses the user data folder once and builds file paths inside it. An empty g_root means that
 * nothing is chosen yet, and Root then picks the default, so Path works without an earlier
 * SetRoot.
 */
#include "platform/services/UserData.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace ht {

namespace {

std::string g_root;

// Path adds its own slash. A lone "/" is kept, since trimming it would leave an empty string,
// which means no folder.
std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool CreateFolder(const std::string& dir) {
    std::error_code error;
    // The error_code form reports a failure here instead of throwing.
    std::filesystem::create_directories(dir, error);
    if (!error && std::filesystem::is_directory(dir, error)) return true;
    Log::Warning("Could not create the user data folder %s: %s", dir.c_str(),
                 error ? error.message().c_str() : "something else is in the way");
    return false;
}

std::string DefaultRoot() {
    if (char* pref = SDL_GetPrefPath("Hollowtide", "Hollowtide2")) {
        std::string dir = pref;
        // SDL allocated this string, so it is copied first and then released with SDL_free.
        SDL_free(pref);
        return dir;
    }
    // Without a home folder there is no proper place; the working folder keeps the game playable.
    Log::Warning("No user data folder from the OS (%s); using ./hollowtide-data", SDL_GetError());
    return "hollowtide-data";
}

}  // namespace

bool UserData::SetRoot(const std::string& dir) {
    // Set before the folder is created, so a failed creation is not tried again at each Root call.
    g_root = WithoutTrailingSlash(dir.empty() ? DefaultRoot() : dir);
    Log::Info("User data folder: %s", g_root.c_str());
    return CreateFolder(g_root);
}

std::string UserData::FromEnvironment() {
    const char* dir = std::getenv("HOLLOWTIDE_DATA_DIR");
    return dir ? dir : "";
}

const std::string& UserData::Root() {
    if (g_root.empty()) SetRoot("");
    return g_root;
}

std::string UserData::Path(const std::string& fileName) { return Root() + "/" + fileName; }

void UserData::OpenLogFile() { Log::OpenFile(Path("hollowtide.log")); }

void UserData::Reset() { g_root.clear(); }

}  // namespace ht
