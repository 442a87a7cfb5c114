/*
 * Registers script commands with the driver and one option with the command line; their handlers
 * write shared static settings or act on the running night. A night number passes the same range
 * check by either way in and lands in `Parameters::CurrentNight`. The enemy updaters choose their
 * timings from it when they are constructed or started, so it has to be set before the scene
 * creates them.
 */
#include "automation/GameCommands.h"

#include <string>
#include <vector>

#include "automation/AutoDefence.h"
#include "night/CameraScript.h"
#include "night/LeveController.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Driver.h"
#include "progress/Parameters.h"
#include "scenes/GameScene.h"

namespace hollowtide {

using namespace ht;

namespace {

// Keeps `CurrentNight` within 1 to 9: "9" is returned as 9, while "0" and "10" throw a ScriptError
// that quotes the word.
int NightArgument(const std::string& word) {
    const int night = Driver::Integer(word);
    if (night < 1 || night > 9) throw ScriptError("a night is 1 to 9, not " + word);
    return night;
}

}  // namespace

void RegisterGameCommands() {
    Driver::RegisterCommand("night", 1, 1, "night N", [](Driver&, const std::vector<std::string>& a) {
        Parameters::CurrentNight = NightArgument(a[0]);
    });
    // A script may stand in for an attack that lands and for a jumpscare's end.
    Driver::RegisterCommand("lose", 0, 0, "lose", [](Driver&, const std::vector<std::string>&) {
        if (!LeveController::Instance) throw ScriptError("no night is being played");
        LeveController::Instance->Lose();
    });
    Driver::RegisterCommand("enemies", 1, 1, "enemies on|off", [](Driver&, const std::vector<std::string>& a) {
        // Checked first because the assignment below would take any other word, even "On", as off.
        if (a[0] != "on" && a[0] != "off") throw ScriptError("enemies are on or off, not " + a[0]);
        GameSceneOptions::enemies = a[0] == "on";
    });
    Driver::RegisterCommand("jumpscare", 0, 0, "jumpscare",
                            [](Driver&, const std::vector<std::string>&) { CameraScript::OnJumpscareApear(); });
    CommandLine::AddOption("--night", "N", "the night the scene \"Game\" plays: 1 to 7, 8 endless, 9 custom",
                           [](const std::string& value, std::string& error) {
                               // An option reports failure by its return value and `error`, so the
                               // ScriptError that a command lets through is turned into both here.
                               try {
                                   Parameters::CurrentNight = NightArgument(value);
                                   return true;
                               } catch (const ScriptError& e) {
                                   error = e.what();
                                   return false;
                               }
                           });
    AutoDefence::RegisterCommand();
}

}  // namespace hollowtide
