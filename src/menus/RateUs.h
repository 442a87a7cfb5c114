// The rating dialog: the player lights one to five stars; OK sends five stars to the store page and fewer to a
// feedback e-mail. Every star tap and the OK are reported.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ht {
class Button;
class Image;
}  // namespace ht

namespace hollowtide {

class RateUs : public ht::Component {
public:
    std::vector<ht::Button*> starsButtons;  // first to fifth
    ht::Button* okButton = nullptr;

    void Start() override;

    void OnStarClick(int n);
    void SendFeedback();
    void openMarket();
    void SendEmail();

    int stars() const { return stars_; }
    /// URL-encodes as a form value (letters and digits stay, a space is "+", the rest "%XX" of its UTF-8 bytes),
    /// then writes every "+" as "%20": "4 stars" becomes "4%20stars".
    static std::string MyEscapeURL(const std::string& text);

private:
    std::vector<ht::Image*> starsImages;
    int stars_ = 0;
};

}  // namespace hollowtide
