// The local game-services provider's records: which achievements are unlocked (and when), each board's best
// scores with their dates, and the saved games by name, kept in one JSON file written crash-safely: each write
// replaces the file atomically and keeps the one before as "<file>.bak", which is read when the file is missing or
// cannot be read (see BackedUpFile).
//
// On disk:
//   {"format": "hollowtide-gameservices", "version": 1,
//    "achievements": {"achievement_night_1": {"progress": 100.0, "unlocked": "2026-12-23 06:40"}},
//    "leaderboards": {"leaderboard_hard_endless_nightmare": [{"score": 125000, "date": "2026-12-23 06:41"}]},
//    "savedGames": {"SaveGame": {"description": "Date: ...", "modified": "2026-12-23 06:42", "data": "M3xOb3JtYWw="}}}
// A saved game's data are bytes, written in base64. Files without "savedGames" (from before saved games) still read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/BackedUpFile.h"

namespace ht {

class LocalGameServices {
public:
    /// The number of best scores a board keeps.
    static constexpr size_t kKeptScores = 10;

    struct Achievement {
        std::string id;
        double progress = 0;
        std::string unlocked;  // the date it was first unlocked; empty while locked
    };
    struct Score {
        int64_t score = 0;
        std::string date;
    };
    struct Board {
        std::string id;
        std::vector<Score> best;  // highest first; among equal scores the earlier one first
    };
    struct SavedGame {
        std::string name;
        std::string description;
        std::string modified;  // the date of the last commit
        std::string data;      // the bytes, as the game gave them
    };

    LocalGameServices() = default;
    /// Bound to a file: Load reads it and every change writes it.
    explicit LocalGameServices(std::string path);

    /// Reads the file, else its backup. One that cannot be read whole is moved aside with a warning, never written
    /// over; with neither, a fresh start.
    void Load();

    /// Raises an achievement's progress; at 100 it is unlocked with this date (kept from the first unlock on).
    /// False when the file could not be written (the change is kept in memory).
    bool ReportProgress(const std::string& id, double progress, const std::string& date);
    /// Adds a score to a board, which keeps its kKeptScores best. False when the file could not be written.
    bool ReportScore(const std::string& boardId, int64_t score, const std::string& date);

    /// Replaces a saved game's data (and its description, when one is given), creating it under `name` if new.
    /// False when the file could not be written (the change is kept in memory).
    bool WriteSavedGame(const std::string& name, const std::optional<std::string>& description, std::string data,
                        const std::string& date);
    /// Null when no game was ever saved under this name.
    const SavedGame* FindSavedGame(const std::string& name) const;
    const std::vector<SavedGame>& savedGames() const { return savedGames_; }

    bool IsUnlocked(const std::string& id) const;
    /// Null when the achievement was never reported.
    const Achievement* FindAchievement(const std::string& id) const;
    /// Empty when the board has no score.
    const std::vector<Score>& BestScores(const std::string& boardId) const;
    const std::vector<Achievement>& achievements() const { return achievements_; }
    const std::vector<Board>& boards() const { return boards_; }
    const std::string& path() const { return file_.path(); }
    std::string BackupPath() const { return file_.BackupPath(); }

    std::string Encode() const;
    /// Reads a whole file's text; false (and nothing changed) when it is not a well-formed records file.
    bool Decode(const std::string& text, std::string& problem);

    /// Now, as the dates are written: local time "YYYY-MM-DD HH:MM".
    static std::string Today();

private:
    bool Save();

    BackedUpFile file_{"", "Game services file"};
    std::vector<Achievement> achievements_;
    std::vector<Board> boards_;
    std::vector<SavedGame> savedGames_;
};

}  // namespace ht
