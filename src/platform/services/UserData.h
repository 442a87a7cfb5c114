// The user data folder: where preferences, the device identifier, the log and other saved files live.
// By default the OS's place for an app's data (SDL_GetPrefPath); `--data-dir` or HOLLOWTIDE_DATA_DIR moves it.
#pragma once

#include <string>

namespace ht {

class UserData {
public:
    /// Uses `dir` as the folder from now on (empty: the OS's place), creating it if it is missing. False when it
    /// does not exist and cannot be made; the folder is still used then, and saving into it will fail.
    static bool SetRoot(const std::string& dir);
    /// HOLLOWTIDE_DATA_DIR, or empty when it is not set.
    static std::string FromEnvironment();
    /// The folder, with no trailing slash; the OS's place (created) on first use when SetRoot was not called.
    static const std::string& Root();
    /// A file in the folder.
    static std::string Path(const std::string& fileName);
    /// Sends the log to "hollowtide.log" in the folder as well.
    static void OpenLogFile();
    /// Forgets the chosen folder, so the next use picks it again (tests).
    static void Reset();
};

}  // namespace ht
