/*
 * Formats the current time through strftime into a 64-byte buffer; a result too long for it comes
 * back empty.
 */
#include "platform/sdk/WallClock.h"

#include <ctime>

namespace ht {

std::string FormatNow(const char* format, bool utc) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (utc) gmtime_r(&now, &parts);
    else localtime_r(&now, &parts);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace ht
