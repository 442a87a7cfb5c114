/*
 * Serves translated text from JSON tables that are read on first use and then cached. Initialize
 * records the folder and empties the cache, and the next Tick checks the locale folders and marks
 * the service ready. A lookup goes through TableOf, which reads a table the first time it is asked
 * for, and falls back from the selected locale to index 0 and then to the key. All of this shares
 * one Service object, whose selected index must stay within Locales() because it is used there
 * without a check.
 */
#include "platform/services/StringTables.h"

#include <map>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/DurableFile.h"

namespace ht {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// Holds plain flags for a waiting routine to poll. Two are needed so that Tick can tell a service
// that was never started from one that has finished.
class Initialization final : public AsyncOperation {
public:
    bool IsDone() const override { return done; }
    bool started = false;
    bool done = false;
};

struct Service {
    std::string root;
    int selected = 0;
    Initialization initialization;
    // Map nodes do not move on insertion, so references handed out by TableOf stay valid while
    // other tables are added. Clearing the map in Initialize or Reset ends them.
    std::map<std::pair<int, std::string>, Table> tables;  // by locale index and table name
    std::set<std::pair<std::string, std::string>> warnedMissing;
};

Service& TheService() {
    static Service service;
    return service;
}

Table ReadTable(const std::string& path) {
    Table table;
    const auto text = DurableFile::Read(path);
    if (!text) return table;  // a locale may simply not have this table: English fills in
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so falls into the check below.
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        Log::Error("String table %s is damaged (not a JSON object); it is treated as empty", path.c_str());
        return table;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string()) table.emplace(key, value.get<std::string>());
        else Log::Warning("String table %s: entry \"%s\" is not text; ignored", path.c_str(), key.c_str());
    }
    return table;
}

const Table& TableOf(int locale, const std::string& name) {
    Service& service = TheService();
    const auto key = std::make_pair(locale, name);
    auto it = service.tables.find(key);
    if (it == service.tables.end()) {
        if (service.root.empty()) {
            static const Table none;
            return none;  // not initialized: no folder to read from yet
        }
        const std::string path = service.root + "/" + StringTables::Locales()[locale].code + "/" + name + ".json";
        // An empty result is cached too, so a missing or damaged file is not read again at each
        // lookup. A file added later is seen only after Initialize or Reset.
        it = service.tables.emplace(key, ReadTable(path)).first;
    }
    return it->second;
}

const std::string* Lookup(int locale, const std::string& table, const std::string& key) {
    const Table& entries = TableOf(locale, table);
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

}  // namespace

void StringTables::Initialize(const std::string& rootDir) {
    Service& service = TheService();
    service.root = rootDir;
    // The cached tables and past warnings belong to the previous folder. The selected locale is
    // kept.
    service.tables.clear();
    service.warnedMissing.clear();
    service.initialization.started = true;
    service.initialization.done = false;
}

void StringTables::Tick() {
    Service& service = TheService();
    if (!service.initialization.started || service.initialization.done) return;
    for (const Locale& locale : Locales()) {
        // A missing folder only causes a warning. The service still becomes ready, and lookups in
        // that locale fall back.
        if (!DurableFile::Exists(service.root + "/" + locale.code))
            Log::Warning("No string tables for locale \"%s\" in %s", locale.code.c_str(), service.root.c_str());
    }
    service.initialization.done = true;
}

bool StringTables::IsDone() { return TheService().initialization.done; }

const AsyncOperation& StringTables::InitializationOperation() { return TheService().initialization; }

const std::vector<Locale>& StringTables::Locales() {
    static const std::vector<Locale> locales = {
        {"en", "English", "English"},     {"pt", "Portuguese", "Português"}, {"ru", "Russian", "Русский"},
        {"es", "Spanish", "Español"},     {"uk", "Ukrainian", "Українська"},
    };
    return locales;
}

int StringTables::SelectedLocaleIndex() { return TheService().selected; }

const Locale& StringTables::SelectedLocale() { return Locales()[TheService().selected]; }

void StringTables::SetSelectedLocale(int index) {
    if (index < 0 || index >= static_cast<int>(Locales().size())) {
        Log::Warning("Locale index %d is not in the list of %zu locales; the locale stays \"%s\"", index,
                     Locales().size(), SelectedLocale().code.c_str());
        return;
    }
    Service& service = TheService();
    if (index == service.selected) return;
    // Stored before the event is raised, so that subscribers reading texts again already get the
    // new locale.
    service.selected = index;
    Log::Info("Locale: %s", SelectedLocale().code.c_str());
    selectedLocaleChanged.Raise();
}

std::string StringTables::GetLocalizedString(const std::string& table, const std::string& key) {
    Service& service = TheService();
    if (const std::string* text = Lookup(service.selected, table, key)) return *text;
    if (const std::string* text = Lookup(0, table, key)) return *text;
    // The insertion succeeds only the first time a pair is seen, which keeps a text requested
    // every frame from flooding the log.
    if (service.warnedMissing.emplace(table, key).second)
        Log::Warning("No text for \"%s\" in string table \"%s\"", key.c_str(), table.c_str());
    return key;
}

// Makes a single pass, so braces inside an inserted argument are not expanded again. With
// arguments "3" and "5", "{1} of {0}" gives "5 of 3", while "{2}" has no argument and is copied as
// it stands.
std::string StringTables::Format(const std::string& text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t end = i + 1;
            size_t n = 0;
            // Reads at most nine digits, so the number cannot overflow. A longer one meets a digit
            // where the closing brace is expected and stays as text.
            while (end < text.size() && end - i <= 9 && text[end] >= '0' && text[end] <= '9')
                n = n * 10 + static_cast<size_t>(text[end++] - '0');
            if (end > i + 1 && end < text.size() && text[end] == '}' && n < args.size()) {
                out += args[n];
                i = end + 1;
                continue;
            }
        }
        // Only one character is copied, so a brace that opens no placeholder does not hide one
        // right after it: "{{0}" gives "{" and then the argument.
        out += text[i++];
    }
    return out;
}

void StringTables::Reset() {
    Service& service = TheService();
    service.root.clear();
    service.selected = 0;
    service.tables.clear();
    service.warnedMissing.clear();
    service.initialization.started = false;
    service.initialization.done = false;
    selectedLocaleChanged.Clear();
}

}  // namespace ht
