// The Info scene, a small reference book: the phone calls of the nights the player has reached, and the seven
// enemies with a picture and a description, a page each.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ht {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ht

namespace hollowtide {

class InfoSceneController : public ht::Component {
public:
    enum class State { Cals = 0, Enemies = 1 };
    static constexpr int CALL_NUMBER = 7;
    static constexpr int ENEMY_NUMBER = 7;

    ht::GameObject* CallsLayout = nullptr;
    ht::GameObject* EnemiesLayout = nullptr;
    ht::Button* CallsButton = nullptr;
    ht::Button* EnemiesButton = nullptr;
    ht::Text* NightNumberText = nullptr;
    ht::Text* CallText = nullptr;
    ht::Text* EnemyNameText = nullptr;
    ht::Text* EnemyDescriptionText = nullptr;
    ht::Image* EnemyImage = nullptr;

    void Start() override;

    void PrevCall();
    /// Stops at night 7 and at the highest night reached.
    void NextCall();
    void PrevEnemy();
    void NextEnemy();
    void Back();

    State currentState() const { return currentState_; }
    int currentCall() const { return currentCall_; }
    int currentEnemy() const { return currentEnemy_; }

private:
    void SetState(State state);
    void ShowPage();
    void FillCalls();
    void FillEnemies();

    State currentState_ = State::Enemies;
    int currentCall_ = 1;
    int currentEnemy_ = 1;
    // Also the keys of their descriptions and pictures.
    const std::vector<std::string> enemies{"Bob", "New Bert", "Eduard", "Bert", "Ronald", "New Ronald", "New Garry"};
};

}  // namespace hollowtide
