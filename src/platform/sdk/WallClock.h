// The date and time of now as the player's records show them (never used for game time, which comes from Time).
#pragma once

#include <string>

namespace ht {

/// Now through strftime's `format`, in UTC or in local time.
std::string FormatNow(const char* format, bool utc);

}  // namespace ht
