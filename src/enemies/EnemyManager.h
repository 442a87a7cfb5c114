// Where every enemy of the night stands. An enemy's position is a room's name; the manager moves one enemy one
// room along its own graph when its updater asks, keeps the figures seen from the office in step, shows on the
// monitor the figures of the enemies in the watched room, and runs the jumpscares. Timing and attacks belong to
// the updaters.
#pragma once

#include <span>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

namespace ht {
class AudioSource;
class GameObject;
}  // namespace ht

namespace hollowtide {

class EnemyManager : public ht::Component {
public:
    /// The manager of the running night; set when its scene object is created.
    static inline EnemyManager* Instance = nullptr;

    // Positions: `BertPos()` reads, `BertPos("coridor")` writes.
    const std::string& BertPos() const { return bertPos_; }
    void BertPos(std::string room) { bertPos_ = std::move(room); }
    const std::string& RonaldPos() const { return ronaldPos_; }
    void RonaldPos(std::string room) { ronaldPos_ = std::move(room); }
    const std::string& NewRonaldPos() const { return newRonaldPos_; }
    void NewRonaldPos(std::string room) { newRonaldPos_ = std::move(room); }
    const std::string& NewBertPos() const { return newBertPos_; }
    void NewBertPos(std::string room) { newBertPos_ = std::move(room); }
    const std::string& NewGarryPos() const { return newGarryPos_; }
    void NewGarryPos(std::string room) { newGarryPos_ = std::move(room); }
    const std::string& EduardPos() const { return eduardPos_; }
    void EduardPos(std::string room) { eduardPos_ = std::move(room); }
    const std::string& FoolPos() const { return foolPos_; }
    void FoolPos(std::string room) { foolPos_ = std::move(room); }

    // Set by the scene.
    ht::GameObject* Enemies = nullptr;        // the camera figures, "bert coridor", "fool outdoor", ...
    ht::GameObject* OfficeEnemies = nullptr;  // the office figures, "bert left door", "bob attack", ...
    ht::AudioClipPtr ronaldEscape;
    ht::AudioClipPtr garryQuacking;
    ht::AudioSource* audioSource = nullptr;  // taken from the manager's own object when it is created

    /// One move each: the enemy's new room (unchanged when its room is not on its graph).
    std::string getBertNewPos();
    std::string getNewBertNewPos();
    std::string getRonaldNewPos();
    std::string getNewRonaldNewPos();
    std::string getEduardNewPos();
    std::string getNewGarryNewPos();

    void RunBertJumpscares();
    void RunNewBertJumpscares();
    void RunRonaldJumpscares();
    void RunNewRonaldJumpscares();
    void RunNewGarryJumpscares();
    void RunBobJumpscares();

    /// Ronald driven off the left door: his escape plays and his figure goes when it ends. For the caller to
    /// start on the night controller.
    ht::TimedRoutine RonaldEscape();

    /// Shows the camera figures of the enemies (and the fool) standing in `cam`, and no others.
    void ShowEnemies(const std::string& cam);
    void HideAllEnemies();

    /// One of the rooms, each equally likely.
    static std::string getRandom(std::span<const char* const> elements);

    void Awake() override;
    void OnDestroy() override;

private:
    std::string bertPos_, ronaldPos_, newRonaldPos_, newBertPos_, newGarryPos_, eduardPos_, foolPos_;
};

}  // namespace hollowtide
