/*
 * Checks the creation form on the device, sends it through QornApi and acts on the reply.
 * UploadAnimatronic reads the fields into local copies, stops at the first missing one with a
 * toast, and otherwise starts a routine whose callback is OnUploaded. Success loads the lab scene;
 * a refusal goes through FailureText to the error panel and leaves this scene, with its fields, in
 * place.
 */
#include "lab/CreateAnimatronicController.h"

#include "lab/ErrorMessage.h"
#include "lab/ImagePicker.h"
#include "lab/LabStrings.h"
#include "lab/LanguageSelector.h"
#include "lab/QornApi.h"
#include "lab/Toast.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/InputField.h"

namespace hollowtide {

void CreateAnimatronicController::UploadAnimatronic() {
    // A field that is not wired reads as empty, so a missing NameField ends in the same toast as a
    // blank name. The language alone goes out unchecked, empty when there is no selector.
    const std::string name = NameField ? NameField->text() : std::string();
    const std::string description = DescriptionField ? DescriptionField->text() : std::string();
    const std::string language = LanguageSelector ? LanguageSelector->SelectedLanguage() : std::string();
    if (name.empty()) {
        Toast::ShowToast(LabText("enter_animatronic_name"));
        ht::Log::Info("Enter animatronc name");
        return;
    }
    if (description.empty()) {
        Toast::ShowToast(LabText("enter_animatronic_description"));
        return;
    }
    // Texture() returns whatever sprite is displayed, so IsSelected(), set once a load has
    // delivered, is what tells that the player has supplied a picture.
    if (!ImagePicker || !ImagePicker->IsSelected()) {
        Toast::ShowToast(LabText("select_image"));
        ht::Log::Info("Select Image");
        return;
    }
    // As typed, untrimmed: the server judges. Each tap sends one more.
    StartRoutine(QornApi::CreateAnimatronic(
        name, description, language, ImagePicker->Texture(),
        [this](const QornApi::Text& message, bool success) { OnUploaded(message, success); }));
}

std::string CreateAnimatronicController::FailureText(const std::optional<std::string>& message) {
    // With no reason from the server the text is just the prefix, ending in its colon and space.
    return "Anim creation failed: " + message.value_or("");
}

void CreateAnimatronicController::OnUploaded(const std::optional<std::string>& message, bool success) {
    if (success) {
        ht::SceneManager::LoadScene("CreativeAnimatronicsLab");
        return;
    }
    const std::string text = FailureText(message);
    ErrorMessage::ReportFailure(text);
    ht::Log::Error("%s", text.c_str());
}

void CreateAnimatronicController::Close() { ht::SceneManager::LoadScene("CreativeAnimatronicsLab"); }

void CreateAnimatronicController::OpenImageUploadingInstruction() {
    if (ImageUploadingInstruction) ImageUploadingInstruction->SetActive(true);
}

}  // namespace hollowtide
