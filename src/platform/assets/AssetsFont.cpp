// Fonts apart from the rest of Assets: they open through the TTF wrapper of Font.h.
#include "platform/assets/AssetState.h"
#include "platform/assets/Font.h"

namespace ht {

FontPtr Assets::LoadFont(const std::string& path, int size) {
    auto& cache = AssetState::Get().fonts;
    const auto key = std::make_pair(path, size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    FontPtr font;
    if (IsAllowed(path)) {
        const std::string file = Resolve(path, {".ttf"});
        if (file.empty()) WarnOnce(path, "Font '" + path + "' not found (.ttf under " + Root() + ")");
        else font = Font::FromFile(file, size);  // which warns once itself when the file is no font
    }
    cache[key] = font;
    return font;
}

}  // namespace ht
