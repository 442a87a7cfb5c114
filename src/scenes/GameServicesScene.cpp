/*
 * Sets up a small scene where a button shows and hides the game-services panel, and offers two
 * ways to choose how the service SDK answers a request. The driver command and the start option
 * both pass failures through one checking function, which fills in an error text on refusal. The
 * command throws that text as a ScriptError, while the option hands it back and returns false. The
 * answers are held by the SDK, not here.
 */
#include "scenes/GameServicesScene.h"

#include "menus/GpsPanel.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Driver.h"
#include "platform/render/Camera.h"
#include "platform/sdk/GameServiceSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"

namespace hollowtide {

using ht::Driver;
using ht::GameServiceSdk;
using ht::ScriptError;

namespace {

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

// Sets how a request is answered; the error names what the request can answer.
bool SetAnswer(const std::string& requestName, const std::string& status, std::string& error) {
    const auto request = GameServiceSdk::RequestNamed(requestName);
    if (!request) {
        error = "'" + requestName + "' is not signin, open or commit";
        return false;
    }
    // The second test is also the step that sets the answer. Success is turned away first, so a
    // failure request can never switch a request back to succeeding.
    if (status == GameServiceSdk::kSuccess || !GameServiceSdk::SetAnswer(*request, status)) {
        const auto& failures = *request == GameServiceSdk::Request::SignIn ? GameServiceSdk::kSignInFailures
                                                                           : GameServiceSdk::kRequestFailures;
        error = "'" + status + "' is not a way " + requestName + " fails: " + Join(failures);
        return false;
    }
    return true;
}

void GpsCommand(Driver&, const std::vector<std::string>& a) {
    // The words after "gps" arrive here, so "gps open ok" has size 2; reading a[0] relies on the
    // minimum of 1 given at registration.
    const std::string& verb = a[0];
    std::string error;
    if (verb == "signout" && a.size() == 1) {
        GameServiceSdk::SignOut();
    } else if (verb == "cloud" && a.size() == 3) {
        if (!GameServiceSdk::PutSavedGame(a[1], a[2])) throw ScriptError("the saved game could not be written");
    } else if (GameServiceSdk::RequestNamed(verb) && a.size() == 2 && a[1] == "ok") {
        // Goes straight to the SDK because the local SetAnswer refuses success.
        GameServiceSdk::SetAnswer(*GameServiceSdk::RequestNamed(verb), GameServiceSdk::kSuccess);
    } else if (GameServiceSdk::RequestNamed(verb) && a.size() == 3 && a[1] == "fail") {
        if (!SetAnswer(verb, a[2], error)) throw ScriptError(error);
    } else {
        throw ScriptError("usage: gps signin|open|commit ok | gps signin|open|commit fail STATUS | gps signout | "
                          "gps cloud NAME TEXT");
    }
}

}  // namespace

void BuildGameServicesScene(ht::Scene& scene) {
    ht::Camera::CreateMain(scene).backgroundColor = {0.02f, 0.02f, 0.04f, 1};
    ht::GameObject& canvas = ht::Layout::Build(scene, "Layouts/GameServices");
    ht::GameObject& panel = BuildGpsPanel(canvas);
    // The handler holds the panel by reference, so the panel must live as long as the button can
    // be clicked.
    ht::Layout::OnClick(canvas, "GPSButton", [&panel] {
        panel.SetActive(!panel.activeSelf());
    });
}

void RegisterGameServicesScene() {
    ht::SceneManager::Register("GameServices", BuildGameServicesScene);
    Driver::RegisterCommand("gps", 1, 3,
                            "gps signin|open|commit ok|fail STATUS | gps signout | gps cloud NAME TEXT", GpsCommand);
    ht::CommandLine::AddOption("--gps-fail", "REQUEST=STATUS",
                               "the game services answer signin, open or commit with that failure",
                               [](const std::string& value, std::string& error) {
                                   // Splits at the first '=', so "open=X" gives "open" and "X".
                                   // Without the npos check, eq + 1 would wrap to 0 and the whole
                                   // value would serve as both request and status.
                                   const size_t eq = value.find('=');
                                   if (eq == std::string::npos) {
                                       error = "--gps-fail takes REQUEST=STATUS";
                                       return false;
                                   }
                                   return SetAnswer(value.substr(0, eq), value.substr(eq + 1), error);
                               });
}

}  // namespace hollowtide
