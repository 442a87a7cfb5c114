#include "platform/services/PrefsFile.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/services/DurableFile.h"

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

PrefsFile::PrefsFile(std::string path) : path_(std::move(path)) {}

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

std::optional<PrefEntries> PrefsFile::Decode(const std::string& text, std::string& problem) {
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
    if (!version || *version != kVersion) {
        problem = "the file has an unknown version";
        return std::nullopt;
    }
    PrefEntries entries;
    for (const auto& [key, tagged] : values->items()) {
        auto value = DecodeValue(tagged);
        if (!value) {
            problem = "the value of \"" + key + "\" is not a typed value";
            return std::nullopt;
        }
        entries.emplace_back(key, std::move(*value));
    }
    return entries;
}

PrefsFile::Outcome PrefsFile::ReadOne(const std::string& path, PrefEntries& entries) const {
    const auto text = DurableFile::Read(path);
    if (!text && !DurableFile::Exists(path)) return Outcome::Missing;
    std::string problem = "it cannot be read";
    auto decoded = text ? Decode(*text, problem) : std::nullopt;
    if (!decoded) {
        const std::string aside = DurableFile::MoveAside(path);
        Log::Warning("Preferences file %s is damaged (%s); moved aside to %s", path.c_str(), problem.c_str(),
                     aside.empty() ? "nowhere: it could not be moved" : aside.c_str());
        return Outcome::Damaged;
    }
    entries = std::move(*decoded);
    return Outcome::Read;
}

PrefEntries PrefsFile::Load(bool& restored) {
    restored = false;
    PrefEntries entries;
    const Outcome main = ReadOne(path_, entries);
    mainIsGood_ = main == Outcome::Read;
    if (mainIsGood_) return entries;
    // A stale temporary file is never trusted: it may be the half-written remains of a save that crashed.
    const Outcome backup = ReadOne(BackupPath(), entries);
    if (backup == Outcome::Read) {
        Log::Warning("Preferences restored from the backup %s", BackupPath().c_str());
        restored = true;
        return entries;
    }
    if (main == Outcome::Damaged || backup == Outcome::Damaged)
        Log::Warning("No readable preferences in %s or its backup: starting from the defaults", path_.c_str());
    return {};
}

bool PrefsFile::Save(const PrefEntries& entries) {
    const std::string temporary = TemporaryPath();
    if (!DurableFile::WriteSynced(temporary, Encode(entries))) return false;
    if (DurableFile::Exists(path_)) {
        if (mainIsGood_) {
            // Until the last rename the current file stays in place; after it the backup holds the version it
            // replaced.
            if (!DurableFile::KeepBackup(path_, BackupPath())) return false;
        } else if (DurableFile::MoveAside(path_).empty()) {
            // A damaged file that could not be moved aside at load: it must neither become the backup nor be lost.
            return false;
        }
    }
    if (!DurableFile::Rename(temporary, path_)) return false;
    DurableFile::SyncFolderOf(path_);
    mainIsGood_ = true;
    return true;
}

}  // namespace ht
