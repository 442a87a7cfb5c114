/*
 * Replays a parsed automation script against the engine, one command after another, in fixed time
 * steps. Run first checks each line's command name and argument count against a shared table, then
 * calls the handlers in order. A handler feeds Input and steps frames so that the game reacts, and
 * reports to the trace. Trouble has two routes: a ScriptError thrown by a handler ends the run as
 * a script error, while an unmet expectation sets expectFailed_, which Run reads after each
 * command. Presses held from one command to the next are remembered by object path until released
 * or until a load.
 */
#include "platform/engine/Driver.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/DriverCommands.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectDump.h"
#include "platform/render/PointerRouter.h"
#include "platform/ui/FocusNavigator.h"

namespace ht {

namespace {
// The driver's own commands write their line to the trace under this type, with the command's name.
void TraceCommand(const std::string& command, Json fields = Json::object()) {
    Json line = Json{{"command", command}};
    // Fields are copied after the command name, so one that is itself called "command" would
    // replace it.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    Trace::Emit("driver", line);
}
}  // namespace

// One table for the whole process: commands registered by the game before a Driver exists are
// found by it, and they outlive it.
std::map<std::string, Driver::Command>& Driver::Commands() {
    static std::map<std::string, Command> commands;
    return commands;
}

void Driver::RegisterCommand(const std::string& name, int minArgs, int maxArgs, std::string usage, Handler handler) {
    // Registering a name again replaces the earlier command. The argument counts leave out the
    // command's own name, and the usage text is what Run prints when they don't fit.
    Commands()[name] = Command{minArgs, maxArgs, std::move(usage), std::move(handler)};
}

Driver::Driver(Engine& engine, int fps) : engine_(engine), fps_(fps) { RegisterBuiltins(); }

double Driver::Number(const std::string& word) {
    double v = 0;
    // from_chars also reads "inf" and "nan", hence the isfinite test below. Comparing the end
    // refuses trailing text such as "1.5s".
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v))
        throw ScriptError("'" + word + "' is not a number");
    return v;
}

int Driver::Integer(const std::string& word) {
    int v = 0;
    // Fails on a fraction, as "2.5" stops at the dot, and on a value that doesn't fit an int, such
    // as 3000000000.
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size()) throw ScriptError("'" + word + "' is not a whole number");
    return v;
}

// Relative paths count from the script's folder, not the working directory: in /tests/a/run.txt,
// "../b.png" becomes /tests/b.png. Before Run has set scriptFile_, a path comes back unchanged.
std::string Driver::ScriptPath(const std::string& path) const {
    const std::filesystem::path p(path);
    if (p.is_absolute() || scriptFile_.empty()) return path;
    return (std::filesystem::absolute(scriptFile_).parent_path() / p).lexically_normal().string();
}

// The step is 1 / fps whatever the wall clock says, so a script's waits cover the same game time
// on a slow machine as on a fast one.
void Driver::Frame() { engine_.Step(1.0 / fps_, false); }

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

int Driver::FramesFor(double seconds, const char* what) const {
    // A day of game time is more than any script needs; beyond it the frame count would not even fit.
    constexpr double kLongest = 24 * 3600;
    if (seconds < 0) throw ScriptError(std::string(what) + " cannot take a negative time");
    // Written as a negated comparison so that a NaN, which passes the test above, is refused here
    // too.
    if (!(seconds <= kLongest)) {
        char text[64];
        std::snprintf(text, sizeof text, "%.10g", seconds);
        throw ScriptError(std::string(what) + " cannot take " + text + " seconds: the longest is 86400 (a day)");
    }
    // Rounds to the nearest frame: at 60 fps, 0.5 seconds gives 30 frames, 0.51 gives 31 and 0.001
    // gives none. The longest time at 1000 fps is 86,400,000 frames, which fits an int.
    return static_cast<int>(std::llround(seconds * fps_));
}

void Driver::Wait(double seconds) { Frames(FramesFor(seconds, "a wait")); }

// Looks the path up in the active scene on every call. Callers should not hold the reference
// across a frame, in which the game may destroy the object.
GameObject& Driver::Resolve(const std::string& path) {
    Scene* scene = SceneManager::GetActiveScene();
    if (!scene) throw ScriptError("no scene is loaded (use load first)");
    GameObject* object = scene->FindPath(path);
    if (!object) throw ScriptError("no object '" + path + "' in scene '" + scene->name() + "'");
    return *object;
}

// The lowest id that no held press uses: with 0 and 2 held it returns 1. The map is finite, so the
// loop ends.
int Driver::FreeFinger() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (auto& [path, finger] : pressedFingers_) used |= finger.id == id;
        if (!used) return id;
    }
}

void Driver::Tap(const std::string& path) {
    GameObject& object = Resolve(path);
    const FingerReach reach = PointerRouter::Reach(object);
    // Two frames, as many as a tap that lands, so a miss doesn't shift the timing of what follows.
    if (!reach.point) {
        // A finger that finds nothing of the object to touch touches nothing; the frames pass all the same.
        Frames(2);
        TraceCommand("tap", Json{{"path", path}, {"missed", reach.missed}});
        return;
    }
    const int finger = FreeFinger();
    Input::FingerDown(finger, *reach.point);
    Frame();
    // The press is routed during the frame, so its target can be read only after it, and before
    // the finger lifts. The target may differ from the object named, or be null when nothing took
    // the press, which is why the trace gives both.
    GameObject* target = PointerRouter::PressedObject(finger);
    TraceCommand("tap", Json{{"path", path}, {"target", target ? Json(target->Path()) : Json(nullptr)}});
    Input::FingerUp(finger, *reach.point);
    Frame();
}

// A held path is in exactly one of two places: pressedFingers_ with its finger and point, or
// missedPresses_ when there was nothing to touch. Release looks in both, so a script whose press
// missed can still release it without an error.
void Driver::Press(const std::string& path, bool down) {
    if (!down) {
        if (missedPresses_.erase(path)) {
            Frame();
            TraceCommand("release", Json{{"path", path}, {"missed", "its press missed"}});
            return;
        }
        auto it = pressedFingers_.find(path);
        if (it == pressedFingers_.end()) throw ScriptError("'" + path + "' is not pressed");
        // The finger lifts where it went down, wherever the object has gone since.
        Input::FingerUp(it->second.id, it->second.at);
        // Erased only after FingerUp has read the entry; from here the finger's id is free again.
        pressedFingers_.erase(it);
        Frame();
        TraceCommand("release", Json{{"path", path}});
        return;
    }
    // One path holds one finger at a time, since release finds the finger by path alone.
    if (pressedFingers_.count(path) || missedPresses_.count(path))
        throw ScriptError("'" + path + "' is already pressed");
    GameObject& object = Resolve(path);
    const FingerReach reach = PointerRouter::Reach(object);
    if (!reach.point) {
        missedPresses_.insert(path);
        Frame();
        TraceCommand("press", Json{{"path", path}, {"missed", reach.missed}});
        return;
    }
    const int finger = FreeFinger();
    // The point is kept because the release needs it after the object may have moved.
    pressedFingers_[path] = {finger, *reach.point};
    Input::FingerDown(finger, *reach.point);
    Frame();
    GameObject* target = PointerRouter::PressedObject(finger);
    TraceCommand("press", Json{{"path", path}, {"target", target ? Json(target->Path()) : Json(nullptr)}});
}

void Driver::RegisterBuiltins() {
    auto& c = Commands();
    // The table outlives each Driver, so the presence of "load" tells that the built-ins are in. A
    // second Driver then leaves the table alone, including any command registered over a built-in
    // since.
    if (c.count("load")) return;
    RegisterWidgetAndServiceCommands();
    RegisterCommand("seed", 1, 1, "seed N", [](Driver& d, auto& a) {
        // A loaded scene may already have drawn random numbers, so a later seed could not make the
        // run repeatable from its start.
        if (d.loaded_) throw ScriptError("seed must come before the first load");
        Random::InitState(static_cast<uint64_t>(Integer(a[0])));
    });
    RegisterCommand("load", 1, 1, "load SCENE", [](Driver& d, auto& a) {
        // RunApp loads no scene when it runs a script, so the script's own load is what gives the
        // other commands something to act on.
        if (!SceneManager::Has(a[0])) throw ScriptError("no scene named '" + a[0] + "'");
        // Held presses belong to the scene being left. They are dropped along with the state of
        // input, pointer and focus before the new scene loads, so that it doesn't start under an
        // old finger.
        d.pressedFingers_.clear();
        d.missedPresses_.clear();
        Input::Reset();
        PointerRouter::Reset();
        FocusNavigator::Reset();
        SceneManager::LoadNow(a[0]);
        d.loaded_ = true;
        d.Frame();
    });
    RegisterCommand("wait", 1, 1, "wait SECONDS", [](Driver& d, auto& a) { d.Wait(Number(a[0])); });
    RegisterCommand("frames", 1, 1, "frames N", [](Driver& d, auto& a) {
        const int n = Integer(a[0]);
        if (n < 0) throw ScriptError("frames needs a count of 0 or more");
        d.Frames(n);
    });
    RegisterCommand("tap", 1, 1, "tap PATH", [](Driver& d, auto& a) { d.Tap(a[0]); });
    RegisterCommand("press", 1, 1, "press PATH", [](Driver& d, auto& a) { d.Press(a[0], true); });
    RegisterCommand("release", 1, 1, "release PATH", [](Driver& d, auto& a) { d.Press(a[0], false); });
    RegisterCommand("drag", 5, 5, "drag X1 Y1 X2 Y2 SECONDS", [](Driver& d, auto& a) {
        const Vec2 from{static_cast<float>(Number(a[0])), static_cast<float>(Number(a[1]))};
        const Vec2 to{static_cast<float>(Number(a[2])), static_cast<float>(Number(a[3]))};
        const int finger = d.FreeFinger();
        // All the numbers are parsed before the finger goes down, so a bad one leaves no finger on
        // the screen. At least one move is made even for 0 seconds. At 60 fps a drag of 0.1
        // seconds makes 6 moves and takes 8 frames, counting those for down and up.
        const int steps = std::max(1, d.FramesFor(Number(a[4]), "a drag"));
        Input::FingerDown(finger, from);
        d.Frame();
        for (int i = 1; i <= steps; ++i) {
            // Computed from i rather than summed up, so the last step has t at exactly 1.
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::FingerMove(finger, {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)});
            d.Frame();
        }
        Input::FingerUp(finger, to);
        d.Frame();
    });
    // Runs no frame of its own, so several touches can fall into the same frame; the script steps
    // time with wait or frames. The script picks the id, which is not entered in pressedFingers_.
    RegisterCommand("touch", 4, 4, "touch down|move|up ID X Y", [](Driver&, auto& a) {
        const int id = Integer(a[1]);
        const Vec2 p{static_cast<float>(Number(a[2])), static_cast<float>(Number(a[3]))};
        if (a[0] == "down") Input::FingerDown(id, p);
        else if (a[0] == "move") Input::FingerMove(id, p);
        else if (a[0] == "up") Input::FingerUp(id, p);
        else throw ScriptError("touch takes down, move or up, not '" + a[0] + "'");
    });
    RegisterCommand("focus", 1, 1, "focus on|off", [](Driver& d, auto& a) {
        if (a[0] != "on" && a[0] != "off") throw ScriptError("focus takes on or off");
        d.engine_.SetFocus(a[0] == "on");
    });
    RegisterCommand("screenshot", 1, 1, "screenshot FILE", [](Driver& d, auto& a) {
        if (!d.engine_.backend().SaveScreenshot(SceneManager::GetActiveScene(), a[0]))
            throw ScriptError("could not write the screenshot '" + a[0] + "'");
    });
    RegisterCommand("dump", 0, 1, "dump [PATH]", [](Driver& d, auto& a) {
        if (a.empty()) {
            Scene* scene = SceneManager::GetActiveScene();
            if (!scene) throw ScriptError("no scene is loaded (use load first)");
            Trace::Emit("dump", DescribeScene(*scene));
            return;
        }
        // The path comes first as given in the script; a field of the same name in the description
        // would replace it.
        Json line{{"path", a[0]}};
        const Json description = DescribeObject(d.Resolve(a[0]));
        for (auto it = description.begin(); it != description.end(); ++it) line[it.key()] = it.value();
        Trace::Emit("dump", line);
    });
    // A line of that type, with every field given, traced after the line the previous expect-trace found.
    RegisterCommand("expect-trace", 3, 99, "expect-trace TYPE FIELD VALUE [FIELD VALUE]...",
                    [](Driver& d, auto& a) { d.ExpectTrace(a); });
    // What a player does while a screen fills from the network: watch until it shows. Replies come on the wall
    // clock, so the frames are paced a little; the frame count it takes is not the same from run to run.
    RegisterCommand("wait-for", 3, 4, "wait-for PATH FIELD VALUE [SECONDS]", [](Driver& d, const auto& a) {
        const double seconds = a.size() > 3 ? Number(a[3]) : 10;
        if (seconds < 0 || seconds > 600) throw ScriptError("wait-for waits 0 to 600 seconds");
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Keeps what the latest look found, for the trace line if time runs out.
        Json found = "no such object";
        for (;;) {
            Scene* scene = SceneManager::GetActiveScene();
            // A missing scene or object is no error here, unlike in expect, because it may still
            // appear.
            if (GameObject* object = scene ? scene->FindPath(a[0]) : nullptr) {
                const Json description = DescribeObject(*object);
                found = description.contains(a[1]) ? description[a[1]] : Json("no such field");
                if (description.contains(a[1]) && MatchesExpected(found, a[2])) return;
            }
            // Tested after the look, so a wait of 0 seconds still checks once, and the frame that
            // crosses the limit is looked at too.
            if (std::chrono::steady_clock::now() > limit) break;
            d.Frame();
            SDL_Delay(1);
        }
        Trace::Emit("expect",
                    Json{{"path", a[0]}, {"field", a[1]}, {"expected", a[2]}, {"found", found}, {"waited", seconds}});
        d.expectFailed_ = true;
    });
    RegisterCommand("expect", 3, 3, "expect PATH FIELD VALUE", [](Driver& d, auto& a) {
        const Json description = DescribeObject(d.Resolve(a[0]));
        // A field that doesn't exist is a mistake in the script and throws; a field with another
        // value is a failed expectation.
        if (!description.contains(a[1]))
            throw ScriptError("'" + a[0] + "' has no field '" + a[1] + "' to compare");
        const Json& found = description[a[1]];
        if (MatchesExpected(found, a[2])) return;
        Trace::Emit("expect", Json{{"path", a[0]}, {"field", a[1]}, {"expected", a[2]}, {"found", found}});
        d.expectFailed_ = true;
    });
}

namespace {
// A field of a trace line by a dotted path ("props.SeletedLanguage", "args.0" for the first of a list).
const Json* FieldOf(const Json& line, const std::string& path) {
    // Follows one name per round. For "args.0" it steps into "args", then reads "0" as an index
    // because it now stands on an array. The result is null when a name is missing, an index is
    // not a plain number or is past the end, or the path goes on below a plain value. The pointer
    // leads into line and lives no longer than it.
    const Json* at = &line;
    size_t from = 0;
    for (;;) {
        const size_t dot = path.find('.', from);
        const std::string name = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (at->is_array()) {
            size_t index = 0;
            auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
            if (ec != std::errc() || end != name.data() + name.size() || index >= at->size()) return nullptr;
            at = &(*at)[index];
        } else {
            if (!at->is_object() || !at->contains(name)) return nullptr;
            at = &(*at)[name];
        }
        if (dot == std::string::npos) return at;
        from = dot + 1;
    }
}
}  // namespace

void Driver::ExpectTrace(const std::vector<std::string>& a) {
    // The type plus whole pairs makes an odd count. The table's range of 3 to 99 lets an even one
    // through, so a field without its value is caught here.
    if (a.size() % 2 == 0) throw ScriptError("usage: expect-trace TYPE FIELD VALUE [FIELD VALUE]...");
    // Adds the lines kept since the last check to those left over from it, so an event traced
    // before that check can still be found if it came after the line matched then.
    for (Json& line : Trace::TakeKeptLines()) traced_.push_back(std::move(line));
    for (size_t at = 0; at < traced_.size(); ++at) {
        const Json& line = traced_[at];
        if (line.value("type", "") != a[0]) continue;
        bool all = true;
        for (size_t i = 1; i + 1 < a.size() && all; i += 2) {
            const Json* found = FieldOf(line, a[i]);
            // A missing field is just no match, and the pairs must all hold on the same line.
            all = found && MatchesExpected(*found, a[i + 1]);
        }
        if (!all) continue;
        // The next check looks after this line: checks in a row follow the order of events.
        traced_.erase(traced_.begin(), traced_.begin() + static_cast<std::ptrdiff_t>(at) + 1);
        return;
    }
    Json wanted = Json::object();
    for (size_t i = 1; i + 1 < a.size(); i += 2) wanted[a[i]] = a[i + 1];
    Trace::Emit("expect", Json{{"trace", a[0]}, {"expected", wanted}, {"found", "no such line"}});
    expectFailed_ = true;
}

int Driver::Run(const Script& script) {
    scriptFile_ = script.file;
    // Lines are kept for expect-trace only when the script asks for one: a whole night makes many.
    bool keep = false;
    // Relies on each script line having at least one word, as do the loops below.
    for (const ScriptLine& line : script.lines) keep |= line.words[0] == "expect-trace";
    Trace::KeepLines(keep);
    struct StopKeeping {
        // Runs on every way out of Run, early returns and exceptions included.
        ~StopKeeping() { Trace::KeepLines(false); }
    } stopKeeping;
    // Check every command before running any: a typo on the last line fails at once.
    for (const ScriptLine& line : script.lines) {
        // This pass covers names and argument counts only. Values such as numbers and paths are
        // checked by the handlers, when earlier commands have already run.
        auto it = Commands().find(line.words[0]);
        const std::string where = script.file + ":" + std::to_string(line.line) + ": ";
        if (it == Commands().end()) {
            std::cerr << where << "unknown command '" << line.words[0] << "'\n";
            Trace::Emit("error", Json{{"file", script.file}, {"line", line.line}, {"message", "unknown command"}});
            return kScriptError;
        }
        const int n = static_cast<int>(line.words.size()) - 1;
        if (n < it->second.minArgs || n > it->second.maxArgs) {
            std::cerr << where << "usage: " << it->second.usage << "\n";
            Trace::Emit("error", Json{{"file", script.file}, {"line", line.line}, {"message", "usage: " + it->second.usage}});
            return kScriptError;
        }
    }
    for (const ScriptLine& line : script.lines) {
        const std::vector<std::string> args(line.words.begin() + 1, line.words.end());
        try {
            // The lookup finds its entry because the pass above has checked each name. Only
            // ScriptError is caught, so other exceptions leave Run.
            Commands().at(line.words[0]).handler(*this, args);
        } catch (const ScriptError& e) {
            std::cerr << script.file << ":" << line.line << ": " << e.what() << "\n";
            Trace::Emit("error", Json{{"file", script.file}, {"line", line.line}, {"message", e.what()}});
            return kScriptError;
        }
        // The first failed expectation ends the script, and the commands after it don't run.
        if (expectFailed_) {
            std::cerr << script.file << ":" << line.line << ": expectation failed\n";
            return kExpectFailed;
        }
    }
    return kPassed;
}

}  // namespace ht
