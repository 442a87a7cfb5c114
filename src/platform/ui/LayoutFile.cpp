/*
 * Turns layout text into a tree of nodes in one pass. A line loses its comment, has its
 * indentation turned into a depth, is split into words and is hung below the last node one level
 * up. The first bad line ends the parse with an exception naming file and line, so a caller gets a
 * whole tree or none.
 */
#include "platform/ui/LayoutFile.h"

namespace ht {

namespace {

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
    throw LayoutError(file + ":" + std::to_string(line) + ": " + what);
}

// Splits a line into words; "double quotes" hold blanks (no escapes: a layout's texts come from the string tables,
// the literals are short labels).
std::vector<std::string> Words(std::string_view text, const std::string& file, int line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone makes a word, so "" yields an empty one; quotes may also open
            // mid-word: text="New Game" is the single word text=New Game.
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) Fail(file, line, "a quote is not closed");
    if (inWord) words.push_back(std::move(word));
    return words;
}

// "tint=#FF0000 # red" keeps its colour and loses " red" with the second "#", the one that follows
// a space.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // "#" after a blank starts a comment; inside a word it is a colour's.
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ')) return line.substr(0, i);
    }
    return line;
}

}  // namespace

LayoutFile LayoutFile::Parse(std::string_view text, std::string file) {
    LayoutFile layout;
    layout.file = std::move(file);
    // The open objects from the root down: a line at depth d becomes a child of the one at depth d - 1.
    std::vector<LayoutNode*> open;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = StripComment(line);
        const size_t indent = line.find_first_not_of(' ');
        // Blank and comment lines leave the open objects alone, so they may stand between a parent
        // and its children.
        if (indent == std::string_view::npos) continue;
        if (line[indent] == '\t') Fail(layout.file, number, "indent with spaces, not tabs");
        if (indent % 2 != 0) Fail(layout.file, number, "indentation is two spaces a level");
        const size_t depth = indent / 2;
        if (depth > open.size()) Fail(layout.file, number, "indented deeper than one level below the line above");

        std::vector<std::string> words = Words(line.substr(indent), layout.file, number);
        if (words.size() < 2) Fail(layout.file, number, "a line is a name and a kind");
        LayoutNode node;
        node.name = words[0];
        node.kind = words[1];
        node.line = number;
        if (node.name.find('/') != std::string::npos || node.name.find('=') != std::string::npos)
            Fail(layout.file, number, "a name holds no '/' or '=': " + node.name);
        for (size_t i = 2; i < words.size(); ++i) {
            // The first '=' splits: "a=b=c" is key "a" with value "b=c".
            const size_t eq = words[i].find('=');
            std::string key = words[i].substr(0, eq);
            std::string value = eq == std::string::npos ? "" : words[i].substr(eq + 1);
            if (key.empty()) Fail(layout.file, number, "a value without a key: " + words[i]);
            if (!node.values.emplace(std::move(key), std::move(value)).second)
                Fail(layout.file, number, "a key given twice: " + words[i].substr(0, eq));
        }

        // Closes the objects at this depth and deeper before the push_back below, which may
        // reallocate the siblings and leave pointers to them dangling. The ancestors that stay
        // open live in other vectors, so their pointers hold.
        open.resize(depth);
        auto& siblings = depth == 0 ? layout.roots : open.back()->children;
        siblings.push_back(std::move(node));
        open.push_back(&siblings.back());
    }
    if (layout.roots.empty()) Fail(layout.file, number, "the layout has no objects");
    return layout;
}

}  // namespace ht
