/*
 * Splits text into paragraphs at line feeds and fills each line greedily, adding words while the
 * measured line still fits. Finished lines go straight into one shared list, while the line being
 * filled stays apart until the next word overflows it or the paragraph ends.
 */
#include "platform/ui/TextWrap.h"

#include <string_view>

#include "platform/core/Utf8.h"

namespace ht {

namespace {

using Measure = std::function<float(const std::string&)>;

// Cuts a word too wide for any line into pieces that fit, one letter at least each; the last piece stays open.
void CutWord(std::string_view word, float maxWidth, const Measure& measure, std::vector<std::string>& lines,
             std::string& line) {
    size_t start = 0;
    while (start < word.size()) {
        // The first letter is taken unmeasured, so each pass moves on even when the width is
        // narrower than one letter.
        size_t end = Utf8NextBoundary(word, start);
        while (end < word.size()) {
            const size_t next = Utf8NextBoundary(word, end);
            if (measure(std::string(word.substr(start, next - start))) > maxWidth) break;
            end = next;
        }
        line = std::string(word.substr(start, end - start));
        start = end;
        // At 10 pixels a letter and width 25, "abcdef" stores "ab" and "cd" and leaves "ef" in
        // `line`, where the next word may join it.
        if (start < word.size()) lines.push_back(line);
    }
}

void WrapParagraph(std::string_view paragraph, float maxWidth, const Measure& measure,
                   std::vector<std::string>& lines) {
    std::string line;
    auto startLine = [&](std::string_view word) {
        if (!word.empty() && measure(std::string(word)) > maxWidth) CutWord(word, maxWidth, measure, lines, line);
        else line = std::string(word);
    };
    size_t pos = 0;
    for (bool first = true;; first = false) {
        // Two spaces in a row give an empty word between them, so "a  b" keeps both spaces if it
        // fits. Where a line breaks, the space at the break is dropped.
        const size_t space = paragraph.find(' ', pos);
        const size_t length = space == std::string_view::npos ? std::string_view::npos : space - pos;
        const std::string_view word = paragraph.substr(pos, length);
        if (first) {
            startLine(word);
        } else if (std::string candidate = line + " " + std::string(word); measure(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            lines.push_back(line);
            startLine(word);
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        const size_t feed = text.find('\n', pos);
        std::string_view paragraph = std::string_view(text).substr(pos, feed == std::string::npos ? std::string::npos
                                                                                                  : feed - pos);
        // With CR LF line ends the carriage return is left on the paragraph; it must not be
        // measured or drawn.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0) WrapParagraph(paragraph, maxWidth, measure, lines);
        else lines.emplace_back(paragraph);
        if (feed == std::string::npos) break;
        pos = feed + 1;
    }
    return lines;
}

}  // namespace ht
