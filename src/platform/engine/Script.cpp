/*
 * Splits a script's text into lines of words in one pass over the characters, with two flags:
 * whether a word has begun and whether a quote is open. Blank and comment lines leave no entry but
 * still count, so line numbers match the file.
 */
#include "platform/engine/Script.h"

#include <sstream>

namespace ht {

std::optional<Script> ParseScript(const std::string& text, const std::string& file, std::string& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line{number, {}};
        std::string word;
        bool inWord = false, quoted = false;
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (quoted) {
                // Before any other character the backslash stays in the word as written.
                if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                    word += raw[++i];
                } else if (c == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
                    word += '\n';  // a label of two lines
                    ++i;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
                continue;
            }
            // Outside quotes this ends the line even inside a word: a#b gives just a.
            if (c == '#') break;
            if (c == ' ' || c == '\t') {
                if (inWord) line.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            } else if (c == '"') {
                quoted = true;
                // Set by the quote itself, so that "" counts as an empty word.
                inWord = true;
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) {
            error = file + ":" + std::to_string(number) + ": unterminated quote";
            return std::nullopt;
        }
        if (inWord) line.words.push_back(std::move(word));
        if (!line.words.empty()) script.lines.push_back(std::move(line));
    }
    return script;
}

}  // namespace ht
