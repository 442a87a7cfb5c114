// The preferences file: typed values in JSON, saved so that a crash at any point leaves a readable version
// (the file or its backup), and loaded keeping every value that reads, with a fall-back to the backup.
//
// On disk, keys in the order they were first set:
//   {"format": "hollowtide-prefs", "version": 1, "values": {
//     "MaxNight": {"int": 3}, "BertDifficult": {"float": 5.0}, "Difficulty": {"string": "Easy"}}}
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/BackedUpFile.h"

namespace ht {

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

class PrefsFile {
public:
    explicit PrefsFile(std::string path);

    const std::string& path() const { return file_.path(); }
    std::string BackupPath() const { return file_.BackupPath(); }
    std::string TemporaryPath() const { return file_.TemporaryPath(); }

    /// The saved values: from the file, else from the backup, else none. A file that is not read whole is moved
    /// aside with a warning; one that reads in part keeps every value that reads, and a value that does not is
    /// taken from the backup when the backup has it. `restored` tells whether the values are not simply the file's
    /// (the file itself should be written again).
    PrefEntries Load(bool& restored);
    /// Writes the values (see BackedUpFile::Save). A current file that Load could not read is never made the
    /// backup.
    bool Save(const PrefEntries& entries);

    static std::string Encode(const PrefEntries& entries);
    /// The values, or none when the text is not a preferences file at all (not JSON, another format, no map of
    /// values). A file of another version, or with values we never write, gives the values that read, with
    /// `problem` saying what was set aside and the keys set aside in `setAside`; `problem` is empty when the
    /// file read whole.
    static std::optional<PrefEntries> Decode(const std::string& text, std::string& problem,
                                             std::vector<std::string>* setAside = nullptr);

private:
    BackedUpFile file_;
};

}  // namespace ht
