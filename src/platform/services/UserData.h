// The user data folder: where preferences, the device identifier, the log and other saved files live.
// By default the OS's place for an app's data (SDL_GetPrefPath); `--data-dir` or HOLLOWTIDE_DATA_DIR moves it.
#pragma once

#include <string>

namespace ht {

class UserData {
public:
    /// Uses `dir` as the folder from now on, creating it if it is missing.
    static void SetRoot(const std::string& dir);
    /// Calls SetRoot with HOLLOWTIDE_DATA_DIR when that is set and not empty; tells whether it did.
    static bool FromEnvironment();
    /// The folder, with no trailing slash; chosen (and created) on first use when SetRoot was not called.
    static const std::string& Root();
    /// A file in the folder.
    static std::string Path(const std::string& fileName);
    /// Sends the log to "hollowtide.log" in the folder as well.
    static void OpenLogFile();
    /// Forgets the chosen folder, so the next use picks it again (tests).
    static void Reset();
};

}  // namespace ht
