// File operations for data that must survive a crash at any moment: synced writes, atomic replacement, and moving
// an unreadable file aside instead of overwriting it.
#pragma once

#include <optional>
#include <string>

namespace ht {

class DurableFile {
public:
    /// The whole file, or none when it does not exist or cannot be read.
    static std::optional<std::string> Read(const std::string& path);
    static bool Exists(const std::string& path);

    /// Writes `data` to `path` (replacing it) and syncs it to the disk before returning.
    static bool WriteSynced(const std::string& path, const std::string& data);
    /// Writes `data` to a new synced file named `temporary` and returns that name. A file left there by a save
    /// that stopped half-way is removed first (it may be read-only); when something else holds the name (a
    /// folder), a fresh name beside it is used instead. Empty when nothing could be written.
    static std::string WriteBeside(const std::string& temporary, const std::string& data);
    /// Replaces `path` by a synced copy of `data` in one atomic step: a crash leaves either the old or the new file.
    static bool Replace(const std::string& path, const std::string& data);
    /// unlink(2) of a file, quietly: for temporary files that are no longer wanted.
    static void Remove(const std::string& path);
    /// Makes `backup` hold what `path` holds now, replacing the old backup atomically (a hard link where the file
    /// system has them, else a synced copy).
    static bool KeepBackup(const std::string& path, const std::string& backup);
    /// rename(2), logged on failure.
    static bool Rename(const std::string& from, const std::string& to);
    /// Syncs the folder that holds `path`, so that renames in it are on the disk.
    static void SyncFolderOf(const std::string& path);

    /// Renames a file that cannot be read to "<path>.damaged-<UTC time>" (never over an older one) and returns the
    /// new name, or an empty string when it could not be moved.
    static std::string MoveAside(const std::string& path);
    /// The same name for a copy of the file (a hard link where the file system has them), leaving the file itself
    /// where it is; empty when no copy could be made.
    static std::string CopyAside(const std::string& path);

private:
    static std::string AsideName(const std::string& path);
};

}  // namespace ht
