/*
 * Keeps each enemy's room as a string and moves it along the routes in the roster. A move for an
 * enemy with office figures switches them by name, and the names are built from a prefix and the
 * room, so room strings, routes and scene object names have to agree exactly. The updaters reach
 * the manager through `Instance` and ask for one move at a time; the monitor's figures are a
 * separate set, refreshed only by `ShowEnemies`.
 */
#include "enemies/EnemyManager.h"

#include <string_view>

#include "night/CameraScript.h"
#include "night/LeveController.h"
#include "progress/EnemyRoster.h"
#include "night/RoomSound.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace hollowtide {

using namespace ht;

namespace {

// The first route that starts at `from` decides. A single destination is taken without drawing a
// random number, and a room with no route is returned unchanged.
std::string Step(std::span<const EnemyRoute> routes, const std::string& from) {
    for (const EnemyRoute& route : routes) {
        if (route.from != from) continue;
        if (route.count == 1) return route.to[0];
        return EnemyManager::getRandom(route.Destinations());
    }
    return from;
}

bool OnGraph(std::span<const EnemyRoute> routes, const std::string& room) {
    for (const EnemyRoute& route : routes)
        if (route.from == room) return true;
    return false;
}

std::span<const EnemyRoute> RoutesOf(EnemyId id) { return Enemy(id).routes; }

// A missing parent or figure is passed over, so a scene without some figure still lets the enemy
// move.
void SetFigure(GameObject* parent, const std::string& name, bool shown) {
    if (!parent) return;
    if (GameObject* figure = parent->Find(name)) figure->SetActive(shown);
}

// The rooms in which Bert has a figure to be seen from the office; elsewhere his moves leave the
// office figures alone.
bool IsBertOfficeRoom(const std::string& room) {
    return room == "left door" || room == "main hall2" || room == "office";
}

}  // namespace

void EnemyManager::Awake() {
    Instance = this;
    bertPos_ = Enemy(EnemyId::Bert).startRoom;
    ronaldPos_ = Enemy(EnemyId::Ronald).startRoom;
    newRonaldPos_ = Enemy(EnemyId::NewRonald).startRoom;
    newBertPos_ = Enemy(EnemyId::NewBert).startRoom;
    newGarryPos_ = Enemy(EnemyId::NewGarry).startRoom;
    eduardPos_ = Enemy(EnemyId::Eduard).startRoom;
    foolPos_ = "outdoor";
    audioSource = gameObject().GetComponent<AudioSource>();
}

void EnemyManager::OnDestroy() {
    // Cleared only if it still points here, so destroying an old manager after a new one has woken
    // does not wipe out the new one.
    if (Instance == this) Instance = nullptr;
}

std::string EnemyManager::getRandom(std::span<const char* const> elements) {
    const int index = Random::Range(0, static_cast<int>(elements.size()));
    // With an empty span every index fails this test, so the result is an empty string and nothing
    // is read out of range.
    if (index < 0 || index >= static_cast<int>(elements.size())) return {};
    return elements[static_cast<size_t>(index)];
}

std::string EnemyManager::getBertNewPos() {
    // Off the graph nothing moves, so no figure may change either.
    if (!OnGraph(RoutesOf(EnemyId::Bert), bertPos_)) return bertPos_;
    // The old figure has to be hidden before the step, while `bertPos_` still names it. A step
    // from "left door" to "office", for instance, hides "bert left door" and then shows "bert
    // office".
    if (IsBertOfficeRoom(bertPos_)) SetFigure(OfficeEnemies, "bert " + bertPos_, false);
    bertPos_ = Step(RoutesOf(EnemyId::Bert), bertPos_);
    if (IsBertOfficeRoom(bertPos_)) SetFigure(OfficeEnemies, "bert " + bertPos_, true);
    return bertPos_;
}

std::string EnemyManager::getNewBertNewPos() {
    if (!OnGraph(RoutesOf(EnemyId::NewBert), newBertPos_)) return newBertPos_;
    // The left door is the one room where he has a standing office figure, so only arriving there
    // or leaving it changes anything.
    if (newBertPos_ == "left door") SetFigure(OfficeEnemies, "new bert left door", false);
    newBertPos_ = Step(RoutesOf(EnemyId::NewBert), newBertPos_);
    if (newBertPos_ == "left door") SetFigure(OfficeEnemies, "new bert left door", true);
    return newBertPos_;
}

std::string EnemyManager::getRonaldNewPos() {
    if (!OnGraph(RoutesOf(EnemyId::Ronald), ronaldPos_)) return ronaldPos_;
    // His figure stays until his escape has played.
    ronaldPos_ = Step(RoutesOf(EnemyId::Ronald), ronaldPos_);
    if (ronaldPos_ == "left door") SetFigure(OfficeEnemies, "ronald left door", true);
    return ronaldPos_;
}

std::string EnemyManager::getNewRonaldNewPos() {
    if (!OnGraph(RoutesOf(EnemyId::NewRonald), newRonaldPos_)) return newRonaldPos_;
    if (newRonaldPos_ == "vent") SetFigure(OfficeEnemies, "new ronald vent", false);
    newRonaldPos_ = Step(RoutesOf(EnemyId::NewRonald), newRonaldPos_);
    if (newRonaldPos_ == "vent") SetFigure(OfficeEnemies, "new ronald vent", true);
    return newRonaldPos_;
}

std::string EnemyManager::getEduardNewPos() {
    // Needs no graph check of its own: `Step` returns an unknown room unchanged, and there is no
    // office figure to switch.
    eduardPos_ = Step(RoutesOf(EnemyId::Eduard), eduardPos_);
    return eduardPos_;
}

std::string EnemyManager::getNewGarryNewPos() {
    if (!OnGraph(RoutesOf(EnemyId::NewGarry), newGarryPos_)) return newGarryPos_;
    newGarryPos_ = Step(RoutesOf(EnemyId::NewGarry), newGarryPos_);
    // He has no office figure: the quack is the only warning in the office.
    const bool warns = newGarryPos_ == "left door" || newGarryPos_ == "main hall2";
    // Tested after the step, so the quack belongs to the room he has just reached, and it stays
    // silent once the night is over.
    if (warns && audioSource && garryQuacking && !LeveController::NightIsOver()) {
        audioSource->pan = RoomSound::Of(newGarryPos_).pan;  // heard from the door he stands at
        audioSource->PlayOneShot(garryQuacking);
    }
    return newGarryPos_;
}

void EnemyManager::RunBertJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    // Bert already stands in the office when he attacks, so his standing figure gives way to the
    // attack figure; the other jumpscares only show one.
    SetFigure(OfficeEnemies, "bert office", false);
    SetFigure(OfficeEnemies, "bert attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewBertJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    SetFigure(OfficeEnemies, "new bert attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunRonaldJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    SetFigure(OfficeEnemies, "ronald attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewRonaldJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    SetFigure(OfficeEnemies, "new ronald attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewGarryJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    SetFigure(OfficeEnemies, "new garry attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunBobJumpscares() {
    if (LeveController::NightIsOver()) return;  // unseen and unheard behind the end screens
    SetFigure(OfficeEnemies, "bob attack", true);
    CameraScript::OnJumpscareApear();
}

TimedRoutine EnemyManager::RonaldEscape() {
    GameObject* figure = OfficeEnemies ? OfficeEnemies->Find("ronald left door") : nullptr;
    Animation* escape = figure ? figure->GetComponent<Animation>() : nullptr;
    // Stays 0 when the figure or its animation is missing, so the wait below adds no time and the
    // figure is hidden without an escape.
    float length = 0;
    if (escape) {
        escape->Play();
        length = escape->Length();
    }
    if (audioSource && ronaldEscape) {
        audioSource->pan = RoomSound::Of("left door").pan;
        audioSource->PlayOneShot(ronaldEscape);
    }
    // Only the animation sets this wait, not the sound. The figure's pointer is held across it, so
    // the figure must not be destroyed before the routine ends.
    co_await WaitForSeconds(length);
    if (figure) figure->SetActive(false);
}

void EnemyManager::HideAllEnemies() {
    if (!Enemies) return;
    // Switches off the direct children only; the parent stays active so that single figures can be
    // shown again.
    for (const auto& child : Enemies->children()) child->SetActive(false);
}

void EnemyManager::ShowEnemies(const std::string& cam) {
    HideAllEnemies();
    // Points at the live position strings, each with its figure's prefix. With Bert in "coridor"
    // and that camera watched, "bert coridor" is shown; enemies sharing the room all appear. Later
    // moves do not update the picture, so this has to be called again after them.
    const std::pair<const std::string*, const char*> standing[] = {
        {&bertPos_, "bert "},         {&ronaldPos_, "ronald "},       {&newRonaldPos_, "new ronald "},
        {&newBertPos_, "new bert "},  {&newGarryPos_, "new garry "},  {&eduardPos_, "eduard "},
        {&foolPos_, "fool "},
    };
    for (const auto& [position, prefix] : standing)
        if (*position == cam) SetFigure(Enemies, prefix + cam, true);
}

}  // namespace hollowtide
