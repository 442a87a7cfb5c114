#include "platform/services/BackedUpFile.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/services/DurableFile.h"

namespace ht {

BackedUpFile::BackedUpFile(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what)) {}

BackedUpFile::Outcome BackedUpFile::ReadOne(const std::string& path, const Reader& read) {
    const auto text = DurableFile::Read(path);
    if (!text && !DurableFile::Exists(path)) return Outcome::Missing;
    std::string problem = "it cannot be read";
    const Reading reading = text ? read(*text, problem) : Reading::Not;
    if (reading == Reading::Whole) return Outcome::Whole;
    // Kept for a look by hand; the player goes on with what could be read rather than a broken game.
    if (reading == Reading::Partly) {
        // The file stays in place until a save replaces it, so that a game stopped before then reads the same
        // values again; a copy keeps what did not read.
        const std::string copy = DurableFile::CopyAside(path);
        keptAside_ = !copy.empty();
        Log::Warning("%s %s is partly damaged (%s); what reads is kept, and the file as it was is copied to %s",
                     what_.c_str(), path.c_str(), problem.c_str(),
                     copy.empty() ? "nowhere: no copy could be made" : copy.c_str());
        return Outcome::Partly;
    }
    const std::string aside = DurableFile::MoveAside(path);
    Log::Warning("%s %s is damaged (%s); moved aside to %s", what_.c_str(), path.c_str(), problem.c_str(),
                 aside.empty() ? "nowhere: it could not be moved" : aside.c_str());
    return Outcome::Damaged;
}

BackedUpFile::Outcome BackedUpFile::ReadMain(const Reader& read) {
    keptAside_ = false;
    const Outcome outcome = ReadOne(path_, read);
    main_ = outcome == Outcome::Whole                  ? Main::Good
            : outcome == Outcome::Partly && keptAside_ ? Main::CopiedAside
                                                       : Main::Unread;
    return outcome;
}

BackedUpFile::Outcome BackedUpFile::ReadBackup(const Reader& read) { return ReadOne(BackupPath(), read); }

BackedUpFile::Source BackedUpFile::Load(const Reader& read) {
    const Outcome main = ReadMain(read);
    if (main == Outcome::Whole) return Source::Main;
    if (main == Outcome::Partly) return Source::MainPartly;
    // The backup holds what the file held before its last save: at most the latest change is lost. A stale
    // temporary file is never trusted: it may be the half-written remains of a save that crashed.
    const Outcome backup = ReadBackup(read);
    if (backup == Outcome::Whole || backup == Outcome::Partly) {
        Log::Warning("%s %s restored from the backup %s", what_.c_str(), path_.c_str(), BackupPath().c_str());
        return Source::Backup;
    }
    if (main == Outcome::Damaged || backup == Outcome::Damaged)
        Log::Warning("%s %s and its backup are missing or damaged: starting afresh", what_.c_str(), path_.c_str());
    return Source::None;
}

bool BackedUpFile::Save(const std::string& text) {
    const std::string temporary = DurableFile::WriteBeside(TemporaryPath(), text);
    if (temporary.empty()) return false;
    if (DurableFile::Exists(path_)) {
        if (main_ == Main::Good) {
            // Until the last rename the current file stays in place; after it the backup holds the version it
            // replaced. Without a backup the new file is still whole: losing the save would cost far more.
            if (!DurableFile::KeepBackup(path_, BackupPath()))
                Log::Warning("%s %s: no backup could be kept; saved without one", what_.c_str(), path_.c_str());
        } else if (main_ == Main::CopiedAside) {
            // Its copy holds it: the new file simply replaces it, and the backup stays the older whole one.
        } else if (DurableFile::MoveAside(path_).empty()) {
            // A file that could not be read nor moved aside at load: it must neither become the backup nor be lost.
            DurableFile::Remove(temporary);
            return false;
        }
    }
    if (!DurableFile::Rename(temporary, path_)) {
        DurableFile::Remove(temporary);
        return false;
    }
    DurableFile::SyncFolderOf(path_);
    main_ = Main::Good;
    return true;
}

}  // namespace ht
