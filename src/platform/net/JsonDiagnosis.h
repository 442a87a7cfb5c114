// What is wrong with a JSON text, and at which byte: simdjson, which reads every reply and stored record, only
// says that a text is bad and of which kind. The reader asks here once simdjson has refused a text, so the log and
// the player's error line say what and where, as before.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ht::jsonread {

struct Diagnosis {
    std::string error;     // empty when the text is good JSON
    std::string topLevel;  // the JSON type of the top-level value, once that value has been read whole
    // Integers that do not fit in 64 bits: good JSON that simdjson refuses. Offset and length of each.
    std::vector<std::pair<size_t, size_t>> wideIntegers;
};

/// Checks the whole text against JSON's grammar (RFC 8259, a UTF-8 byte order mark allowed in front, objects
/// and arrays at most 512 deep); the first fault found gives `error`.
Diagnosis Diagnose(std::string_view text);

}  // namespace ht::jsonread
