// A list of animatronics: the cache's stored form and the incremental update's reply.
#pragma once

#include <utility>
#include <vector>

#include "lab/AnimatronicInfo.h"

namespace hollowtide {

struct AnimatronicsList {
    std::vector<AnimatronicInfoPtr> items;

    AnimatronicsList() = default;
    explicit AnimatronicsList(std::vector<AnimatronicInfoPtr> list) : items(std::move(list)) {}

    template <typename V>
    void Fields(V& v) {
        v("items", items);
    }
};

}  // namespace hollowtide
