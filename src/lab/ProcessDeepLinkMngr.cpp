/*
 * Turns a link into a scene change. Awake makes the first instance the live one, subscribes it to
 * link events and handles the link that launched the game through the same handler. The handler
 * reads the address, checks its page and id, stores the selection in the target screen's static
 * field and then loads the scene.
 */
#include "lab/ProcessDeepLinkMngr.h"

#include "lab/AinimatronicInfoController.h"
#include "lab/DeepLinkAddress.h"
#include "lab/UserProfileController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/os/DeepLinks.h"

namespace hollowtide {

void ProcessDeepLinkMngr::Awake() {
    // A duplicate leaves before it subscribes, so a link is not handled twice.
    if (instance_ && instance_ != this) {
        ht::GameObject::Destroy(gameObject());
        return;
    }
    instance_ = this;
    subscription_ = ht::DeepLinks::deepLinkActivated.Subscribe(
        [this](const std::string& url) { onDeepLinkActivated(url); });
    if (!ht::DeepLinks::LaunchUrl().empty()) onDeepLinkActivated(ht::DeepLinks::LaunchUrl());
    ht::GameObject::DontDestroyOnLoad(gameObject());
}

void ProcessDeepLinkMngr::OnDestroy() {
    // A duplicate being destroyed must not clear the live instance or its subscription.
    if (instance_ != this) return;
    ht::DeepLinks::deepLinkActivated.Unsubscribe(subscription_);
    instance_ = nullptr;
}

void ProcessDeepLinkMngr::onDeepLinkActivated(const std::string& url) {
    const std::optional<DeepLinkAddress> address = DeepLinkAddress::Read(url);
    if (!address) {
        ht::Log::Info("Deep link ignored, not an absolute address: %s", url.c_str());
        return;
    }
    ht::Log::Info("Deep link page: %s", address->page.c_str());
    if (address->page != "animatronicInfo" && address->page != "userInfo") return;
    // Both pages name their subject by number; anything else in the id is not a link we made.
    const std::optional<int> id = address->DecimalId();
    ht::Log::Info("Deep link id: %s", address->idText.c_str());
    if (!id) {
        ht::Log::Warning("Deep link ignored, its id is not a decimal number: %s", url.c_str());
        return;
    }
    if (address->page == "animatronicInfo") {
        // The selection is set before the load, so that it is in place when the new scene starts.
        AinimatronicInfoController::animatronicId = *id;
        ht::SceneManager::LoadScene("AnimatronicInfo");
    } else {
        // The profile takes the id as text; DecimalId has already confirmed that it is a number.
        UserProfileController::userId = address->idText;
        ht::SceneManager::LoadScene("UerProfile");
    }
}

}  // namespace hollowtide
