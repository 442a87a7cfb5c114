// Opens the lab's screens from their web page addresses: a link that started the game, or one that reaches it
// while it runs, sets the selection and loads the info screen or the profile. One lives from the first scene
// that carries it until the game ends; later copies remove themselves when they are made.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hollowtide {

class ProcessDeepLinkMngr : public ht::Component {
public:
    /// The live one, or null.
    static ProcessDeepLinkMngr* Instance() { return instance_; }

    /// Opens the screen the link names; links to other pages, and ids that are not decimal numbers, do nothing.
    void onDeepLinkActivated(const std::string& url);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline ProcessDeepLinkMngr* instance_ = nullptr;
    ht::Event<const std::string&>::Id subscription_ = 0;
};

}  // namespace hollowtide
