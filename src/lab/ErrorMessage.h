// The error panel every lab screen carries: a failure's text, a button that closes the panel and one that mails
// the text, with the screen it happened on, to our support address.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Scene;
class Text;
}  // namespace ht

namespace hollowtide {

class ErrorMessage : public ht::Component {
public:
    ht::Text* MessageText = nullptr;

    void ShowMessage(const std::string& message);
    /// Bound to the close button (and Escape): hides the panel.
    void Close();
    /// Bound to the mail button.
    void SendEmail();

    /// Shows the active scene's error panel, hidden or not, with `text`; the panel, or null when the scene has
    /// none (then the text is not shown). Every lab screen shows its failures this way.
    static ErrorMessage* ShowSceneError(const std::string& text);
    /// A lab failure the player is told of: "AnimatronicsLabError" with the active scene's name to analytics,
    /// then the scene's error panel (ShowSceneError), whose panel it returns.
    static ErrorMessage* ReportFailure(const std::string& text);
    /// The panel of that scene, shown or hidden; null when it has none.
    static ErrorMessage* Find(const ht::Scene& scene);

    /// Builds the panel (assets/Layouts/LabErrorMessage.layout) into the scene, hidden, as a root object
    /// "ErrorMessage" over the screen, with its buttons and its Escape wired.
    static ErrorMessage& AddTo(ht::Scene& scene);

    /// Where the panel's mail goes (the HT_SUPPORT_EMAIL build setting, as for the menus).
    static const std::string& SupportEmail();
    /// The mail link SendEmail opens for the failure `message` on the screen `sceneName`.
    static std::string MailFor(const std::string& sceneName, const std::string& message);
};

}  // namespace hollowtide
