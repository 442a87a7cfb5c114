/*
 * Wraps POSIX file calls so that new contents are complete and synced before they take a file's
 * name. Replace writes a temporary file beside the target, renames it over the target and then
 * syncs the folder; that order is what keeps a crash from exposing half a file. Backups and
 * damaged files use the same rename and folder sync helpers, with hard links where a copy can be
 * avoided. Failures come back as false, an empty name or no value rather than as exceptions for
 * I/O errors.
 */
#include "platform/services/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include "platform/core/Log.h"

namespace ht {

namespace {

// Closes a descriptor on every path out.
struct Descriptor {
    int fd;
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// write may take fewer bytes than asked, so the loop advances by what was taken. A call
// interrupted by a signal before writing anything is repeated with the same bytes.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part; its folder is the current one.
    return parent.empty() ? "." : parent;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Writes, syncs and closes a file just opened for writing; false (and logged) on any failure.
bool WriteSyncedTo(Descriptor& file, const std::string& path, const std::string& data) {
    // Relies on errno from the caller's open, so nothing that may change errno can go between the
    // two.
    if (file.fd < 0) {
        Log::Warning("Could not create %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (!WriteAll(file.fd, data.data(), data.size()) || ::fsync(file.fd) != 0) {
        Log::Warning("Could not write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Ownership is given up before closing, so the destructor can't close the number again after
    // another open has reused it. The result is checked because some file systems report a write
    // error only at close.
    const int fd = std::exchange(file.fd, -1);
    if (::close(fd) != 0) {
        Log::Warning("Could not write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> DurableFile::Read(const std::string& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.fd < 0) return std::nullopt;
    std::string data;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("Could not read %s: %s", path.c_str(), std::strerror(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

bool DurableFile::Exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

bool DurableFile::WriteSynced(const std::string& path, const std::string& data) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    return WriteSyncedTo(file, path, data);
}

std::string DurableFile::WriteBeside(const std::string& temporary, const std::string& data) {
    // What a save that stopped half-way left is never written into, only removed: it may be read-only.
    struct stat info;
    // lstat looks at a symbolic link itself, so the link is removed and its target left alone.
    if (::lstat(temporary.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(temporary.c_str());
    {
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        // Only a name that is still taken leads to the fallback below; other errors, such as a
        // missing folder, are logged and end here.
        if (file.fd >= 0 || errno != EEXIST) {
            // Noted now because WriteSyncedTo sets the descriptor to -1 before closing it.
            const bool created = file.fd >= 0;
            if (WriteSyncedTo(file, temporary, data)) return temporary;
            if (created) Remove(temporary);
            return "";
        }
    }
    // A folder, or something else we do not remove, holds the name.
    std::string unique = temporary + "-XXXXXX";
    Descriptor file(::mkostemp(unique.data(), O_CLOEXEC));
    if (WriteSyncedTo(file, unique, data)) return unique;
    if (file.fd >= 0) Remove(unique);
    return "";
}

bool DurableFile::Replace(const std::string& path, const std::string& data) {
    // The temporary file shares the target's folder because rename can't cross file systems.
    const std::string temporary = WriteBeside(path + ".tmp", data);
    if (temporary.empty()) return false;
    if (!Rename(temporary, path)) {
        Remove(temporary);
        return false;
    }
    SyncFolderOf(path);
    return true;
}

void DurableFile::Remove(const std::string& path) { ::unlink(path.c_str()); }

// A hard link shares its bytes with the original. Later changes to `path` must therefore go
// through Replace, which puts a new file there; WriteSynced would truncate the backup along with
// it.
bool DurableFile::KeepBackup(const std::string& path, const std::string& backup) {
    const std::string staged = backup + ".tmp";
    ::unlink(staged.c_str());
    if (::link(path.c_str(), staged.c_str()) != 0) {
        // No hard links here (or some other trouble): a copy does the same, only slower.
        const auto data = Read(path);
        if (!data || !WriteSynced(staged, *data)) return false;
    }
    // Renaming over the old backup is atomic: there is always one backup, old or new.
    return Rename(staged, backup);
}

bool DurableFile::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    Log::Warning("Could not rename %s to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
    return false;
}

void DurableFile::SyncFolderOf(const std::string& path) {
    Descriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0) ::fsync(folder.fd);
}

std::string DurableFile::MoveAside(const std::string& path) {
    const std::string target = AsideName(path);
    if (!Rename(path, target)) return "";
    SyncFolderOf(path);
    return target;
}

std::string DurableFile::CopyAside(const std::string& path) {
    const std::string target = AsideName(path);
    if (::link(path.c_str(), target.c_str()) != 0) {
        // No hard links here: a copy keeps the same bytes.
        const auto data = Read(path);
        if (!data || !WriteSynced(target, *data)) return "";
    }
    SyncFolderOf(path);
    return target;
}

std::string DurableFile::AsideName(const std::string& path) {
    const std::string base = path + ".damaged-" + UtcStamp();
    std::string target = base;
    // The stamp counts whole seconds, so a second file set aside within one second gets "-2", the
    // next "-3".
    for (int n = 2; Exists(target); ++n) target = base + "-" + std::to_string(n);
    return target;
}

}  // namespace ht
