/*
 * Grants or refuses takes by keeping, for each key from KeyOf, a queue of the times already
 * granted, oldest first. TryTake drops times that have left the window, then compares what remains
 * with the maximum; one mutex guards the table and the sweep counter.
 */
#include "AddressLimit.h"

#include <arpa/inet.h>

#include <algorithm>

namespace ht::lab {

std::string AddressLimit::KeyOf(std::string_view address) {
    std::string text(address);
    in6_addr v6{};
    if (text.find(':') == std::string::npos || inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    std::fill(v6.s6_addr + 8, v6.s6_addr + 16, 0);
    char network[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &v6, network, sizeof network);
    return std::string(network) + "/64";
}

bool AddressLimit::TryTake(std::string_view address, TimePoint now) {
    std::lock_guard lock(mutex_);
    // Refused takes count here too. Sweep runs before the reference into the table is taken, since
    // erasing could leave that reference dangling.
    if (++takesSinceSweep_ >= 4096) Sweep(now);
    std::deque<TimePoint>& times = taken_[KeyOf(address)];
    while (!times.empty() && times.front() <= now - window_) times.pop_front();
    if (static_cast<int>(times.size()) >= max_) return false;
    times.push_back(now);
    return true;
}

// Forgets addresses whose every entry left the window, so that the table holds only the recent ones.
void AddressLimit::Sweep(TimePoint now) {
    takesSinceSweep_ = 0;
    for (auto it = taken_.begin(); it != taken_.end();) {
        if (it->second.empty() || it->second.back() <= now - window_) {
            it = taken_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ht::lab
