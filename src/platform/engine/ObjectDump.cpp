/*
 * Turns a game object or a scene into the JSON that a script can print or check, and compares one
 * such value with a word of a script. Positions are rounded on the way in, by less than the margin
 * MatchesExpected allows, so a coordinate copied from a dump matches again.
 */
#include "platform/engine/ObjectDump.h"

#include <charconv>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace ht {

double DumpNumber(double value) { return std::round(value * 1e5) / 1e5; }

Json DescribeObject(const GameObject& object) {
    Json d = Json::object();
    d["active"] = object.activeInHierarchy();
    if (auto* rt = object.GetComponent<RectTransform>()) {
        const Vec2 p = rt->anchoredPosition();
        d["position"] = Json::array({DumpNumber(p.x), DumpNumber(p.y), 0.0});
    } else {
        const Vec3 p = object.position();
        d["position"] = Json::array({DumpNumber(p.x), DumpNumber(p.y), DumpNumber(p.z)});
    }
    DescribeComponents(object, d);
    Json children = Json::array();
    // A child about to be destroyed is left out, as if already gone.
    for (auto& c : object.children())
        if (!c->destroyPending()) children.push_back(c->name());
    d["children"] = children;
    return d;
}

Json DescribeScene(const Scene& scene) {
    Json roots = Json::array();
    for (auto& r : scene.roots())
        if (!r->destroyPending()) roots.push_back(r->name());
    return Json{{"scene", scene.name()}, {"roots", roots}};
}

bool MatchesExpected(const Json& found, const std::string& expected) {
    if (found.is_boolean()) return (expected == "true" && found.get<bool>()) || (expected == "false" && !found.get<bool>());
    if (found.is_number()) {
        double v = 0;
        // The whole word must be a number: "1.5x" stops at the x and fails, as an empty word does.
        auto [end, ec] = std::from_chars(expected.data(), expected.data() + expected.size(), v);
        if (ec != std::errc() || end != expected.data() + expected.size()) return false;
        // So 0.3333 matches a dumped 0.33333, being 0.00003 away.
        return std::fabs(found.get<double>() - v) <= 1e-4;
    }
    if (found.is_string()) return found.get<std::string>() == expected;
    if (found.is_null()) return expected == "null";
    return found.dump() == expected;
}

}  // namespace ht
