/*
 * Keeps a line of text and edits it from the frame's input while the field has focus. Every change
 * goes through Apply, which enforces the limit, updates the display and notifies listeners. Each
 * frame Update first checks whether the focus should end, then takes typing, then refreshes the
 * caret.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/core/Utf8.h"

namespace ht {

namespace {
// Typing adds no line breaks, tabs or other control characters to a one-line field.
std::string Printable(const std::string& typed) {
    std::string out;
    // Works on bytes: those of multi-byte UTF-8 characters are 0x80 and up, so they pass whole.
    // The cast keeps them from comparing as negative where char is signed.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

bool VideoIsUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

void InputField::SetText(const std::string& text) { Apply(text, true); }

void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::Type(const std::string& text) { Apply(Printable(text), true); }

void InputField::Apply(std::string text, bool notify) {
    // The cut comes before the comparison, so typing into a full field changes nothing and raises
    // nothing.
    if (characterLimit > 0) text = std::string(Utf8Prefix(text, static_cast<size_t>(characterLimit)));
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusedAt_ = Time::unscaledTime;
    if (VideoIsUp()) SDL_StartTextInput();
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Focus ends before listeners run, so they see isFocused() false and may activate the field
    // again.
    Unfocus();
    onEndEdit.Raise(text_);
}

void InputField::Unfocus() {
    focused_ = false;
    if (VideoIsUp()) SDL_StopTextInput();
    ShowText();
}

void InputField::OnPointerClick(const PointerEventData& data) {
    if (ClickCounts(data)) ActivateInputField();
}

void InputField::Start() { ShowText(); }

void InputField::Update() {
    Selectable::Update();
    if (focused_ && !IsInteractable()) DeactivateInputField();
    if (!focused_) return;
    EndOnPressElsewhere();
    // Asked again, as the press check may just have ended the edit; that frame's typing is then
    // not taken.
    if (focused_) TakeTyping();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Quietly: an object going away (a scene unloading) is no moment for listeners to act.
    if (focused_) Unfocus();
}

void InputField::EndOnPressElsewhere() {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    for (const Touch& t : Input::touches()) {
        if (t.phase != TouchPhase::Began) continue;
        if (!rt || !rt->ScreenRect().Contains(t.position)) {
            DeactivateInputField();
            return;
        }
    }
}

void InputField::TakeTyping() {
    // The order of keys within one frame is lost; erasing first keeps "typed, then corrected" rare cases wrong
    // by one letter at worst.
    std::string edited = text_;
    for (int i = 0; i < Input::backspaces(); ++i) Utf8PopBack(edited);
    std::string typed = Printable(Input::inputString());
    if (characterLimit > 0) {
        // With a limit of 5, "abcde", one backspace and "xy" typed leave room for 1, giving
        // "abcdx". The min keeps the subtraction from wrapping below zero when the text is already
        // over the limit.
        const size_t room = static_cast<size_t>(characterLimit) - std::min<size_t>(Utf8Length(edited), characterLimit);
        typed = std::string(Utf8Prefix(typed, room));
    }
    Apply(edited + typed, true);
}

void InputField::ShowText() {
    if (textComponent) {
        textComponent->text = text_;
        const double since = Time::unscaledTime - focusedAt_;
        // Counted from the moment of focus, so the caret shows at once: with 0.53 it is on until
        // 0.53 s, then off until 1.06 s. A period of zero or less keeps it on.
        const bool blinkOn = caretBlinkPeriod <= 0 || std::fmod(since, 2.0 * caretBlinkPeriod) < caretBlinkPeriod;
        textComponent->caretVisible = focused_ && blinkOn;
    }
    if (placeholder) placeholder->gameObject().SetActive(text_.empty());
}

}  // namespace ht
