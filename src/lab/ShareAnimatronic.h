// Shares a lab page's link through the phone's share sheet (on a desktop, the clipboard): the info screen shares
// an animatronic's page, the profile a creator's. A share lasts from the tap until the game has the focus back;
// taps meanwhile do nothing. "Share" goes to analytics when it ends.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace hollowtide {

class ShareAnimatronic : public ht::Component {
public:
    static inline const std::string ChooserTitle = "Share animatronic";

    /// Starts a share of "share_animatronic_text" with {0} = `name` and {1} = `link`, unless one is under way.
    void Share(const std::string& name, const std::string& link);
    /// The text a share of `name` and `link` sends, in the selected locale.
    static std::string ShareText(const std::string& name, const std::string& link);

    bool isProcessing() const { return isProcessing_; }

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override { isFocus = hasFocus; }

private:
    ht::TimedRoutine ShareRoutine(std::string text, std::string chooserTitle);

    bool isFocus = false;
    bool isProcessing_ = false;
};

}  // namespace hollowtide
