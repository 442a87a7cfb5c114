#include "lab/LoginController.h"

#include "lab/ErrorMessage.h"
#include "lab/QornApi.h"
#include "lab/Toast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"

namespace hollowtide {

void LoginController::Start() {
    StartRoutine(QornApi::CheckUser([this](QornApi::Text message, bool success) { OnCheck(std::move(message), success); }));
}

void LoginController::OnCheck(std::optional<std::string> message, bool success) {
    if (!success) {
        const std::string text = "User creation failed: " + message.value_or("");
        Analytics::AnimatronicsLabError(text, ht::SceneManager::ActiveSceneName());
        ErrorMessage::ShowSceneError(text);
        ht::Log::Error("%s", text.c_str());
        return;
    }
    if (message) {
        if (UsernameField) UsernameField->SetText(*message);
        if (UsernameText) UsernameText->text = *message;
        EnterViewMode();
    } else {
        EnterEditMode();
    }
}

void LoginController::SetButtonAction(std::function<void()> action) {
    if (!UsernameButton) return;
    if (buttonHandler_) UsernameButton->onClick.Unsubscribe(buttonHandler_);
    buttonHandler_ = UsernameButton->onClick.Subscribe(std::move(action));
    // The scene keeps the button dead while the server is asked; either answer brings it to life.
    UsernameButton->interactable = true;
}

void LoginController::EnterEditMode() {
    mode_ = Mode::Edit;
    if (UsernameField) UsernameField->gameObject().SetActive(true);
    if (UsernameText) UsernameText->gameObject().SetActive(false);
    if (UsernameButtonImage) UsernameButtonImage->sprite = SaveButtonSprite;
    SetButtonAction([this] { SaveUsername(); });
}

void LoginController::EnterViewMode() {
    mode_ = Mode::View;
    if (UsernameField) UsernameField->gameObject().SetActive(false);
    if (UsernameText) UsernameText->gameObject().SetActive(true);
    if (UsernameButtonImage) UsernameButtonImage->sprite = EditButtonSprite;
    SetButtonAction([this] { EnterEditMode(); });
}

void LoginController::SaveUsername() {
    _enterdUsername = UsernameField ? UsernameField->text() : "";
    if (UsernameButton) UsernameButton->interactable = false;
    StartRoutine(QornApi::CreateUser(_enterdUsername, [this](QornApi::Text message, bool success) {
        OnCreated(std::move(message), success);
    }));
}

void LoginController::OnCreated(std::optional<std::string> message, bool success) {
    if (UsernameButton) UsernameButton->interactable = true;
    if (!success) {
        // The field keeps what the player typed, so that they can change it and save again; the toast says why
        // the server would not take it.
        const std::string text = "User creation failed: " + message.value_or("");
        ht::Log::Error("%s", text.c_str());
        Toast::ShowToast(text);
        return;
    }
    if (UsernameField) UsernameField->SetText(_enterdUsername);
    if (UsernameText) UsernameText->text = _enterdUsername;
    EnterViewMode();
}

}  // namespace hollowtide
