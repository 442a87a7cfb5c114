// The lab's name area: the server is asked whether this device has a user; if so its name shows with an edit
// button, if not the name field shows for the player to choose one. Saving creates the user, or renames it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ht {
class Button;
class Image;
class InputField;
class Text;
}  // namespace ht

namespace hollowtide {

class LoginController : public ht::Component {
public:
    ht::Text* UsernameText = nullptr;
    ht::InputField* UsernameField = nullptr;
    ht::Image* UsernameButtonImage = nullptr;
    ht::Button* UsernameButton = nullptr;
    ht::SpritePtr SaveButtonSprite, EditButtonSprite;

    enum class Mode { Waiting, View, Edit };
    Mode mode() const { return mode_; }

    /// Asks the server about this device's user.
    void Start() override;

private:
    void OnCheck(const std::optional<std::string>& message, bool success);
    void OnCreated(const std::optional<std::string>& message, bool success);
    void EnterMode(Mode mode);
    void SaveUsername();
    /// The name button does this from now on, and nothing it did before.
    void SetButtonAction(std::function<void()> action);

    std::string _enterdUsername;
    Mode mode_ = Mode::Waiting;
    ht::Event<>::Id buttonHandler_ = 0;
};

}  // namespace hollowtide
