// Writing JSON text by hand, where building a document first would cost too much (large lists, stored caches).
#pragma once

#include <string>
#include <string_view>

namespace ht {

/// Appends `text` as a JSON string: quotes, backslashes and control characters escaped, everything else (UTF-8
/// included) copied as it is, in runs.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace ht
