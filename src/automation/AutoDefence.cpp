/*
 * Plays a running night by itself: each frame Update reads the enemies' positions and settles on
 * mask on, monitor open or neither, with the mask taking precedence. The Needs checks only decide,
 * while UseMonitor and the door flash act on the night. Join adds the component to the scene, and
 * the `defend` command calls it or its fair counterpart.
 */
#include "automation/AutoDefence.h"

#include "automation/FairWatchman.h"
#include "enemies/BobController.h"
#include "enemies/EduardUpdator.h"
#include "enemies/EnemyManager.h"
#include "night/CameraView.h"
#include "night/EndScreen.h"
#include "night/LeveController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/engine/Driver.h"

namespace hollowtide {

using namespace ht;

namespace {

// Bob is shocked back once he has crept this far: two more steps would be his attack.
constexpr int kBobShockPose = 3;

}  // namespace

AutoDefence& AutoDefence::Join(Scene& scene) {
    if (!LeveController::Instance) throw ScriptError("no night is being played");
    return scene.CreateRoot("AutoDefence").AddComponent<AutoDefence>();
}

void AutoDefence::RegisterCommand() {
    Driver::RegisterCommand("defend", 0, 1, "defend [fair]", [](Driver&, const std::vector<std::string>& a) {
        Scene* scene = SceneManager::GetActiveScene();
        if (!scene) throw ScriptError("no night is being played");
        if (a.empty()) {
            Join(*scene);
        } else if (a[0] == "fair") {
            FairWatchman::Join(*scene);
        } else {
            throw ScriptError("defend takes nothing or fair");
        }
    });
}

void AutoDefence::Update() {
    auto* night = LeveController::Instance;
    // NeedsMask and RonaldAtDoor dereference EnemyManager::Instance unchecked, so they rely on
    // this return.
    if (!night || night->IsGameOver() || EndScreen::IsPaused() || !EnemyManager::Instance) return;
    EndFlash();
    // With Bert at "left door" and Bob at pose 3, the mask goes on and Bob has to wait.
    if (NeedsMask()) {
        SetMonitor(false);
        SetMask(true);
    } else if (NeedsMonitor()) {
        SetMask(false);
        // A frame that finds the monitor closed only opens it; the shock or the light follows in a
        // later frame that finds it open.
        if (night->IsCameraMenuOpen())
            UseMonitor();
        else
            SetMonitor(true);
    } else {
        SetMonitor(false);
        SetMask(false);
    }
    // The menu is asked about again because the branches above may have just changed it.
    if (RonaldAtDoor() && !night->IsCameraMenuOpen()) FlashLeftDoor();
}

bool AutoDefence::NeedsMask() const {
    const auto& enemies = *EnemyManager::Instance;
    const auto& bert = enemies.BertPos();
    // Bert steps into the office from either door; the mask has to be on before he does.
    return bert == "office" || bert == "left door" || bert == "main hall2" || enemies.NewBertPos() == "left door" ||
           enemies.NewRonaldPos() == "vent";
}

bool AutoDefence::RonaldAtDoor() const {
    const auto& enemies = *EnemyManager::Instance;
    // Light on the left door while New Garry stands there would bring him in.
    return enemies.RonaldPos() == "left door" && enemies.NewGarryPos() != "left door";
}

// Testing cameraView_ here is what lets UseMonitor use it without a check.
bool AutoDefence::NeedsMonitor() const {
    const bool bobClose = BobController::Instance && BobController::Instance->Pose() >= kBobShockPose;
    const auto* night = LeveController::Instance;
    const bool eduardAtGenerator = night->eduardUpdator && night->eduardUpdator->eduardInGenerator;
    return cameraView_ && (bobClose || eduardAtGenerator);
}

// Either reason may have led here, so each is tested again; at pose 2 with Eduard at the
// generator, only the light is used.
void AutoDefence::UseMonitor() {
    if (BobController::Instance && BobController::Instance->Pose() >= kBobShockPose) cameraView_->shockClick();
    const auto* night = LeveController::Instance;
    if (night->eduardUpdator && night->eduardUpdator->eduardInGenerator) {
        if (cameraView_->currentCam != "generator") cameraView_->OpenCam("generator");
        cameraView_->lightOn();
    }
}

}  // namespace hollowtide
