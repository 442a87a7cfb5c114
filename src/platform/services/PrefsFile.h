// The preferences file: typed values in JSON, saved so that a crash at any point leaves a readable version
// (the file or its backup), and loaded with a fall-back to the backup when the file is damaged.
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

namespace ht {

using PrefValue = std::variant<int, float, std::string>;
using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

class PrefsFile {
public:
    explicit PrefsFile(std::string path);

    const std::string& path() const { return path_; }
    std::string BackupPath() const { return path_ + ".bak"; }
    std::string TemporaryPath() const { return path_ + ".tmp"; }

    /// The saved values: from the file, else from the backup, else none. Damaged files are moved aside with a
    /// warning. `restored` tells whether the values came from the backup (the file itself should be written again).
    PrefEntries Load(bool& restored);
    /// Writes the values: a synced temporary file, the current file kept as the backup, then the temporary file
    /// renamed over the current one. A current file that Load could not read is never made the backup.
    bool Save(const PrefEntries& entries);

    static std::string Encode(const PrefEntries& entries);
    /// The values, or none when the text is not a whole, well-formed preferences file.
    static std::optional<PrefEntries> Decode(const std::string& text, std::string& problem);

private:
    enum class Outcome { Missing, Damaged, Read };
    Outcome ReadOne(const std::string& path, PrefEntries& entries) const;

    std::string path_;
    bool mainIsGood_ = false;  // the current file is one that was read whole or written by us
};

}  // namespace ht
