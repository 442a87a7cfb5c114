// The pieces of the night scene "Game" that live in files of their own: the camera monitor, and the cast of the
// night (the enemies with their figures, Bob, the phone and the scripted events). Only GameScene.cpp uses them.
#pragma once

#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace hollowtide {

class CameraView;
class EnemyManager;
class LeveController;

namespace game {

/// The picture at `path`, or a plain rectangle of that size and colour when the file is missing (its absence is
/// warned about by the asset loader), so that a scene without its content still lays out the same.
inline ht::SpritePtr SpriteOr(const std::string& path, int w, int h, ht::Color fallback) {
    if (auto s = ht::Assets::LoadSprite(path)) return s;
    return ht::Sprite::Solid(w, h, fallback, path);
}

/// The monitor panel "CameraView", hidden, on a canvas under the HUD's so that the mask bar and the camera button
/// stay on top and usable. `figures` is the object that will hold the camera figures.
CameraView& BuildMonitor(ht::Scene& scene, ht::GameObject*& figures);

/// The enemy manager's figures (the camera figures under `figures`, the office figures), Bob, the phone, the gift,
/// the ghost, the closed right door and the scripted events. Bob gets his controller only when `enemies` is on.
void BuildCast(ht::Scene& scene, EnemyManager& manager, ht::GameObject& figures, ht::GameObject& office,
               bool enemies);

/// The object "NightSounds": the ambiences, every enemy's steps and arrivals, the bulb's buzz, Bob, the power.
void BuildNightSounds(ht::Scene& scene);
/// The call's subtitles, "CallSubtitles", on the HUD over the mask bar (after the HUD and the phone are built).
void BuildCallSubtitles(ht::Scene& scene);
/// The first nights' hints, "NightHints", on the screens' "Hint" panel (after the screens are built).
void BuildHints(ht::Scene& scene);

}  // namespace game
}  // namespace hollowtide
