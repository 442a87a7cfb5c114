// How many times something was done from one network address in a sliding window (the creations of the last
// hour): kept in memory, so a restart forgets it, and each server process counts its own requests. An IPv6
// address counts by its /64 network, the block one subscriber is given, so that a client cannot step around
// the limit by changing the low bits of its address.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "TimeText.h"

namespace ht::lab {

class AddressLimit {
public:
    AddressLimit(int maxInWindow, std::chrono::seconds window) : max_(maxInWindow), window_(window) {}

    // Counts one more for the address and answers true, or answers false (counting nothing) when the address
    // has had its share of the window already.
    bool TryTake(std::string_view address, TimePoint now);

    // The key an address is counted under: IPv4 as it is, IPv6 by its first 64 bits.
    static std::string KeyOf(std::string_view address);

private:
    void Sweep(TimePoint now);

    int max_;
    std::chrono::seconds window_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<TimePoint>> taken_;
    std::size_t takesSinceSweep_ = 0;
};

}  // namespace ht::lab
