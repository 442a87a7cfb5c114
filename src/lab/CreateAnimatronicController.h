// The creation screen: a name, a description, the language and a picture, checked and sent to the lab; a sent
// creation goes back to the lab, whose next update brings it in. A refused one stays on screen with everything
// the player typed, the reason in the error panel.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace ht {
class GameObject;
class InputField;
}  // namespace ht

namespace hollowtide {

class ImagePicker;
class LanguageSelector;

class CreateAnimatronicController : public ht::Component {
public:
    ht::InputField* NameField = nullptr;
    ht::InputField* DescriptionField = nullptr;
    ::hollowtide::LanguageSelector* LanguageSelector = nullptr;
    ::hollowtide::ImagePicker* ImagePicker = nullptr;
    ht::GameObject* ImageUploadingInstruction = nullptr;

    /// Bound to the upload button.
    void UploadAnimatronic();
    /// Bound to the close button (and Escape): back to the lab.
    void Close();
    /// Bound to the instruction button.
    void OpenImageUploadingInstruction();

    /// What the error panel and the analytics event say when the server refuses a creation.
    static std::string FailureText(const std::optional<std::string>& message);

private:
    void OnUploaded(const std::optional<std::string>& message, bool success);
};

}  // namespace hollowtide
