/*
 * Turns the program's arguments into an Options value, or into one error text for the caller to
 * print. Parse walks the arguments once, left to right, trying the built-in names first, then the
 * game's options, and last a bare word as the link. The game's options sit in one map that
 * AddOption fills and both Parse and Usage read, so they must be registered before either runs.
 * Their handlers run during the walk, so what a handler did stays done even when a later argument
 * fails the parse.
 */
#include "platform/engine/CommandLine.h"

#include <charconv>
#include <map>

#include "platform/os/LinkInbox.h"

namespace ht {

namespace {
struct GameOption {
    std::string valueName;
    std::string help;
    std::function<bool(const std::string&, std::string&)> handler;
};
// Built on the first call, so an option registered during static initialisation still finds a live
// map.
std::map<std::string, GameOption>& GameOptions() {
    static std::map<std::string, GameOption> options;
    return options;
}

// The whole text must be the number: "60" passes, while "60x" stops early at the x and fails, as
// do an empty text, a leading space or plus, and a value too large for T. A minus sign fails for
// an unsigned T such as the seed's.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

void CommandLine::AddOption(const std::string& name, const std::string& valueName, const std::string& help,
                            std::function<bool(const std::string&, std::string&)> handler) {
    GameOptions()[name] = {valueName, help, std::move(handler)};
}

void CommandLine::ClearOptions() { GameOptions().clear(); }

std::optional<Options> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moves i onto the value, so the loop's own step then goes past it. A leading dash is
            // no obstacle, which lets "--trace -" through.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--windowed") o.fullscreen = false;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--trace") { if (!value(o.trace)) return std::nullopt; }
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            // Zero must be refused, since a frame lasts 1.0 / fps seconds.
            if (!ParseNumber(v, o.fps) || o.fps < 1 || o.fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not '" + v + "'";
                return std::nullopt;
            }
        } else if (auto it = GameOptions().find(a); it != GameOptions().end()) {
            // For a flag v is still empty, and the handler gets it so.
            if (!it->second.valueName.empty() && !value(v)) return std::nullopt;
            if (!it->second.handler(v, error)) {
                if (error.empty()) error = "bad value for " + a;
                return std::nullopt;
            }
        } else if (!a.starts_with("-") && o.link.empty()) {
            // The desktop opens the game on a link this way; the game reads it as a link and nothing else.
            if (!LinkInbox::IsLinkText(a)) {
                error = "the link must be one line of at most " + std::to_string(LinkInbox::kMaxLink) + " bytes";
                return std::nullopt;
            }
            o.link = a;
        } else {
            error = (a.starts_with("-") ? "unknown option '" : "more than one link: '") + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Done after the loop, so a script runs headless wherever --script stood among the arguments.
    if (!o.script.empty()) o.headless = true;
    return o;
}

std::string CommandLine::Usage() {
    std::string u =
        "usage: hollowtide [options] [URL]\n"
        "  URL                 a link into the game (a lab page); a game already running on the same\n"
        "                      user data folder is handed the link, and this one exits\n"
        "  --headless          run without a window or sound (tests, benchmarks)\n"
        "  --script FILE       replay an automation script headless; exit 0 when it ran to its end,\n"
        "                      1 when an expect failed, 2 on a script error\n"
        "  --trace FILE|-      where the trace goes (JSON lines; default: standard output)\n"
        "  --seed N            seed of the random numbers (default 1)\n"
        "  --fps N             frames a second of a headless run (default 60)\n"
        "  --data-dir DIR      the user data folder (default: HOLLOWTIDE_DATA_DIR, or the OS's place)\n"
        "  --scene NAME        the scene to open first\n"
        "  --windowed, --fullscreen\n"
        "  --help, --version\n";
    for (auto& [name, option] : GameOptions()) {
        std::string left = "  " + name + (option.valueName.empty() ? "" : " " + option.valueName);
        // A name too long for the column gets the help on a line of its own, in the column.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "\n" + std::string(22, ' ');
        u += left + option.help + "\n";
    }
    return u;
}

}  // namespace ht
