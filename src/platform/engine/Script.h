// Automation scripts: one command a line, words separated by blanks, "double quotes" around a word with blanks
// (\" and \\ inside them), # starts a comment.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ht {

struct ScriptLine {
    int line = 0;
    std::vector<std::string> words;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;  // only lines with a command
};

/// Splits a script into its commands. On failure returns nothing and sets `error` to "FILE:LINE: what".
std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error);

}  // namespace ht
