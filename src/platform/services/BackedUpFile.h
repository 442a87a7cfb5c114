// A file of the player's data kept with a backup of the version before it ("<file>.bak"): read with a fall-back
// to the backup, written so that a crash at any moment leaves a readable version, and never written over while
// it holds something that could not be read: such a file is moved (or copied) aside first, with a warning. The preferences
// and the game services' records are both kept this way.
#pragma once

#include <functional>
#include <string>

namespace ht {

class BackedUpFile {
public:
    enum class Reading {
        Whole,   // every record read
        Partly,  // some records read, the rest set aside (`problem` says which)
        Not,     // nothing read: not a file of this kind, or damaged throughout
    };
    /// Takes a file's text into the owner's records; on Not it leaves the records as they were.
    using Reader = std::function<Reading(const std::string& text, std::string& problem)>;

    enum class Outcome { Missing, Damaged, Partly, Whole };

    /// `what` names the file's kind in the warnings ("Preferences file").
    BackedUpFile(std::string path, std::string what);

    const std::string& path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    std::string TemporaryPath() const { return path_ + ".tmp"; }

    /// Reads the file itself. One that cannot be read at all is moved aside as it was, so that the next save
    /// writes a new file beside it; one read in part is copied aside and stays in place until the next save
    /// replaces it. Neither ever becomes the backup.
    Outcome ReadMain(const Reader& read);
    /// Reads the backup, moving it aside (or copying it, when it reads in part) in the same way.
    Outcome ReadBackup(const Reader& read);
    /// The file, else (when it is missing or unreadable) the backup; what was read, from where.
    enum class Source { None, Main, MainPartly, Backup };
    Source Load(const Reader& read);

    /// Writes `text` as the new file: a synced temporary file, the current file kept as the backup, then the
    /// temporary renamed over the current one. When the backup cannot be kept (something else holds its name)
    /// the save goes on without it; a current file that could not be read and cannot be moved aside stops it.
    bool Save(const std::string& text);

private:
    Outcome ReadOne(const std::string& path, const Reader& read);

    // What the file at `path` is: read whole or written by us; read in part, with a copy aside; or neither.
    enum class Main { Good, CopiedAside, Unread };

    std::string path_;
    std::string what_;
    Main main_ = Main::Unread;
    bool keptAside_ = false;  // the last file read in part was copied aside
};

}  // namespace ht
