// The server's full list of animatronics as cards.
#pragma once

#include <vector>

#include "lab/AnimatronicCardInfo.h"

namespace hollowtide {

struct AnimatronicList {
    std::vector<AnimatronicCardInfo> items;

    template <typename V>
    void Fields(V& v) {
        v("items", items);
    }
};

}  // namespace hollowtide
