// The text of a screen layout, read into a tree of object lines: one object a line, two spaces of indentation a
// level, "Name kind key=value flag ...". Only the shape is checked here; what the keys mean is Layout's business.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ht {

/// A layout that cannot be built: the message is "<file>:<line>: <what>".
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LayoutNode {
    std::string name;
    std::string kind;
    /// key=value pairs; a bare word is a flag, stored with an empty value.
    std::map<std::string, std::string, std::less<>> values;
    int line = 0;
    std::vector<LayoutNode> children;
};

struct LayoutFile {
    std::string file;  // the name errors give
    std::vector<LayoutNode> roots;

    /// Reads layout text; `file` names it in errors. Throws LayoutError.
    static LayoutFile Parse(std::string_view text, std::string file);
};

}  // namespace ht
