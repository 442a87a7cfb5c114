// The phone's share sheet for a text: an ACTION_SEND intent of "text/plain" with a subject, wrapped in a chooser
// under a title and started from the game's activity (on a desktop the bridge puts the text on the clipboard).
#pragma once

#include <string>

namespace ht {

void ShareTextIntent(const std::string& subject, const std::string& text, const std::string& chooserTitle);

}  // namespace ht
