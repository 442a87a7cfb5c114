// What Assets keeps between calls: the root, the caches, the prefabs and the paths already warned about.
// Private to the assets module.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/assets/Assets.h"

namespace ht {

struct AssetState {
    std::string root;
    bool rootSet = false;
    std::unordered_map<std::string, SpritePtr> sprites;
    std::unordered_map<std::string, AudioClipPtr> clips;
    std::map<std::pair<std::string, int>, FontPtr> fonts;
    std::unordered_map<std::string, Assets::PrefabBuilder> prefabs;
    std::set<std::string> warned;

    static AssetState& Get();
};

/// The file of an asset of that kind ("Sprite") with one of the extensions; "" and a warning (once) when missing.
std::string LocateAsset(const std::string& path, const char* kind, std::initializer_list<const char*> extensions);

/// The cached result for `key`, else what `load` gives for an allowed path, cached (misses too, so that an asset
/// asked for every frame costs one look-up).
template <typename Map, typename Load>
typename Map::mapped_type CachedLoad(Map& cache, const typename Map::key_type& key, const std::string& path,
                                     Load load) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    typename Map::mapped_type loaded = Assets::IsAllowed(path) ? load() : nullptr;
    cache[key] = loaded;
    return loaded;
}

}  // namespace ht
