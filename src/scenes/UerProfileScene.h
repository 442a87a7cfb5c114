// The scene "UerProfile": one creator of the lab, with the creator's creations as cards.
#pragma once

namespace hollowtide {

void RegisterUerProfileScene();

}  // namespace hollowtide
