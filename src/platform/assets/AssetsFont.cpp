// Fonts apart from the rest of Assets: they open through the TTF wrapper of Font.h.
#include "platform/assets/AssetState.h"
#include "platform/assets/Font.h"

namespace ht {

FontPtr Assets::LoadFont(const std::string& path, int size) {
    return CachedLoad(AssetState::Get().fonts, std::make_pair(path, size), path, [&]() -> FontPtr {
        const std::string file = LocateAsset(path, "Font", {".ttf"});
        return file.empty() ? nullptr : Font::FromFile(file, size);  // which warns once itself when no font
    });
}

}  // namespace ht
