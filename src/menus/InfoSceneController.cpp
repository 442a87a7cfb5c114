/*
 * Shows a two-page reference, one page for calls and one for enemies. Each page has its own index,
 * so switching pages keeps the place in both. Start fills both pages once; after that a step
 * changes one index and refills that page alone, while SetState only changes which layout is
 * active.
 */
#include "menus/InfoSceneController.h"

#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/StringTables.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hollowtide {

void InfoSceneController::Start() {
    currentState_ = State::Enemies;
    // Called directly because SetState would return early here: the state is already Enemies, and
    // the layouts would stay as the scene left them.
    ShowPage();
    if (CallsButton) CallsButton->onClick.Subscribe([this] { SetState(State::Cals); });
    if (EnemiesButton) EnemiesButton->onClick.Subscribe([this] { SetState(State::Enemies); });
    FillCalls();
    FillEnemies();
}

void InfoSceneController::SetState(State state) {
    if (state == currentState_) return;
    currentState_ = state;
    ShowPage();
}

void InfoSceneController::ShowPage() {
    if (CallsLayout) CallsLayout->SetActive(currentState_ == State::Cals);
    if (EnemiesLayout) EnemiesLayout->SetActive(currentState_ == State::Enemies);
}

void InfoSceneController::FillCalls() {
    if (NightNumberText) NightNumberText->text = "Night " + std::to_string(currentCall_);
    if (CallText) CallText->text = ht::StringTables::GetLocalizedString("Calls", "night" + std::to_string(currentCall_));
}

void InfoSceneController::FillEnemies() {
    // The index counts from 1 and the list from 0: enemy 2 reads element 1, "New Bert", which
    // serves as title, description key and picture name.
    const std::string& name = enemies[static_cast<size_t>(currentEnemy_ - 1)];
    if (EnemyNameText) EnemyNameText->text = name;
    if (EnemyDescriptionText) EnemyDescriptionText->text = ht::StringTables::GetLocalizedString("EnemyDescription", name);
    if (EnemyImage) EnemyImage->sprite = ht::Assets::LoadSprite("Images/info/" + name);
}

void InfoSceneController::NextCall() {
    // Whichever limit is lower ends the list: with a highest night of 3 the last call is 3, with 8
    // it is 7.
    if (currentCall_ == CALL_NUMBER || currentCall_ == Parameters::MaxAvailableNight()) return;
    ++currentCall_;
    FillCalls();
}

void InfoSceneController::PrevCall() {
    if (currentCall_ == 1) return;
    --currentCall_;
    FillCalls();
}

void InfoSceneController::NextEnemy() {
    if (currentEnemy_ == ENEMY_NUMBER) return;
    ++currentEnemy_;
    FillEnemies();
}

void InfoSceneController::PrevEnemy() {
    if (currentEnemy_ == 1) return;
    --currentEnemy_;
    FillEnemies();
}

void InfoSceneController::Back() { ht::SceneManager::LoadScene("StartScene"); }

}  // namespace hollowtide
