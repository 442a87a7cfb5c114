/*
 * Holds achievements, best scores and saved games in memory and mirrors them to one JSON file.
 * Load empties the records and gives Decode to the backed-up file as its reader. The reporting and
 * writing methods change the records first and then call Save, which writes the whole set anew
 * through Encode. With an empty path nothing is read or written. Lookups return pointers or
 * references into the vectors, so a later change or Load can invalidate them.
 */
#include "platform/sdk/LocalGameServices.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/sdk/WallClock.h"

namespace ht {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kFormat = "hollowtide-gameservices";
// Decode accepts this version and lower ones and refuses higher, so a layout this code could not
// read needs a higher number.
constexpr int kVersion = 1;

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string ToBase64(const std::string& bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 4 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        // Missing bytes of the last group count as zero. The unsigned cast keeps bytes above 127
        // from being sign-extended over the rest of the group.
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        // n bytes fill n + 1 characters and '=' fills the rest: the single byte "M" (77) gives
        // indices 19 and 16, so "TQ==".
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kBase64[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Nothing when the text is not whole, padded base64.
std::optional<std::string> FromBase64(const std::string& text) {
    // Empty text passes and decodes to an empty string, which differs from nullopt: a saved game
    // without bytes is still valid.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t group = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // strchr would also find the alphabet's terminating zero, so a zero character is ruled
            // out first.
            const char* at = c ? std::strchr(kBase64, c) : nullptr;
            // Padding counts only in the last two places of the last group; once it has begun, any
            // other character fails, as in "TQ=x".
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
            } else if (!at || padding) {
                return std::nullopt;
            }
            group = group << 6 | (at ? static_cast<uint32_t>(at - kBase64) : 0u);
        }
        // Each '=' stands for one byte fewer: "TQ==" gives one byte back, "M".
        for (int k = 0; k < 3 - padding; ++k) out += static_cast<char>((group >> (16 - 8 * k)) & 0xff);
    }
    return out;
}

}  // namespace

LocalGameServices::LocalGameServices(std::string path) : file_(std::move(path), "Game services file") {}

void LocalGameServices::Load() {
    // Decode leaves the records alone when it fails, so they are emptied here; otherwise old ones
    // would survive a load that finds nothing readable.
    achievements_.clear();
    boards_.clear();
    savedGames_.clear();
    if (path().empty()) return;
    // The backup holds what the file held before its last write: at most the latest unlock is lost.
    file_.Load([this](const std::string& text, std::string& problem) {
        // Partly is not used, because Decode takes a file whole or not at all.
        return Decode(text, problem) ? BackedUpFile::Reading::Whole : BackedUpFile::Reading::Not;
    });
}

bool LocalGameServices::ReportProgress(const std::string& id, double progress, const std::string& date) {
    auto it = std::find_if(achievements_.begin(), achievements_.end(), [&](const auto& a) { return a.id == id; });
    if (it == achievements_.end()) {
        achievements_.push_back({id, 0, ""});
        it = achievements_.end() - 1;
    }
    // Worked out before the progress is raised. The second half dates an achievement that already
    // stands at 100 without a date, as a file may hold it. A first report of 0 changes nothing, so
    // its new entry stays in memory until a later save.
    const bool changed = progress > it->progress || (progress >= 100 && it->unlocked.empty());
    // Progress does not fall: 60 reported after 80 leaves 80.
    it->progress = std::max(it->progress, progress);
    if (it->progress >= 100 && it->unlocked.empty()) it->unlocked = date;
    return !changed || Save();
}

bool LocalGameServices::ReportScore(const std::string& boardId, int64_t score, const std::string& date) {
    auto it = std::find_if(boards_.begin(), boards_.end(), [&](const auto& b) { return b.id == boardId; });
    if (it == boards_.end()) {
        boards_.push_back({boardId, {}});
        it = boards_.end() - 1;
    }
    // In 300, 200, 200, 100 a new 200 goes in at index 3, behind its equals.
    auto& best = it->best;
    // After every equal score: an earlier run keeps its place.
    const auto place = std::upper_bound(best.begin(), best.end(), score,
                                        [](int64_t s, const Score& entry) { return s > entry.score; });
    // A full board turns away a score no better than its last; that is a success, with nothing to
    // write.
    if (static_cast<size_t>(place - best.begin()) >= kKeptScores) return true;
    best.insert(place, Score{score, date});
    if (best.size() > kKeptScores) best.resize(kKeptScores);
    return Save();
}

bool LocalGameServices::WriteSavedGame(const std::string& name, const std::optional<std::string>& description,
                                       std::string data, const std::string& date) {
    auto it = std::find_if(savedGames_.begin(), savedGames_.end(), [&](const auto& g) { return g.name == name; });
    if (it == savedGames_.end()) {
        savedGames_.push_back({name, "", "", ""});
        it = savedGames_.end() - 1;
    }
    // Without a description the earlier one stays, or the empty one of a new entry.
    if (description) it->description = *description;
    it->modified = date;
    it->data = std::move(data);
    return Save();
}

const LocalGameServices::SavedGame* LocalGameServices::FindSavedGame(const std::string& name) const {
    for (const auto& g : savedGames_) {
        if (g.name == name) return &g;
    }
    return nullptr;
}

bool LocalGameServices::IsUnlocked(const std::string& id) const {
    const Achievement* a = FindAchievement(id);
    // The unlock date decides, not the progress.
    return a && !a->unlocked.empty();
}

const LocalGameServices::Achievement* LocalGameServices::FindAchievement(const std::string& id) const {
    for (const auto& a : achievements_) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

const std::vector<LocalGameServices::Score>& LocalGameServices::BestScores(const std::string& boardId) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<Score> kNone;
    for (const auto& b : boards_) {
        if (b.id == boardId) return b.best;
    }
    return kNone;
}

std::string LocalGameServices::Encode() const {
    Json root = Json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    Json achievements = Json::object();
    for (const auto& a : achievements_) {
        Json entry = Json::object();
        entry["progress"] = a.progress;
        // The key is left out while locked, and Decode reads its absence as an empty date.
        if (!a.unlocked.empty()) entry["unlocked"] = a.unlocked;
        achievements[a.id] = entry;
    }
    root["achievements"] = achievements;
    Json boards = Json::object();
    for (const auto& b : boards_) {
        Json scores = Json::array();
        for (const auto& s : b.best) scores.push_back(Json{{"score", s.score}, {"date", s.date}});
        boards[b.id] = scores;
    }
    root["leaderboards"] = boards;
    Json games = Json::object();
    for (const auto& g : savedGames_) {
        // JSON strings must be valid UTF-8 for dump, which a game's bytes need not be; hence
        // base64 for the data.
        games[g.name] = Json{{"description", g.description}, {"modified", g.modified}, {"data", ToBase64(g.data)}};
    }
    root["savedGames"] = games;
    return root.dump(2) + "\n";
}

bool LocalGameServices::Decode(const std::string& text, std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problem = "not JSON";
        return false;
    }
    const auto format = root.find("format");
    const auto version = root.find("version");
    if (format == root.end() || *format != kFormat || version == root.end() || !version->is_number_integer()) {
        problem = "not a game services file";
        return false;
    }
    // A refusal makes file_ move the file aside, so the next save does not replace records this
    // code cannot read.
    if (version->get<int64_t>() > kVersion) {
        problem = "made by a newer version";
        return false;
    }
    // A missing section counts as an empty map. Each conditional yields a temporary, which its
    // reference keeps alive until the function ends.
    const Json& achievements = root.contains("achievements") ? root["achievements"] : Json::object();
    const Json& boards = root.contains("leaderboards") ? root["leaderboards"] : Json::object();
    const Json& games = root.contains("savedGames") ? root["savedGames"] : Json::object();
    if (!achievements.is_object() || !boards.is_object() || !games.is_object()) {
        problem = "achievements, leaderboards or saved games are not maps";
        return false;
    }
    // Everything is read into local vectors first, so a return on a malformed entry leaves the
    // members untouched.
    std::vector<Achievement> readAchievements;
    for (auto it = achievements.begin(); it != achievements.end(); ++it) {
        const Json& entry = it.value();
        if (!entry.is_object() || !entry.contains("progress") || !entry["progress"].is_number() ||
            (entry.contains("unlocked") && !entry["unlocked"].is_string())) {
            problem = "achievement " + it.key() + " is malformed";
            return false;
        }
        readAchievements.push_back({it.key(), entry["progress"].get<double>(), entry.value("unlocked", "")});
    }
    std::vector<Board> readBoards;
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        if (!it.value().is_array()) {
            problem = "board " + it.key() + " is not a list";
            return false;
        }
        Board board{it.key(), {}};
        for (const Json& s : it.value()) {
            if (!s.is_object() || !s.contains("score") || !s["score"].is_number_integer() || !s.contains("date") ||
                !s["date"].is_string()) {
                problem = "a score of board " + it.key() + " is malformed";
                return false;
            }
            board.best.push_back({s["score"].get<int64_t>(), s["date"].get<std::string>()});
        }
        // A file edited by hand still shows its best scores first.
        std::stable_sort(board.best.begin(), board.best.end(),
                         [](const Score& a, const Score& b) { return a.score > b.score; });
        // Cut only after sorting, so that the best scores are the ones that stay.
        if (board.best.size() > kKeptScores) board.best.resize(kKeptScores);
        readBoards.push_back(std::move(board));
    }
    std::vector<SavedGame> readGames;
    for (auto it = games.begin(); it != games.end(); ++it) {
        const Json& g = it.value();
        auto isText = [&g](const char* key) { return g.contains(key) && g[key].is_string(); };
        // When the entry is not an object, data stays empty and the test below stops there, before
        // looking up the other keys.
        const std::optional<std::string> data =
            g.is_object() && isText("data") ? FromBase64(g["data"].get<std::string>()) : std::nullopt;
        if (!data || !isText("description") || !isText("modified")) {
            problem = "saved game " + it.key() + " is malformed";
            return false;
        }
        readGames.push_back({it.key(), g["description"].get<std::string>(), g["modified"].get<std::string>(), *data});
    }
    // Nothing can be refused from here on, so the three sets are replaced together.
    achievements_ = std::move(readAchievements);
    boards_ = std::move(readBoards);
    savedGames_ = std::move(readGames);
    return true;
}

std::string LocalGameServices::Today() { return FormatNow("%Y-%m-%d %H:%M", false); }

bool LocalGameServices::Save() {
    // Records without a file live in memory only, which counts as success.
    if (path().empty()) return true;
    // After a failed write the records stay changed, so the next successful save includes them.
    if (file_.Save(Encode())) return true;
    Log::Warning("Game services file %s could not be written", path().c_str());
    return false;
}

}  // namespace ht
