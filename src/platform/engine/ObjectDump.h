// What the automation driver's `dump` and `expect` see of a scene object.
#pragma once

#include <string>

#include "platform/core/Trace.h"

namespace ht {

class GameObject;
class Scene;

/// The object's keys, each present where it applies: active, position, text, sprite, alpha, fill, interactable,
/// value, children.
Json DescribeObject(const GameObject& object);
/// The scene's name and the names of its roots.
Json DescribeScene(const Scene& scene);
/// Adds the keys of the object's UI and sprite components (text, sprite, alpha, fill, interactable, value).
void DescribeComponents(const GameObject& object, Json& description);
/// A number as dumps show it: five decimals, so that float noise never reaches a trace.
double DumpNumber(double value);
/// Compares a dumped value with a script's word: text exactly, numbers within 0.0001, true/false.
bool MatchesExpected(const Json& found, const std::string& expected);

}  // namespace ht
