// The info screen's report panel: the player types a reason (or none) and sends it. A failure shows the
// screen's error panel; sending again hides that panel until the new reply. Closing the panel while a report is
// under way abandons its reply.
#pragma once

#include "platform/core/Component.h"

namespace ht {
class InputField;
}

namespace hollowtide {

class ErrorMessage;

class ReportWindow : public ht::Component {
public:
    ht::InputField* ReasonInputField = nullptr;

    /// Bound to the send button: reports the animatronic on the info screen with the reason as typed.
    void SendReport();
    /// Bound to the close button (and Escape): hides the panel.
    void CloseReportWindow();

    /// The panel that showed the last failure, or null.
    ErrorMessage* errorMessage() const { return errorMessage_; }

private:
    ErrorMessage* errorMessage_ = nullptr;
};

}  // namespace hollowtide
