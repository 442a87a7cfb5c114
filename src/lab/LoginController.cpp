#include "lab/LoginController.h"

#include "lab/ErrorMessage.h"
#include "lab/QornApi.h"
#include "lab/Toast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace hollowtide {

void LoginController::Start() {
    StartRoutine(QornApi::CheckUser([this](const QornApi::Text& message, bool success) { OnCheck(message, success); }));
}

void LoginController::OnCheck(const std::optional<std::string>& message, bool success) {
    if (!success) {
        const std::string text = "User creation failed: " + message.value_or("");
        ErrorMessage::ReportFailure(text);
        ht::Log::Error("%s", text.c_str());
        return;
    }
    if (message) {
        if (UsernameField) UsernameField->SetText(*message);
        if (UsernameText) UsernameText->text = *message;
        EnterMode(Mode::View);
    } else {
        EnterMode(Mode::Edit);
    }
}

void LoginController::SetButtonAction(std::function<void()> action) {
    if (!UsernameButton) return;
    if (buttonHandler_) UsernameButton->onClick.Unsubscribe(buttonHandler_);
    buttonHandler_ = UsernameButton->onClick.Subscribe(std::move(action));
    // The scene keeps the button dead while the server is asked; either answer brings it to life.
    UsernameButton->interactable = true;
}

void LoginController::EnterMode(Mode mode) {
    // Edit mode: the field and the save icon, the button saves. View mode: the name and the edit icon, the
    // button goes to edit mode.
    mode_ = mode;
    const bool edit = mode == Mode::Edit;
    if (UsernameField) UsernameField->gameObject().SetActive(edit);
    if (UsernameText) UsernameText->gameObject().SetActive(!edit);
    if (UsernameButtonImage) UsernameButtonImage->sprite = edit ? SaveButtonSprite : EditButtonSprite;
    if (edit) SetButtonAction([this] { SaveUsername(); });
    else SetButtonAction([this] { EnterMode(Mode::Edit); });
}

void LoginController::SaveUsername() {
    _enterdUsername = UsernameField ? UsernameField->text() : "";
    if (UsernameButton) UsernameButton->interactable = false;
    StartRoutine(QornApi::CreateUser(
        _enterdUsername, [this](const QornApi::Text& message, bool success) { OnCreated(message, success); }));
}

void LoginController::OnCreated(const std::optional<std::string>& message, bool success) {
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
    EnterMode(Mode::View);
}

}  // namespace hollowtide
