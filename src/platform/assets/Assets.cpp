/*
 * Finds content files under one root folder and turns them into sprites and audio clips, and
 * builds registered prefabs. A load checks the cache first, then whether the path is allowed, then
 * tries the extensions in order, and stores the result even when it is null. Caches, prefabs, root
 * and given warnings all live in the single AssetState, so ClearCache and Reset affect every
 * caller.
 */
#include "platform/assets/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/assets/AssetState.h"
#include "platform/assets/Font.h"
#include "platform/assets/PictureHeader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

namespace ht {

AssetState& AssetState::Get() {
    // Created on first use, so code that runs during static initialisation can already register
    // prefabs.
    static AssetState state;
    return state;
}

namespace {

// A picture wider or taller than this is decoded at once, so that a header that lies is found out early.
constexpr int64_t kMaxSide = 16384;

// The file with the size its header gives, read and decoded when first drawn; null when the header says nothing
// believable (the picture is then decoded at once, and fails there if it is damaged).
SpritePtr EncodedSprite(const std::string& file, const std::string& path) {
    const std::optional<std::string> bytes = Assets::ReadFile(file);
    const auto size = bytes ? ReadPictureSize(*bytes) : std::nullopt;
    // Checked while the sizes are still wide integers; within these bounds the casts to int below
    // lose nothing.
    if (!size || size->width <= 0 || size->height <= 0 || size->width > kMaxSide || size->height > kMaxSide)
        return nullptr;
    return Sprite::FromFile(file, static_cast<int>(size->width), static_cast<int>(size->height), path);
}

// "Prefabs/ui/Button" gives "Button"; a path without a slash is returned whole.
std::string LastSegment(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string Assets::DefaultRoot() {
    char* base = SDL_GetBasePath();
    // SDL may give no base path; the working directory then takes its place.
    const std::string dir = base ? base : "./";
    SDL_free(base);
    const std::string beside = dir + "assets";
    const std::string installed = dir + "../share/hollowtide/assets";
    std::error_code error;
    // The error_code overloads report a failure as false instead of throwing. When neither folder
    // exists the one beside the executable is returned, so later warnings name that place.
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
        return std::filesystem::path(installed).lexically_normal().string();
    return beside;
}

void Assets::SetRoot(std::string dir) {
    auto& s = AssetState::Get();
    s.root = std::move(dir);
    s.rootSet = true;
}

const std::string& Assets::Root() {
    auto& s = AssetState::Get();
    // The default is worked out only when a root is first needed, so a SetRoot made before that
    // spares the search.
    if (!s.rootSet) SetRoot(DefaultRoot());
    return s.root;
}

void Assets::WarnOnce(const std::string& path, const std::string& message) {
    // Only the key decides whether a message was given before: a second message under the same key
    // is dropped even if its text differs.
    if (AssetState::Get().warned.insert(path).second) Log::Warning("%s", message.c_str());
}

bool Assets::IsAllowed(const std::string& path) {
    // Refuses absolute paths and anything with a colon, such as a drive letter. The loop below
    // compares whole path parts, so "a/../b" is refused although it would stay inside, while
    // "a..b" passes.
    bool allowed = !path.empty() && path[0] != '/' && path[0] != '\\' && path.find(':') == std::string::npos;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") allowed = false;
    if (!allowed) WarnOnce(path, "Asset path '" + path + "' refused: it must be relative and stay in the content folder");
    return allowed;
}

std::string Assets::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!IsAllowed(path)) return "";
    // The order of the extensions is the order of preference: with both "x.png" and "x.jpg"
    // present, a list that starts with ".png" gives the first.
    for (const char* extension : extensions) {
        std::string file = Root() + "/" + path + extension;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return "";
}

std::string LocateAsset(const std::string& path, const char* kind, std::initializer_list<const char*> extensions) {
    const std::string file = Assets::Resolve(path, extensions);
    if (file.empty()) {
        std::string tried;
        for (const char* e : extensions) tried += (tried.empty() ? "" : " or ") + std::string(e);
        // For a refused path IsAllowed has already warned under this same key, so this message
        // does not follow it.
        Assets::WarnOnce(path, std::string(kind) + " '" + path + "' not found (" + tried + " under " + Assets::Root() + ")");
    }
    return file;
}

std::optional<std::string> Assets::ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is normal here; only a real read error discards the bytes.
    if (in.bad()) return std::nullopt;
    return bytes;
}

SpritePtr Assets::LoadSprite(const std::string& path) {
    // A miss is cached too, so a file that appears later is not seen until ClearCache.
    return CachedLoad(AssetState::Get().sprites, path, path, [&]() -> SpritePtr {
        const std::string file = LocateAsset(path, "Sprite", {".png", ".jpg"});
        if (file.empty()) return nullptr;
        // The usual way needs only the header. The full decode below is left for pictures whose
        // header gives no usable size.
        if (SpritePtr encoded = EncodedSprite(file, path)) return encoded;
        SDL_Surface* surface = IMG_Load(file.c_str());
        if (!surface) {
            WarnOnce(path, "Sprite '" + path + "' cannot be decoded: " + IMG_GetError());
            return nullptr;
        }
        return std::make_shared<Sprite>(surface, path);
    });
}

AudioClipPtr Assets::LoadClip(const std::string& path) {
    return CachedLoad(AssetState::Get().clips, path, path, [&]() -> AudioClipPtr {
        const std::string file = LocateAsset(path, "Audio clip", {".wav", ".ogg"});
        return file.empty() ? nullptr : AudioClip::FromFile(file, path);  // which says why when it fails
    });
}

void Assets::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    AssetState::Get().prefabs[path] = std::move(builder);
}

bool Assets::HasPrefab(const std::string& path) { return AssetState::Get().prefabs.count(path) > 0; }

GameObject* Assets::Instantiate(const std::string& path, GameObject& parent) {
    auto& prefabs = AssetState::Get().prefabs;
    auto it = prefabs.find(path);
    if (it == prefabs.end() || !it->second) {
        // A refused path has been warned about by IsAllowed, so the second message is kept for
        // paths that are well formed but unknown.
        if (IsAllowed(path)) WarnOnce(path, "Prefab '" + path + "' is not registered");
        return nullptr;
    }
    auto object = std::make_unique<GameObject>(LastSegment(path));
    bool built = true;
    Guarded("building prefab", path, [&] {
        // Lowered before the builder runs and raised only after it returns, so a builder cut short
        // leaves it false. The half-built object is then destroyed with its unique_ptr and never
        // reaches the parent.
        built = false;
        it->second(*object);
        built = true;
    });
    if (!built) return nullptr;
    return &parent.AddChild(std::move(object));
}

void Assets::ClearCache() {
    // Drops only the cache's own references: a sprite or clip still held elsewhere lives on, and
    // loading its path again makes a separate object.
    auto& s = AssetState::Get();
    s.sprites.clear();
    s.clips.clear();
    s.fonts.clear();
    s.warned.clear();
    Font::ClearCache();
}

void Assets::Reset() {
    // Registered prefabs and the root survive ClearCache, so they are cleared here; the next call
    // to Root works out the default again.
    ClearCache();
    auto& s = AssetState::Get();
    s.prefabs.clear();
    s.root.clear();
    s.rootSet = false;
}

}  // namespace ht
