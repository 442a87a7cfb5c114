// The player's preferences: integer, float and string values under string keys, kept in one file in the user
// data folder ("prefs.json") and written only when something changed.
//
// Values are typed: a key holds one type at a time, and reading it as another type gives the default (GetInt of a
// key set with SetFloat returns the default, while HasKey is true). Setting a key to another type replaces it.
// Without Load the store lives in memory only and Save writes nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/services/PrefsFile.h"

namespace ht {

class PrefsStore {
public:
    /// Binds the store to this file and reads it (or its backup; see PrefsFile). Unsaved changes are dropped.
    static void Load(const std::string& path);
    /// Load of "prefs.json" in the user data folder.
    static void Load();
    /// Stops using the file and forgets every value, without saving (tests).
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    /// A value that is not finite cannot be stored: it is ignored with a warning.
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    /// The stored value with its type, or none (the automation driver's `pref get`).
    static std::optional<PrefValue> GetValue(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the file now if anything changed since it was last read or written. False when writing failed
    /// (the changes stay pending and the next save tries again).
    static bool Save();
    /// The same, under the name the engine uses on scene loads, on quit and when the app goes to the background.
    static bool SaveIfDirty() { return Save(); }
    /// Whether there are changes that Save would write.
    static bool IsDirty();
};

}  // namespace ht
