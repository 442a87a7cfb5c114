/*
 * Finds, fills and wires the panel that shows a lab failure. AddTo builds it into a scene; later
 * ReportFailure records the failure and passes it to ShowSceneError, which searches the active
 * scene, activates the panel and sets its text. That text on screen is the only copy kept, and
 * SendEmail reads it back from there when composing the mail.
 */
#include "lab/ErrorMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/MailLink.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MenuLayer.h"
#include "platform/ui/Text.h"
#include "services/Analytics.h"

#ifndef HT_SUPPORT_EMAIL
#define HT_SUPPORT_EMAIL "support@hollowtide.example"
#endif

namespace hollowtide {

namespace {

// Depth first, the object itself before its children, so the first panel in hierarchy order wins.
ErrorMessage* FindBelow(const ht::GameObject& object) {
    if (auto* panel = object.GetComponent<ErrorMessage>()) return panel;
    for (const auto& child : object.children())
        if (auto* panel = FindBelow(*child)) return panel;
    return nullptr;
}

}  // namespace

const std::string& ErrorMessage::SupportEmail() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::string address = HT_SUPPORT_EMAIL;
    return address;
}

std::string ErrorMessage::MailFor(const std::string& sceneName, const std::string& message) {
    // The body is the scene name, a space and a line break, then the failure text.
    return ht::MailLink(SupportEmail(), "Creative Animatronics Lab Error", sceneName + " \n" + message);
}

void ErrorMessage::ShowMessage(const std::string& message) {
    if (MessageText) MessageText->text = message;
}

void ErrorMessage::Close() { gameObject().SetActive(false); }

void ErrorMessage::SendEmail() {
    // The scene name is read at the tap, not when the failure was shown.
    ht::DeviceInfo::OpenURL(MailFor(ht::SceneManager::ActiveSceneName(), MessageText ? MessageText->text : ""));
}

ErrorMessage* ErrorMessage::Find(const ht::Scene& scene) {
    // Hidden panels count: the search walks inactive objects too.
    for (const auto& root : scene.roots())
        if (!root->destroyPending())
            if (auto* panel = FindBelow(*root)) return panel;
    return nullptr;
}

ErrorMessage* ErrorMessage::ShowSceneError(const std::string& text) {
    ht::Scene* scene = ht::SceneManager::GetActiveScene();
    // With no active scene, or a scene without a panel, the result is null and callers must not
    // count on the text having been seen.
    ErrorMessage* panel = scene ? Find(*scene) : nullptr;
    if (!panel) return nullptr;
    panel->gameObject().SetActive(true);
    panel->ShowMessage(text);
    return panel;
}

ErrorMessage* ErrorMessage::ReportFailure(const std::string& text) {
    // Recorded before the panel is looked for, so the failure reaches analytics even in a scene
    // that has no panel.
    Analytics::AnimatronicsLabError(text, ht::SceneManager::ActiveSceneName());
    return ShowSceneError(text);
}

ErrorMessage& ErrorMessage::AddTo(ht::Scene& scene) {
    ht::GameObject& root = ht::Layout::Build(scene, "Layouts/LabErrorMessage");
    // The component sits on the layout's root, so Close, which deactivates its own object, hides
    // the text and both buttons with it. The handlers below capture the panel by reference and
    // need it to live as long as they can be called.
    auto& panel = root.AddComponent<ErrorMessage>();
    panel.MessageText = &ht::Layout::Get<ht::Text>(root, "MessageText");
    ht::Layout::OnClick(root, "CloseButton", [&panel] { panel.Close(); });
    ht::Layout::OnClick(root, "SendEmailButton", [&panel] { panel.SendEmail(); });
    auto& layer = root.AddComponent<ht::MenuLayer>();
    layer.depth = 2;  // over the screen and over its own panels (the report window)
    layer.onBack.Subscribe([&panel] { panel.Close(); });
    return panel;
}

}  // namespace hollowtide
