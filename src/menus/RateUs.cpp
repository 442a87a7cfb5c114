/*
 * Takes a star rating and leads to the store or to an e-mail. A star tap redraws the row and
 * stores the count, which SendFeedback reads when OK is pressed. Both report the count, with true
 * marking the OK.
 */
#include "menus/RateUs.h"

#include "menus/OutsideAddresses.h"
#include "platform/core/GameObject.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/MailLink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Analytics.h"

namespace hollowtide {

void RateUs::Start() {
    starsImages.clear();
    // A missing button or image leaves a null entry, so that image k still belongs to star k.
    for (ht::Button* star : starsButtons) starsImages.push_back(star ? star->gameObject().GetComponent<ht::Image>() : nullptr);
    for (size_t k = 0; k < starsButtons.size(); ++k)
        if (starsButtons[k]) starsButtons[k]->onClick.Subscribe([this, k] { OnStarClick(static_cast<int>(k) + 1); });
    if (okButton) okButton->onClick.Subscribe([this] { SendFeedback(); });
}

void RateUs::OnStarClick(int n) {
    // Stars are shown through their alpha: n = 3 makes images 0 to 2 opaque and the later ones
    // transparent.
    for (size_t k = 0; k < starsImages.size(); ++k)
        if (starsImages[k]) starsImages[k]->color.a = static_cast<int>(k) < n ? 1.0f : 0.0f;
    stars_ = n;
    Analytics::Rate(n, false);
}

void RateUs::SendFeedback() {
    // Any count but 5 goes to the e-mail, including the 0 of an OK pressed before any star.
    if (stars_ == 5) openMarket();
    else SendEmail();
    Analytics::Rate(stars_, true);
}

void RateUs::openMarket() {
    ht::DeviceInfo::OpenURL(OutsideAddresses::StoreLinkPrefix() + OutsideAddresses::PackageId());
}

void RateUs::SendEmail() {
    ht::DeviceInfo::OpenURL(
        ht::MailLink(OutsideAddresses::SupportEmail(), std::to_string(stars_) + " stars feedback QORN 2", ""));
}

std::string RateUs::MyEscapeURL(const std::string& text) { return ht::EscapeMailText(text); }

}  // namespace hollowtide
