#include "night/Phone.h"

#include <string>

#include "night/LeveController.h"
#include "progress/Parameters.h"
#include "platform/assets/Assets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/StringTables.h"
#include "services/Analytics.h"

namespace hollowtide {

void Phone::Start() {
    // The Endless and Custom Nightmares have no call.
    if (Parameters::CurrentNight > 7) return;
    audioSource = gameObject().GetComponent<ht::AudioSource>();
    StartRoutine(CallRoutine());
    const std::string langCode = ht::StringTables::GetLocalizedString("MainMenu", "langCode");
    callClip = ht::Assets::LoadClip("Audio/Calls/" + langCode + "/" + std::to_string(Parameters::CurrentNight));
    // Decoded while the phone rings, not in the frame the call starts.
    if (callClip) callClip->DecodeAhead();
}

// The phone rings once through, then the night's call plays over whatever is left of the ring.
ht::TimedRoutine Phone::CallRoutine() {
    if (!audioSource || !audioSource->clip) co_return;
    co_await ht::WaitForSeconds(audioSource->clip->length());
    if (!callClip) co_return;
    audioSource->PlayOneShot(callClip);
    callStartedAt_ = ht::Time::unscaledTime;
}

double Phone::CallTime() const {
    if (callStartedAt_ < 0 || !callClip || !isActiveAndEnabled()) return -1;
    const double heard = ht::Time::unscaledTime - callStartedAt_;
    return heard <= callClip->length() ? heard : -1;
}

void Phone::OnPointerClick(const ht::PointerEventData&) {
    if (LeveController::Instance && LeveController::Instance->IsCameraMenuOpen()) return;
    Analytics::CallOff();
    // Hidden, the phone falls silent and its routine ends: a hang-up during the ring means no call at all.
    gameObject().SetActive(false);
}

}  // namespace hollowtide
