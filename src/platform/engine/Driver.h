// The automation driver: runs a script against the headless game, frame by frame at a fixed rate, and writes
// what happened to the trace. Game code may add commands of its own (RegisterCommand).
#pragma once

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Trace.h"
#include "platform/engine/Script.h"

namespace ht {

class Engine;
class GameObject;

/// A fault of the script itself (bad arguments, an object that is not there): the run ends with exit code 2.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
public:
    /// Exit codes of a run.
    enum Result { kPassed = 0, kExpectFailed = 1, kScriptError = 2 };

    using Handler = std::function<void(Driver& driver, const std::vector<std::string>& args)>;
    /// Adds a command taking from `minArgs` to `maxArgs` words after its name.
    static void RegisterCommand(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler handler);

    Driver(Engine& engine, int fps);

    /// Runs the script; returns one of Result.
    int Run(const Script& script);

    // For commands.
    void Frame();
    void Frames(int count);
    /// Runs frames for that much unscaled time, rounded to whole frames.
    void Wait(double seconds);
    /// The frames that `seconds` take; a script error for a negative time or one longer than a day.
    int FramesFor(double seconds, const char* what) const;
    /// The object a PATH names: "A/B/C" from a root, or the first of a single name depth first.
    GameObject& Resolve(const std::string& path);
    Engine& engine() { return engine_; }
    int fps() const { return fps_; }
    /// Parsers that throw ScriptError with a clear message.
    static double Number(const std::string& word);
    static int Integer(const std::string& word);
    /// A path a script names: relative ones are taken from the script's own folder, so that a script and the
    /// files beside it can move together.
    std::string ScriptPath(const std::string& path) const;

private:
    struct Command {
        int minArgs, maxArgs;
        std::string usage;
        Handler handler;
    };
    static std::map<std::string, Command>& Commands();
    static void RegisterBuiltins();

    void Tap(const std::string& path);
    void ExpectTrace(const std::vector<std::string>& args);
    void Press(const std::string& path, bool down);
    int FreeFinger() const;

    Engine& engine_;
    int fps_;
    std::string scriptFile_;
    bool loaded_ = false;
    struct HeldFinger {
        int id;
        Vec2 at;
    };
    std::map<std::string, HeldFinger> pressedFingers_;  // path -> finger held down by `press`
    std::set<std::string> missedPresses_;               // presses that found nothing to touch
    bool expectFailed_ = false;
    std::vector<Json> traced_;  // lines expect-trace has yet to look past
    friend struct DriverBuiltins;
};

}  // namespace ht
