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

}  // namespace ht
