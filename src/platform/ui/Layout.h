// Screens described as data: the objects of a screen, their rectangles, pictures, colours, texts and UI components,
// read from "assets/<path>.layout". The scene builder keeps the wiring and the rules and finds the objects by path.
// The format is described in assets/Layouts/README.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/LayoutFile.h"

namespace ht {

class Layout {
public:
    /// Builds every root object of the layout at `path` ("Layouts/PauseScreen") into the scene; returns the first.
    /// Throws LayoutError ("<file>:<line>: <what>") for a missing or bad file.
    static GameObject& Build(Scene& scene, const std::string& path);
    /// Builds the layout's objects as children of `parent` (a prefab such as a newspaper page); returns the first.
    static GameObject& BuildInto(GameObject& parent, const std::string& path);
    /// The same from layout text already read; `file` names it in errors.
    static GameObject& BuildInto(GameObject& parent, const LayoutFile& layout);

    /// The object at "A/B/C" below `root` (or `root` itself for ""): throws LayoutError naming the path.
    static GameObject& Object(GameObject& root, std::string_view path);
    /// Its component T: throws LayoutError when the object has none.
    template <class T>
    static T& Get(GameObject& root, std::string_view path) {
        GameObject& o = Object(root, path);
        if (T* t = o.GetComponent<T>()) return *t;
        throw LayoutError("'" + o.Path() + "' has no such component");
    }

    /// Runs `action` whenever the button at `path` below `root` is clicked (throws LayoutError like Get).
    static void OnClick(GameObject& root, std::string_view path, std::function<void()> action);

    /// Reads the file at `path` (cached: a screen opened again is not parsed again).
    static const LayoutFile& Load(const std::string& path);
    /// Forgets the files read (tests that write layouts).
    static void ClearCache();
};

}  // namespace ht
