// The game's command line:
//   hollowtide [--headless] [--script FILE] [--trace FILE|-] [--seed N] [--fps N] [--data-dir DIR]
//              [--scene NAME] [--windowed|--fullscreen] [--help] [--version] [URL]
// Game code may add options of its own (AddOption) before parsing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ht {

struct Options {
    bool headless = false;
    std::string script;       // empty: no script
    std::string trace;        // empty: standard output when a script runs, none otherwise; "-" standard output
    uint64_t seed = 1;
    int fps = 60;
    std::string dataDir;      // empty: from the environment or the OS
    std::string scene;        // empty: the game's first scene
    bool fullscreen = false;
    bool help = false;
    bool version = false;
    std::string link;  // the address the game was opened with ("hollowtide URL"), or empty
};

class CommandLine {
public:
    /// An option of the game's own: `--name VALUE` (or a flag without value), handled when parsed.
    static void AddOption(const std::string& name, const std::string& valueName, const std::string& help,
                          std::function<bool(const std::string& value, std::string& error)> handler);
    /// Forgets the game's options (tests).
    static void ClearOptions();

    /// Parses the arguments after the program name. On failure returns nothing and sets `error`.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace ht
