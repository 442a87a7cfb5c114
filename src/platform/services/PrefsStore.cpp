/*
 * Keeps typed preferences in memory and passes them to a PrefsFile for reading and writing. Load
 * fills one shared Store and rebuilds its index, the getters and setters work on that copy alone,
 * and Save hands the whole list back. The setters and deletions mark the store dirty only when
 * they change something, and Save relies on that mark to skip needless writes. Every change to the
 * list has to keep the index in step with it.
 */
#include "platform/services/PrefsStore.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/services/PrefsFile.h"
#include "platform/services/UserData.h"

namespace ht {

namespace {

// Entries in the order their keys were first set, as the file keeps them; the index finds one by key.
struct Store {
    PrefEntries entries;
    std::unordered_map<std::string, size_t> index;
    std::unique_ptr<PrefsFile> file;
    bool dirty = false;

    // Rebuilds positions from scratch. It is needed whenever entries are replaced or shifted,
    // because the index holds positions and not pointers.
    void Reindex() {
        index.clear();
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    }

    const PrefValue* Find(const std::string& key) const {
        const auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }

    // A new key goes to the end, and its position is taken before the append: with two entries
    // stored, the third is indexed as 2. An existing key keeps its place, and an equal value
    // leaves the store clean. Values of different types count as different, so int 3 over float
    // 3.0 is a change.
    void Set(const std::string& key, PrefValue value) {
        const auto it = index.find(key);
        if (it == index.end()) {
            index.emplace(key, entries.size());
            entries.emplace_back(key, std::move(value));
            dirty = true;
        } else if (entries[it->second].second != value) {
            entries[it->second].second = std::move(value);
            dirty = true;
        }
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    // An absent key and a key of another type both end as a null pointer here, so no conversion
    // between types takes place.
    const PrefValue* value = TheStore().Find(key);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : defaultValue;
}

}  // namespace

void PrefsStore::Load(const std::string& path) {
    Store& store = TheStore();
    store.file = std::make_unique<PrefsFile>(path);
    bool restored = false;
    store.entries = store.file->Load(restored);
    store.Reindex();
    // Values taken from the backup are written back to the main file at the next save.
    store.dirty = restored;
}

void PrefsStore::Load() { Load(UserData::Path("prefs.json")); }

void PrefsStore::Close() {
    Store& store = TheStore();
    store.entries.clear();
    store.index.clear();
    store.file.reset();
    store.dirty = false;
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
float PrefsStore::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

void PrefsStore::SetInt(const std::string& key, int value) { TheStore().Set(key, value); }

void PrefsStore::SetFloat(const std::string& key, float value) {
    // NaN is unequal even to itself, so storing it would also make Set see a change on every call.
    if (!std::isfinite(value)) {
        Log::Warning("Preference \"%s\" not set: %f is not a number that can be stored", key.c_str(), value);
        return;
    }
    TheStore().Set(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) { TheStore().Set(key, value); }

bool PrefsStore::HasKey(const std::string& key) { return TheStore().Find(key) != nullptr; }

std::optional<PrefValue> PrefsStore::GetValue(const std::string& key) {
    const PrefValue* value = TheStore().Find(key);
    return value ? std::optional<PrefValue>(*value) : std::nullopt;
}

void PrefsStore::DeleteKey(const std::string& key) {
    Store& store = TheStore();
    const auto it = store.index.find(key);
    if (it == store.index.end()) return;
    // Erasing moves later entries down by one: after removing position 1 of three, the entry at 2
    // sits at 1. The index is wrong until Reindex runs, and the iterator must not be used after
    // it.
    store.entries.erase(store.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    store.Reindex();
    store.dirty = true;
}

void PrefsStore::DeleteAll() {
    Store& store = TheStore();
    if (store.entries.empty()) return;
    store.entries.clear();
    store.index.clear();
    store.dirty = true;
}

bool PrefsStore::Save() {
    Store& store = TheStore();
    // Having no file counts as success, and the dirty mark then stays as it was.
    if (!store.dirty || !store.file) return true;
    if (!store.file->Save(store.entries)) {
        Log::Warning("Preferences not saved to %s; will try again at the next save", store.file->path().c_str());
        return false;
    }
    store.dirty = false;
    return true;
}

bool PrefsStore::IsDirty() { return TheStore().dirty; }

}  // namespace ht
