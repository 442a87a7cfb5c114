// The game's content by asset path, without extension ("Images/cameras/coridor"): pictures, sounds, fonts and
// prefabs (builders of scene-object templates). A missing asset gives null and one warning, never a crash.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/assets/Sprite.h"

namespace ht {

class Font;
class GameObject;
using FontPtr = std::shared_ptr<Font>;

class Assets {
public:
    using PrefabBuilder = std::function<void(GameObject& root)>;

    /// The content folder; DefaultRoot() until set.
    static void SetRoot(std::string dir);
    static const std::string& Root();
    /// Where the content is for this executable: `<its folder>/assets` when there is one (a build, or the game
    /// unpacked into one folder), else `<its folder>/../share/hollowtide/assets` (the game installed, binary in
    /// bin/).
    static std::string DefaultRoot();

    /// "<path>.png", else "<path>.jpg", its size read from the header and its pixels decoded when first needed.
    /// Cached: the same path gives the same sprite.
    static SpritePtr LoadSprite(const std::string& path);
    /// "<path>.wav", else "<path>.ogg". Cached.
    static AudioClipPtr LoadClip(const std::string& path);
    /// "<path>.ttf" at a point size. Cached per path and size.
    static FontPtr LoadFont(const std::string& path, int size);

    /// Registers (or replaces) the builder of a prefab: it fills in a fresh root object.
    static void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    static bool HasPrefab(const std::string& path);
    /// Builds the prefab on its own, then makes it the last child of `parent`, keeping its local placement, so
    /// that its components wake with the fields the builder set. Null (and a warning) for an unknown prefab.
    static GameObject* Instantiate(const std::string& path, GameObject& parent);

    /// The file the path names with one of the extensions, or "" (refused paths give "" with a warning).
    static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
    /// True for a relative path that stays inside the content folder; a warning otherwise.
    static bool IsAllowed(const std::string& path);
    /// The whole of a file (one that Resolve found), or none when it cannot be opened or read.
    static std::optional<std::string> ReadFile(const std::string& file);

    /// Forgets every loaded asset and every warning given (prefabs stay).
    static void ClearCache();
    /// ClearCache, forgets the prefabs too and goes back to the default root (tests).
    static void Reset();

    /// Logs a warning about an asset path the first time only (a missing asset asked for every frame).
    static void WarnOnce(const std::string& path, const std::string& message);
};

}  // namespace ht
