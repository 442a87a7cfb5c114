/*
 * Sends the typed reason for the animatronic whose id the info screen holds. Success hides the
 * panel, while a failure keeps a pointer to the error panel so that the next send can close it.
 */
#include "lab/ReportWindow.h"

#include "lab/AinimatronicInfoController.h"
#include "lab/ErrorMessage.h"
#include "lab/QornApi.h"
#include "platform/core/GameObject.h"
#include "platform/ui/InputField.h"

namespace hollowtide {

void ReportWindow::SendReport() {
    // Without an input field the reason is empty and the report still goes out.
    const std::string reason = ReasonInputField ? ReasonInputField->text() : std::string();
    auto report = QornApi::Report(AinimatronicInfoController::animatronicId, reason,
                                  [this](bool success, auto message) {
                                      if (success) return CloseReportWindow();
                                      // A refusal without a message still says that it failed.
                                      const std::string text = message.value_or("Unknown error");
                                      errorMessage_ = ErrorMessage::ReportFailure(text);
                                  });
    // The callback's bare `this` relies on the routine calling nothing once its host is gone.
    StartRoutine(std::move(report));
    if (errorMessage_) errorMessage_->Close();
}

void ReportWindow::CloseReportWindow() { gameObject().SetActive(false); }

}  // namespace hollowtide
