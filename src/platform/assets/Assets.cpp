#include "platform/assets/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/assets/AssetState.h"
#include "platform/assets/Font.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

namespace ht {

AssetState& AssetState::Get() {
    static AssetState state;
    return state;
}

namespace {

std::string DefaultRoot() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + "assets";
}

std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Assets::SetRoot(std::string dir) {
    auto& s = AssetState::Get();
    s.root = std::move(dir);
    s.rootSet = true;
}

const std::string& Assets::Root() {
    auto& s = AssetState::Get();
    if (!s.rootSet) SetRoot(DefaultRoot());
    return s.root;
}

void Assets::WarnOnce(const std::string& path, const std::string& message) {
    if (AssetState::Get().warned.insert(path).second) Log::Warning("%s", message.c_str());
}

bool Assets::IsAllowed(const std::string& path) {
    bool allowed = !path.empty() && path[0] != '/' && path[0] != '\\' && path.find(':') == std::string::npos;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") allowed = false;
    if (!allowed) WarnOnce(path, "Asset path '" + path + "' refused: it must be relative and stay in the content folder");
    return allowed;
}

std::string Assets::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!IsAllowed(path)) return "";
    for (const char* extension : extensions) {
        std::string file = Root() + "/" + path + extension;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return "";
}

SpritePtr Assets::LoadSprite(const std::string& path) {
    auto& cache = AssetState::Get().sprites;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    SpritePtr sprite;
    if (IsAllowed(path)) {
        const std::string file = Resolve(path, {".png", ".jpg"});
        if (file.empty()) {
            WarnOnce(path, "Sprite '" + path + "' not found (.png or .jpg under " + Root() + ")");
        } else if (SDL_Surface* surface = IMG_Load(file.c_str())) {
            sprite = std::make_shared<Sprite>(surface, path);
        } else {
            WarnOnce(path, "Sprite '" + path + "' cannot be decoded: " + IMG_GetError());
        }
    }
    cache[path] = sprite;
    return sprite;
}

AudioClipPtr Assets::LoadClip(const std::string& path) {
    auto& cache = AssetState::Get().clips;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    AudioClipPtr clip;
    if (IsAllowed(path)) {
        const std::string file = Resolve(path, {".wav", ".ogg"});
        if (file.empty()) {
            WarnOnce(path, "Audio clip '" + path + "' not found (.wav or .ogg under " + Root() + ")");
        } else {
            clip = AudioClip::FromFile(file, path);
            if (!clip) AssetState::Get().warned.insert(path);  // FromFile said why
        }
    }
    cache[path] = clip;
    return clip;
}

void Assets::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    AssetState::Get().prefabs[path] = std::move(builder);
}

bool Assets::HasPrefab(const std::string& path) { return AssetState::Get().prefabs.count(path) > 0; }

GameObject* Assets::Instantiate(const std::string& path, GameObject& parent) {
    auto& prefabs = AssetState::Get().prefabs;
    auto it = prefabs.find(path);
    if (it == prefabs.end() || !it->second) {
        if (IsAllowed(path)) WarnOnce(path, "Prefab '" + path + "' is not registered");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(LastSegment(path));
    bool built = true;
    Guarded("building prefab", path, [&] {
        built = false;
        it->second(*object);
        built = true;
    });
    if (!built) return nullptr;
    return &parent.AddChild(std::move(object));
}

void Assets::ClearCache() {
    auto& s = AssetState::Get();
    s.sprites.clear();
    s.clips.clear();
    s.fonts.clear();
    s.warned.clear();
    Font::ClearCache();
}

void Assets::Reset() {
    ClearCache();
    auto& s = AssetState::Get();
    s.prefabs.clear();
    s.root.clear();
    s.rootSet = false;
}

}  // namespace ht
