#include "enemies/EnemyManager.h"

#include <array>
#include <string_view>

#include "night/CameraScript.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace hollowtide {

using namespace ht;

namespace {

// One room and where an enemy may go from it; a room missing from an enemy's table is not on his graph.
struct Route {
    std::string_view from;
    std::array<const char*, 4> to;
    int count;
    std::span<const char* const> Destinations() const { return {to.data(), static_cast<size_t>(count)}; }
};

constexpr Route kBertRoutes[] = {
    {"storage", {"coridor", "left door"}, 2},
    {"outdoor", {"main hall1", "main hall2"}, 2},
    {"main hall1", {"coridor", "main hall2", "outdoor"}, 3},
    {"main hall2", {"main hall1", "office"}, 2},
    {"coridor", {"main hall1", "kichen", "left door"}, 3},
    {"kichen", {"coridor"}, 1},
    {"left door", {"coridor", "office"}, 2},
    {"office", {"main hall1", "coridor"}, 2},
};

constexpr Route kNewBertRoutes[] = {
    {"scene", {"main hall1"}, 1},
    {"main hall1", {"coridor"}, 1},
    {"coridor", {"main hall1", "kichen", "left door", "toilet2"}, 4},
    {"kichen", {"coridor"}, 1},
    {"toilet2", {"coridor"}, 1},
    {"left door", {"coridor", "toilet2"}, 2},
};

constexpr Route kRonaldRoutes[] = {
    {"storage", {"coridor"}, 1},
    {"coridor", {"left door"}, 1},
    {"left door", {"coridor"}, 1},
};

// After the first step a loop of eight rooms.
constexpr Route kNewRonaldRoutes[] = {
    {"scene", {"main hall1"}, 1},    {"main hall1", {"vent2"}, 1}, {"vent2", {"kichen"}, 1},
    {"kichen", {"vent3"}, 1},        {"vent3", {"storage"}, 1},    {"storage", {"vent1"}, 1},
    {"vent1", {"generator"}, 1},     {"generator", {"vent"}, 1},   {"vent", {"main hall1"}, 1},
};

constexpr Route kEduardRoutes[] = {
    {"main hall1", {"coridor"}, 1},
    {"coridor", {"toilet2", "generator"}, 2},
    {"toilet2", {"coridor"}, 1},
    {"generator", {"main hall1", "toilet2"}, 2},
};

constexpr Route kNewGarryRoutes[] = {
    {"scene", {"main hall1"}, 1},
    {"main hall1", {"main hall2", "coridor"}, 2},
    {"main hall2", {"main hall1"}, 1},
    {"coridor", {"toilet1", "main hall1", "left door"}, 3},
    {"toilet1", {"coridor"}, 1},
    {"left door", {"toilet1", "main hall1", "coridor"}, 3},
};

template <size_t N>
std::string Step(const Route (&routes)[N], const std::string& from) {
    for (const Route& route : routes) {
        if (route.from != from) continue;
        if (route.count == 1) return route.to[0];
        return EnemyManager::getRandom(route.Destinations());
    }
    return from;
}

template <size_t N>
bool OnGraph(const Route (&routes)[N], const std::string& room) {
    for (const Route& route : routes)
        if (route.from == room) return true;
    return false;
}

void SetFigure(GameObject* parent, const std::string& name, bool shown) {
    if (!parent) return;
    if (GameObject* figure = parent->Find(name)) figure->SetActive(shown);
}

bool IsBertOfficeRoom(const std::string& room) {
    return room == "left door" || room == "main hall2" || room == "office";
}

}  // namespace

void EnemyManager::Awake() {
    Instance = this;
    bertPos_ = "storage";
    ronaldPos_ = "storage";
    newRonaldPos_ = "scene";
    newBertPos_ = "scene";
    newGarryPos_ = "scene";
    eduardPos_ = "main hall1";
    foolPos_ = "outdoor";
    audioSource = gameObject().GetComponent<AudioSource>();
}

void EnemyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::string EnemyManager::getRandom(std::span<const char* const> elements) {
    const int index = Random::Range(0, static_cast<int>(elements.size()));
    if (index < 0 || index >= static_cast<int>(elements.size())) return {};
    return elements[static_cast<size_t>(index)];
}

std::string EnemyManager::getBertNewPos() {
    // Off the graph nothing moves, so no figure may change either.
    if (!OnGraph(kBertRoutes, bertPos_)) return bertPos_;
    if (IsBertOfficeRoom(bertPos_)) SetFigure(OfficeEnemies, "bert " + bertPos_, false);
    bertPos_ = Step(kBertRoutes, bertPos_);
    if (IsBertOfficeRoom(bertPos_)) SetFigure(OfficeEnemies, "bert " + bertPos_, true);
    return bertPos_;
}

std::string EnemyManager::getNewBertNewPos() {
    if (!OnGraph(kNewBertRoutes, newBertPos_)) return newBertPos_;
    if (newBertPos_ == "left door") SetFigure(OfficeEnemies, "new bert left door", false);
    newBertPos_ = Step(kNewBertRoutes, newBertPos_);
    if (newBertPos_ == "left door") SetFigure(OfficeEnemies, "new bert left door", true);
    return newBertPos_;
}

std::string EnemyManager::getRonaldNewPos() {
    if (!OnGraph(kRonaldRoutes, ronaldPos_)) return ronaldPos_;
    // His figure stays until his escape has played.
    ronaldPos_ = Step(kRonaldRoutes, ronaldPos_);
    if (ronaldPos_ == "left door") SetFigure(OfficeEnemies, "ronald left door", true);
    return ronaldPos_;
}

std::string EnemyManager::getNewRonaldNewPos() {
    if (!OnGraph(kNewRonaldRoutes, newRonaldPos_)) return newRonaldPos_;
    if (newRonaldPos_ == "vent") SetFigure(OfficeEnemies, "new ronald vent", false);
    newRonaldPos_ = Step(kNewRonaldRoutes, newRonaldPos_);
    if (newRonaldPos_ == "vent") SetFigure(OfficeEnemies, "new ronald vent", true);
    return newRonaldPos_;
}

std::string EnemyManager::getEduardNewPos() {
    eduardPos_ = Step(kEduardRoutes, eduardPos_);
    return eduardPos_;
}

std::string EnemyManager::getNewGarryNewPos() {
    if (!OnGraph(kNewGarryRoutes, newGarryPos_)) return newGarryPos_;
    newGarryPos_ = Step(kNewGarryRoutes, newGarryPos_);
    // He has no office figure: the quack is the only warning in the office.
    if ((newGarryPos_ == "left door" || newGarryPos_ == "main hall2") && audioSource && garryQuacking)
        audioSource->PlayOneShot(garryQuacking);
    return newGarryPos_;
}

void EnemyManager::RunBertJumpscares() {
    SetFigure(OfficeEnemies, "bert office", false);
    SetFigure(OfficeEnemies, "bert attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewBertJumpscares() {
    SetFigure(OfficeEnemies, "new bert attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunRonaldJumpscares() {
    SetFigure(OfficeEnemies, "ronald attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewRonaldJumpscares() {
    SetFigure(OfficeEnemies, "new ronald attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunNewGarryJumpscares() {
    SetFigure(OfficeEnemies, "new garry attack", true);
    CameraScript::OnJumpscareApear();
}

void EnemyManager::RunBobJumpscares() {
    SetFigure(OfficeEnemies, "bob attack", true);
    CameraScript::OnJumpscareApear();
}

TimedRoutine EnemyManager::RonaldEscape() {
    GameObject* figure = OfficeEnemies ? OfficeEnemies->Find("ronald left door") : nullptr;
    Animation* escape = figure ? figure->GetComponent<Animation>() : nullptr;
    float length = 0;
    if (escape) {
        escape->Play();
        length = escape->Length();
    }
    if (audioSource && ronaldEscape) audioSource->PlayOneShot(ronaldEscape);
    co_await WaitForSeconds(length);
    if (figure) figure->SetActive(false);
}

void EnemyManager::HideAllEnemies() {
    if (!Enemies) return;
    for (const auto& child : Enemies->children()) child->SetActive(false);
}

void EnemyManager::ShowEnemies(const std::string& cam) {
    HideAllEnemies();
    const std::pair<const std::string*, const char*> standing[] = {
        {&bertPos_, "bert "},         {&ronaldPos_, "ronald "},       {&newRonaldPos_, "new ronald "},
        {&newBertPos_, "new bert "},  {&newGarryPos_, "new garry "},  {&eduardPos_, "eduard "},
        {&foolPos_, "fool "},
    };
    for (const auto& [position, prefix] : standing)
        if (*position == cam) SetFigure(Enemies, prefix + cam, true);
}

}  // namespace hollowtide
