// Breaks text into lines: at every line feed and, given a width, between words so that each line fits (a word
// wider than the width is cut between letters).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ht {

/// `measure` gives a line's width in pixels; `maxWidth` <= 0 breaks at line feeds only. Always one line at least.
std::vector<std::string> WrapText(const std::string& text, float maxWidth,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace ht
