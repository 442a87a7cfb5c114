// "StartScene", for now a placeholder start screen: the title, a button that clicks, a greeting in the player's
// language and language buttons. The main menu replaces it.
#pragma once

namespace ht {
class Scene;
}

namespace hollowtide {

void BuildStartScene(ht::Scene& scene);

}  // namespace hollowtide
