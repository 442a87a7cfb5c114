// Checks on the texts players send: UTF-8, lengths in characters, user names and their case-blind key,
// decimal ids. Every check looks at bytes only; nothing here touches the disk or the database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Utf8.h"

namespace ht::lab {

// The engine's UTF-8 decoding and encoding, the same checks the game makes.
using ht::AppendUtf8;
using ht::DecodeUtf8;

enum class TextProblem { None, Missing, InvalidUtf8, TooLong, ControlCharacter };

// A free text (name, description, reason): valid UTF-8, at most `maxLength` characters, no control
// characters except line breaks and tabs where `multiLine`.
TextProblem CheckText(std::string_view text, std::size_t maxLength, bool required, bool multiLine);

struct UsernameRules {
    std::size_t minLength = 3;
    std::size_t maxLength = 20;
    std::string extraCharacters = "_-.";  // allowed besides letters and digits (ASCII only)
};

// Letters (Latin with its accented forms, Cyrillic), digits and the extra characters, within the lengths.
// The answer is a message for the player, or nothing when the name is fine.
std::optional<std::string> CheckUsername(std::string_view name, const UsernameRules& rules);
// The name folded to lower case (Latin, accented Latin, Cyrillic), for "unique without regard to case".
std::string UsernameKey(std::string_view name);

// A device identifier: 1 to 128 characters of letters, digits and "-_.:" (platform identifiers are hex,
// UUIDs or similar); anything else is refused rather than stored.
bool IsValidDeviceId(std::string_view deviceId);

// A positive decimal number that fits a 32-bit signed integer, digits only (no sign, no blanks).
std::optional<int64_t> ParseId(std::string_view text);

std::string EscapeHtml(std::string_view text);

}  // namespace ht::lab
