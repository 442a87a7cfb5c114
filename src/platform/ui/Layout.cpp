/*
 * Builds UI object trees from parsed layout files. Load finds, parses and caches a file by path;
 * Build makes its roots in a scene, while BuildInto hangs them under an existing object. For each
 * line, Builder creates the object, places its rectangle, adds the components of its kind and then
 * descends to the children. Values reads the line's keys and records which were asked for, so
 * leftovers are reported as a LayoutError with file and line. Toggles name their group by object
 * name, so those links wait until the objects exist.
 */
#include "platform/ui/Layout.h"

#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/assets/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ht {

namespace {

constexpr const char* kDefaultFont = "Fonts/DejaVuSans";

// One line's values while it is being built: every key read is ticked off, and a key no one read is an error, so
// a misspelt key never passes silently.
class Values {
public:
    Values(const LayoutFile& file, const LayoutNode& node) : file_(file), node_(node) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw LayoutError(file_.file + ":" + std::to_string(node_.line) + ": " + what);
    }
    // Asking counts as reading: a key is ticked off here even if its value is never used. A key
    // that only one branch asks for is unknown elsewhere, as margin= is without anchors=.
    bool Has(std::string_view key) {
        const bool has = node_.values.count(key) != 0;
        if (has) used_.emplace(key);
        return has;
    }
    bool Flag(std::string_view key) {
        if (!Has(key)) return false;
        if (!Raw(key).empty()) Fail(std::string(key) + " is a flag and takes no value");
        return true;
    }
    std::string Text(std::string_view key, std::string fallback = "") {
        if (!Has(key)) return fallback;
        if (Raw(key).empty()) Fail(std::string(key) + " needs a value");
        return Raw(key);
    }
    float Number(std::string_view key, float fallback) {
        if (!Has(key)) return fallback;
        return ParseNumber(key, Raw(key));
    }
    bool OnOff(std::string_view key, bool fallback) {
        if (!Has(key)) return fallback;
        const std::string& v = Raw(key);
        if (v != "on" && v != "off") Fail(std::string(key) + " is on or off, not '" + v + "'");
        return v == "on";
    }
    // Splits at commas and wants exactly `count` pieces; the key must be present, as Raw looks it
    // up unchecked. On the last piece `comma` is npos, and substr cuts the huge length to the end
    // of the string. An empty piece, as after a trailing comma, fails as not a number.
    std::vector<float> Numbers(std::string_view key, size_t count) {
        const std::string& v = Raw(key);
        std::vector<float> out;
        size_t start = 0;
        for (;;) {
            const size_t comma = v.find(',', start);
            out.push_back(ParseNumber(key, v.substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (out.size() != count)
            Fail(std::string(key) + " takes " + std::to_string(count) + " numbers, not '" + v + "'");
        return out;
    }
    Vec2 Pair(std::string_view key) {
        auto n = Numbers(key, 2);
        return {n[0], n[1]};
    }
    Color ColorOf(std::string_view key, Color fallback) {
        if (!Has(key)) return fallback;
        const std::string& v = Raw(key);
        if ((v.size() != 7 && v.size() != 9) || v[0] != '#') Fail(std::string(key) + " is #rrggbb or #rrggbbaa");
        float parts[4] = {0, 0, 0, 1};
        // #ff8000 gives 1, 0.502 and 0, with alpha left at 1 when there is no fourth pair. Both
        // characters of a pair must be consumed, so 1g is refused although from_chars can read the
        // 1.
        for (size_t i = 1, p = 0; i < v.size(); i += 2, ++p) {
            int byte = 0;
            auto [end, ec] = std::from_chars(v.data() + i, v.data() + i + 2, byte, 16);
            if (ec != std::errc() || end != v.data() + i + 2) Fail("not a colour: " + v);
            parts[p] = byte / 255.0f;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    // Has to run after every read of the line: Node calls it once the kind's keys and `hidden` are
    // done. The first unread key throws.
    void CheckAllUsed(const std::string& kind) const {
        for (const auto& [key, value] : node_.values)
            if (!used_.count(key)) Fail("unknown key '" + key + "' for a " + kind);
    }

private:
    // The key must exist: the iterator is used without a check, so callers go through Has first.
    const std::string& Raw(std::string_view key) const { return node_.values.find(key)->second; }
    float ParseNumber(std::string_view key, std::string_view text) const {
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars ignores the locale and stops at the first character that does not fit, so the
        // end check is what refuses 12px.
        if (ec != std::errc() || end != text.data() + text.size() || text.empty())
            Fail(std::string(key) + ": not a number: '" + std::string(text) + "'");
        return v;
    }

    const LayoutFile& file_;
    const LayoutNode& node_;
    std::set<std::string, std::less<>> used_;
};

const std::map<std::string, TextAnchor, std::less<>>& Alignments() {
    static const std::map<std::string, TextAnchor, std::less<>> names{
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return names;
}

// Where the rectangle sits in its parent: a centre and size (y down, as the driver counts), the whole parent, or
// anchors as fractions of the parent with margins.
void Place(RectTransform& rect, Values& v) {
    // All four are asked for up front, so that a wrong mix gets one of the messages below instead
    // of an unknown key.
    const bool at = v.Has("at"), size = v.Has("size"), stretch = v.Flag("stretch"), anchors = v.Has("anchors");
    if (stretch + anchors + at > 1) v.Fail("a rectangle is placed by at=, stretch or anchors=, only one");
    if (at != size && !anchors) v.Fail("at= and size= go together");
    if (at) {
        const Vec2 c = v.Pair("at"), s = v.Pair("size");
        // The file counts y downwards from the parent's top, the RectTransform upwards, so the
        // anchor is the top left corner and y is negated: at=100,50 becomes {100, -50}.
        rect.Place({0, 1}, {0.5f, 0.5f}, {c.x, -c.y}, s);
    } else if (anchors) {
        auto a = v.Numbers("anchors", 4);
        std::vector<float> m{0, 0, 0, 0};
        if (v.Has("margin")) m = v.Numbers("margin", 4);
        if (size) v.Fail("anchors= takes margin=, not size=");
        // Both lists run left, top, right, bottom, and the vertical values are flipped.
        // anchors=0,0,1,0.25 gives corners {0, 0.75} and {1, 1}, the parent's top quarter;
        // margin=10,20,30,40 gives offsets {10, 40} and {-30, -20}, which move each side inwards.
        rect.SetAnchors({a[0], 1 - a[3]}, {a[2], 1 - a[1]}, {m[0], m[3]}, {-m[2], -m[1]});
    } else if (stretch) {
        rect.Stretch();
    } else {
        v.Fail("a rectangle needs at= and size=, stretch or anchors=");
    }
}

// No key gives a null sprite, which an Image draws as plain colour; a key whose picture does not
// load is an error.
SpritePtr Picture(Values& v, std::string_view key) {
    if (!v.Has(key)) return nullptr;
    const std::string path = v.Text(key);
    SpritePtr sprite = Assets::LoadSprite(path);
    if (!sprite) v.Fail("no picture '" + path + "'");
    return sprite;
}

void Looks(Graphic& g, Values& v, Color color, bool raycast) {
    g.color = v.ColorOf("color", color);
    g.raycastTarget = v.OnOff("raycast", raycast);
}

void ImageLooks(Image& image, Values& v, Color color, bool raycast) {
    Looks(image, v, color, raycast);
    image.sprite = Picture(v, "image");
    image.preserveAspect = v.Flag("aspect");
    if (v.Has("fill")) {
        const std::string fill = v.Text("fill");
        image.type = Image::Type::Filled;
        if (fill == "horizontal") image.fillMethod = Image::FillMethod::Horizontal;
        else if (fill == "vertical") image.fillMethod = Image::FillMethod::Vertical;
        else if (fill == "radial") image.fillMethod = Image::FillMethod::Radial360;
        else v.Fail("fill is horizontal, vertical or radial, not '" + fill + "'");
        // Read only with fill=, so fillorigin= alone is an unknown key. The number follows Image's
        // origin constants for the method: 1 is right for horizontal, top for vertical.
        image.fillOrigin = static_cast<int>(v.Number("fillorigin", 0));
    }
}

// The words of a text: a literal, or an entry "Table/key" of the string tables that follows the locale.
void Words(Text& text, Values& v, const std::string& literalKey) {
    const bool literal = v.Has(literalKey), keyed = v.Has("key");
    if (literal && keyed) v.Fail(literalKey + "= and key= cannot both be given");
    text.fontPath = v.Text("font", kDefaultFont);
    // Resolved only to check that the font exists, so that a missing one is reported with its
    // line; the text keeps the path as written.
    if (Assets::Resolve(text.fontPath, {".ttf"}).empty()) v.Fail("no font '" + text.fontPath + "'");
    if (literal) text.text = v.Text(literalKey);
    if (keyed) {
        const std::string entry = v.Text("key");
        const size_t slash = entry.find('/');
        // Split at the first slash: Menu/a/b is entry a/b of table Menu. Neither side may be
        // empty.
        if (slash == std::string::npos || slash == 0 || slash + 1 == entry.size())
            v.Fail("key is Table/entry, not '" + entry + "'");
        auto& localized = text.gameObject().AddComponent<LocalizedText>();
        localized.table = entry.substr(0, slash);
        localized.key = entry.substr(slash + 1);
    }
    const std::string align = v.Text("align", "MiddleCenter");
    auto found = Alignments().find(align);
    if (found == Alignments().end()) v.Fail("no alignment '" + align + "'");
    text.alignment = found->second;
    text.wrap = !v.Flag("nowrap");
}

GameObject& Stretched(GameObject& parent, const std::string& name) {
    GameObject& o = parent.AddChild(name);
    o.AddComponent<RectTransform>().Stretch();
    return o;
}

// A button's or toggle's label, when the line gives one.
void Label(GameObject& owner, Values& v, float height) {
    if (!v.Has("label") && !v.Has("key")) {
        // Without a label these keys would be reported as unknown; asking for them here gives a
        // message that says what is needed.
        for (const char* key : {"fontsize", "textcolor", "font", "align", "nowrap"})
            if (v.Has(key)) v.Fail(std::string(key) + "= needs label= or key=");
        return;
    }
    Text& text = Stretched(owner, "Label").AddComponent<Text>();
    Words(text, v, "label");
    // The size is cut to a whole number: a height of 50 gives 22.5, so 22.
    text.fontSize = static_cast<int>(v.Number("fontsize", height * 0.45f));
    text.color = v.ColorOf("textcolor", Color::White());
    text.raycastTarget = false;
}

// Makes the objects of one file. A single Builder serves the whole build, as it holds the toggles
// still waiting for their group; the LayoutFile is kept by reference and must outlive it.
class Builder {
public:
    explicit Builder(const LayoutFile& file) : file_(file) {}

    // `parent` is null for a scene root, and `scene` is needed only then. Roots made through
    // BuildInto do have a parent, so a file with a canvas can only be built with Build.
    GameObject& Node(GameObject* parent, Scene* scene, const LayoutNode& node) {
        Values v(file_, node);
        const bool root = parent == nullptr;
        if (node.kind == "canvas" && !root) v.Fail("a canvas is a root object");
        GameObject& o = root ? scene->CreateRoot(node.name) : parent->AddChild(node.name);
        GameObject* childParent = &o;
        auto& rect = o.AddComponent<RectTransform>();
        if (node.kind == "canvas") {
            rect.Stretch();
            o.AddComponent<Canvas>().sortingOrder = static_cast<int>(v.Number("order", 0));
        } else {
            Place(rect, v);
            // Children go into the object itself, except for a scroll, which sends them to its
            // Content.
            childParent = Kind(o, v, node, rect.sizeDelta().y);
        }
        // Read now so that CheckAllUsed finds the key ticked off, but applied only after the
        // children are built.
        const bool hidden = v.Flag("hidden");
        v.CheckAllUsed(node.kind);
        for (const LayoutNode& child : node.children) Node(childParent, nullptr, child);
        // Groups are joined once every object of the file exists, wherever the group sits.
        if (hidden) o.SetActive(false);
        return o;
    }

    // Looks under `top`, itself included, for the object each waiting toggle named. Build calls
    // this after each root, so there a toggle joins a group of its own tree; BuildInto calls it
    // once over the whole parent, where groups in other roots, or there before the build, are
    // found too. Clearing the list keeps a later call from joining the same toggles again.
    void JoinGroups(GameObject& top) {
        for (auto& [toggle, name, line] : pendingGroups_) {
            GameObject* g = top.name() == name ? &top : top.FindDescendant(name);
            ToggleGroup* group = g ? g->GetComponent<ToggleGroup>() : nullptr;
            if (!group) throw LayoutError(file_.file + ":" + std::to_string(line) + ": no group named '" + name + "'");
            toggle->SetGroup(group);
        }
        pendingGroups_.clear();
    }

private:
    // Adds the kind's components; returns where the line's children go.
    GameObject* Kind(GameObject& o, Values& v, const LayoutNode& node, float height) {
        const std::string& kind = node.kind;
        if (kind == "rect") return &o;
        if (kind == "image") {
            ImageLooks(o.AddComponent<Image>(), v, Color::White(), true);
            return &o;
        }
        if (kind == "text") {
            Text& text = o.AddComponent<Text>();
            Words(text, v, "text");
            text.fontSize = static_cast<int>(v.Number("fontsize", 36));
            Looks(text, v, Color::White(), false);
            return &o;
        }
        if (kind == "button") {
            Image& background = o.AddComponent<Image>();
            ImageLooks(background, v, Color::White(), true);
            Button& button = o.AddComponent<Button>();
            button.targetGraphic = &background;
            button.interactable = v.OnOff("interactable", true);
            Label(o, v, height);
            return &o;
        }
        if (kind == "toggle") {
            Image& background = o.AddComponent<Image>();
            ImageLooks(background, v, Color::White(), true);
            Image& check = Stretched(o, "Checkmark").AddComponent<Image>();
            check.color = v.ColorOf("checkcolor", {1, 1, 1, 0.35f});
            check.raycastTarget = false;
            Toggle& toggle = o.AddComponent<Toggle>();
            toggle.targetGraphic = &background;
            toggle.graphic = &check.gameObject();
            toggle.interactable = v.OnOff("interactable", true);
            toggle.SetIsOnWithoutNotify(v.Flag("on"));
            // The group may come later in the file, so only its name is kept, with the line for
            // the error message.
            if (v.Has("group")) pendingGroups_.push_back({&toggle, v.Text("group"), node.line});
            Label(o, v, height);
            return &o;
        }
        if (kind == "group") {
            o.AddComponent<ToggleGroup>().allowSwitchOff = v.Flag("switchoff");
            return &o;
        }
        if (kind == "slider") return &SliderParts(o, v, height);
        if (kind == "input") return &InputParts(o, v, height);
        if (kind == "scroll") return &ScrollParts(o, v);
        v.Fail("unknown kind '" + kind + "'");
    }

    GameObject& SliderParts(GameObject& o, Values& v, float height) {
        // The Background takes the pointer by default, while Fill and Handle let it through, so a
        // press on them lands on the background.
        Image& back = Stretched(o, "Background").AddComponent<Image>();
        ImageLooks(back, v, {0.15f, 0.15f, 0.18f, 1}, true);
        GameObject& area = Stretched(o, "FillArea");
        GameObject& fill = area.AddChild("Fill");
        auto& fillRect = fill.AddComponent<RectTransform>();
        fillRect.Stretch();
        Image& fillImage = fill.AddComponent<Image>();
        fillImage.color = v.ColorOf("fillcolor", {0.55f, 0.12f, 0.12f, 1});
        fillImage.raycastTarget = false;
        GameObject& handle = area.AddChild("Handle");
        auto& handleRect = handle.AddComponent<RectTransform>();
        handleRect.Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {height, height});
        Image& handleImage = handle.AddComponent<Image>();
        handleImage.color = v.ColorOf("handlecolor", {0.9f, 0.85f, 0.75f, 1});
        handleImage.raycastTarget = false;
        Slider& slider = o.AddComponent<Slider>();
        slider.targetGraphic = &back;
        slider.fillRect = &fillRect;
        slider.handleRect = &handleRect;
        // min is read before value, whose default it is: min=10 without value= starts the slider
        // at 10.
        slider.minValue = v.Number("min", 0);
        slider.maxValue = v.Number("max", 1);
        slider.wholeNumbers = v.Flag("whole");
        slider.interactable = v.OnOff("interactable", true);
        slider.SetValueWithoutNotify(v.Number("value", slider.minValue));
        return o;
    }

    GameObject& InputParts(GameObject& o, Values& v, float height) {
        Image& background = o.AddComponent<Image>();
        ImageLooks(background, v, {0.1f, 0.1f, 0.12f, 1}, true);
        const int fontSize = static_cast<int>(v.Number("fontsize", height * 0.45f));
        const Color textColor = v.ColorOf("textcolor", Color::White());
        // Text and placeholder are made alike, 16 in from both sides, so that the typed text
        // appears exactly where the placeholder was when InputField hides it.
        auto addText = [&](const std::string& name) -> Text& {
            GameObject& t = o.AddChild(name);
            t.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1}, {16, 0}, {-16, 0});
            Text& text = t.AddComponent<Text>();
            text.fontPath = kDefaultFont;
            text.fontSize = fontSize;
            text.alignment = TextAnchor::MiddleLeft;
            text.raycastTarget = false;
            text.color = textColor;
            return text;
        };
        InputField& field = o.AddComponent<InputField>();
        field.targetGraphic = &background;
        field.textComponent = &addText("Text");
        Text& placeholder = addText("Placeholder");
        placeholder.color = {textColor.r, textColor.g, textColor.b, textColor.a * 0.5f};
        if (v.Has("placeholder")) {
            const std::string entry = v.Text("placeholder");
            const size_t slash = entry.find('/');
            if (slash == std::string::npos) v.Fail("placeholder is Table/entry, not '" + entry + "'");
            auto& localized = placeholder.gameObject().AddComponent<LocalizedText>();
            localized.table = entry.substr(0, slash);
            localized.key = entry.substr(slash + 1);
        }
        field.placeholder = &placeholder;
        field.characterLimit = static_cast<int>(v.Number("limit", 0));
        field.interactable = v.OnOff("interactable", true);
        return o;
    }

    // Returns Content, not `o`, so the line's children go inside the masked Viewport and are cut
    // at its edges. The background defaults to a clear colour but still takes the pointer, so the
    // space between children can be pressed.
    GameObject& ScrollParts(GameObject& o, Values& v) {
        Image& back = o.AddComponent<Image>();
        ImageLooks(back, v, Color::Clear(), true);
        GameObject& viewport = Stretched(o, "Viewport");
        viewport.AddComponent<RectMask2D>();
        GameObject& content = viewport.AddChild("Content");
        auto& contentRect = content.AddComponent<RectTransform>();
        contentRect.Stretch();
        ScrollView& scroll = o.AddComponent<ScrollView>();
        scroll.viewport = viewport.GetComponent<RectTransform>();
        scroll.content = &contentRect;
        scroll.horizontal = v.Flag("horizontal");
        scroll.vertical = !scroll.horizontal || v.Flag("vertical");
        return content;
    }

    struct PendingGroup {
        Toggle* toggle;
        std::string name;
        int line;
    };
    const LayoutFile& file_;
    std::vector<PendingGroup> pendingGroups_;
};

std::map<std::string, LayoutFile>& Cache() {
    // A std::map keeps its elements in place as others are added, so the references Load returns
    // stay good until ClearCache.
    static std::map<std::string, LayoutFile> cache;
    return cache;
}

}  // namespace

const LayoutFile& Layout::Load(const std::string& path) {
    auto found = Cache().find(path);
    if (found != Cache().end()) return found->second;
    const std::string file = Assets::Resolve(path, {".layout"});
    if (file.empty()) throw LayoutError(path + ".layout: no such layout");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // `in` has failed here when the file could not be opened. An empty file marks only `text` as
    // failed and goes on to Parse as an empty string.
    if (!in) throw LayoutError(path + ".layout: cannot be read");
    // Parse runs before anything is stored, so a file it rejects by throwing is not cached and the
    // next Load reads it again.
    return Cache().emplace(path, LayoutFile::Parse(text.str(), path + ".layout")).first->second;
}

// Ends the life of every LayoutFile that Load has returned, so it must not run during a build from
// one of them.
void Layout::ClearCache() { Cache().clear(); }

GameObject& Layout::Build(Scene& scene, const std::string& path) {
    const LayoutFile& layout = Load(path);
    Builder builder(layout);
    GameObject* first = nullptr;
    for (const LayoutNode& root : layout.roots) {
        GameObject& o = builder.Node(nullptr, &scene, root);
        if (!first) first = &o;
        builder.JoinGroups(o);
    }
    return *first;
}

GameObject& Layout::BuildInto(GameObject& parent, const std::string& path) { return BuildInto(parent, Load(path)); }

GameObject& Layout::BuildInto(GameObject& parent, const LayoutFile& layout) {
    Builder builder(layout);
    GameObject* first = nullptr;
    for (const LayoutNode& root : layout.roots) {
        GameObject& o = builder.Node(&parent, nullptr, root);
        if (!first) first = &o;
    }
    builder.JoinGroups(parent);
    return *first;
}

void Layout::OnClick(GameObject& root, std::string_view path, std::function<void()> action) {
    Get<Button>(root, path).onClick.Subscribe(std::move(action));
}

// Returns `root` for an empty path and throws when nothing is found, so callers need no null
// check.
GameObject& Layout::Object(GameObject& root, std::string_view path) {
    if (path.empty()) return root;
    if (GameObject* o = root.FindPath(path)) return *o;
    throw LayoutError("no object '" + std::string(path) + "' below '" + root.Path() + "'");
}

}  // namespace ht
