// "CustonNightmareSettings": the Custom Nightmare's screen, on which the player chooses the night's enemies.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildCustonNightmareSettingsScene(ht::Scene& scene);
void RegisterCustonNightmareSettingsScene();

}  // namespace hollowtide
