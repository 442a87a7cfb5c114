// "Info": the calls of the nights reached and the gallery of the enemies.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildInfoScene(ht::Scene& scene);
void RegisterInfoScene();

}  // namespace hollowtide
