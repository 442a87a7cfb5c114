#include "platform/services/PrefsFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace ht {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kFormat = "hollowtide-prefs";
constexpr int kVersion = 1;

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A key or text as a JSON string. Well-formed UTF-8 is copied in runs, so that a large text (the lab's cached list)
// costs little more than a copy; anything else goes through the JSON library, which replaces the bad bytes.
void AppendString(std::string& out, const std::string& text) {
    if (IsValidUtf8(text))
        AppendJsonString(out, text);
    else
        out += Dump(text);
}

// {"int":3}, {"float":0.5} or {"string":"Easy"}. A float goes out as the double it converts to exactly, so that it
// comes back bit for bit.
void AppendValue(std::string& text, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) text += "{\"int\": " + std::to_string(*i) + "}";
    else if (const float* f = std::get_if<float>(&value)) text += "{\"float\": " + Dump(static_cast<double>(*f)) + "}";
    else {
        text += "{\"string\": ";
        AppendString(text, std::get<std::string>(value));
        text += "}";
    }
}

std::optional<PrefValue> DecodeValue(const Json& tagged) {
    if (!tagged.is_object() || tagged.size() != 1) return std::nullopt;
    const std::string& tag = tagged.begin().key();
    const Json& value = tagged.begin().value();
    if (tag == "int" && value.is_number_integer()) {
        // Stored as a 32-bit integer; anything wider was not written by us.
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return PrefValue(static_cast<int>(u));
        }
        const auto i = value.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return PrefValue(static_cast<int>(i));
    }
    if (tag == "float" && value.is_number()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return PrefValue(static_cast<float>(d));
    }
    if (tag == "string" && value.is_string()) return PrefValue(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

PrefsFile::PrefsFile(std::string path) : file_(std::move(path), "Preferences file") {}

std::string PrefsFile::Encode(const PrefEntries& entries) {
    // Written line by line rather than built as one JSON object: inserting into an ordered object searches it
    // each time, which makes a large store quadratic. Keys and texts are still escaped by the JSON library, with
    // replacement characters for text that is not valid UTF-8 rather than a refusal.
    std::string text = std::string("{\n \"format\": \"") + kFormat + "\",\n \"version\": " +
                       std::to_string(kVersion) + ",\n \"values\": {";
    for (size_t i = 0; i < entries.size(); ++i) {
        text += i == 0 ? "\n  " : ",\n  ";
        AppendString(text, entries[i].first);
        text += ": ";
        AppendValue(text, entries[i].second);
    }
    text += entries.empty() ? "}\n}\n" : "\n }\n}\n";
    return text;
}

std::optional<PrefEntries> PrefsFile::Decode(const std::string& text, std::string& problem,
                                             std::vector<std::string>* setAside) {
    problem.clear();
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = text.empty() ? "the file is empty" : "the file is not whole JSON";
        return std::nullopt;
    }
    const auto field = [&document](const char* name) -> const Json* {
        if (!document.is_object()) return nullptr;
        const auto it = document.find(name);
        return it == document.end() ? nullptr : &*it;
    };
    const Json* format = field("format");
    const Json* version = field("version");
    const Json* values = field("values");
    if (!format || *format != kFormat || !values || !values->is_object()) {
        problem = "the file is not a preferences file";
        return std::nullopt;
    }
    // Another version of the game may write other values as well: those that read as ours are kept.
    if (!version || *version != kVersion)
        problem = "the file has an unknown version " + (version ? Dump(*version) : std::string("(none)"));
    PrefEntries entries;
    std::vector<std::string> unread;
    for (const auto& [key, tagged] : values->items()) {
        if (auto value = DecodeValue(tagged)) entries.emplace_back(key, std::move(*value));
        else unread.push_back(key);
    }
    if (!unread.empty()) {
        // The warning names a few; the file moved aside keeps them all.
        constexpr size_t kNamed = 5;
        std::string names;
        for (size_t i = 0; i < unread.size() && i < kNamed; ++i) names += (i ? ", " : "") + Dump(unread[i]);
        if (unread.size() > kNamed) names += " and " + std::to_string(unread.size() - kNamed) + " more";
        problem += (problem.empty() ? "" : "; ") +
                   std::string(unread.size() == 1 ? "the value of " : "the values of ") + names +
                   (unread.size() == 1 ? " is not a typed value" : " are not typed values");
    }
    if (setAside) *setAside = std::move(unread);
    return entries;
}

namespace {

// Reads a preferences file's text into `into` for BackedUpFile.
BackedUpFile::Reader ReadInto(PrefEntries& into, std::vector<std::string>* setAside) {
    return [&into, setAside](const std::string& text, std::string& problem) {
        auto decoded = PrefsFile::Decode(text, problem, setAside);
        if (!decoded) return BackedUpFile::Reading::Not;
        into = std::move(*decoded);
        return problem.empty() ? BackedUpFile::Reading::Whole : BackedUpFile::Reading::Partly;
    };
}

}  // namespace

PrefEntries PrefsFile::Load(bool& restored) {
    PrefEntries entries;
    std::vector<std::string> setAside;
    const BackedUpFile::Source source = file_.Load(ReadInto(entries, &setAside));
    restored = source == BackedUpFile::Source::Backup || source == BackedUpFile::Source::MainPartly;
    if (source != BackedUpFile::Source::MainPartly || setAside.empty()) return entries;

    // A value that did not read may still be in the backup, as it was before the last save.
    PrefEntries older;
    const auto backup = file_.ReadBackup(ReadInto(older, nullptr));
    if (backup != BackedUpFile::Outcome::Whole && backup != BackedUpFile::Outcome::Partly) return entries;
    for (const std::string& key : setAside) {
        const auto same = [&key](const auto& entry) { return entry.first == key; };
        const auto found = std::find_if(older.begin(), older.end(), same);
        if (found == older.end() || std::any_of(entries.begin(), entries.end(), same)) continue;
        entries.push_back(*found);
        Log::Warning("Preference %s taken from the backup %s", Dump(key).c_str(), BackupPath().c_str());
    }
    return entries;
}

bool PrefsFile::Save(const PrefEntries& entries) { return file_.Save(Encode(entries)); }

}  // namespace ht
