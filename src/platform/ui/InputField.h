// A one-line text entry: a click focuses it, then the typed text and backspaces of each frame edit it (whole
// code points, so Cyrillic erases letter by letter) and a caret blinks after the last letter; a press anywhere
// else ends the edit.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace ht {

class Text;

class InputField : public Selectable {
public:
    /// Shows the text; its caret is the field's.
    Text* textComponent = nullptr;
    /// Shown while the text is empty.
    Text* placeholder = nullptr;
    /// The most code points the text may hold; 0 for no limit.
    int characterLimit = 0;
    /// Seconds the caret is shown, then hidden, in unscaled time.
    float caretBlinkPeriod = 0.53f;
    /// Raised with the text when typing changes it, and when the edit ends.
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit) and raises onValueChanged if it changed.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// Replaces the text as a player typing it would: line breaks and control characters dropped, the limit kept,
    /// onValueChanged raised (the automation driver's typing).
    void Type(const std::string& text);

    bool isFocused() const { return focused_; }
    /// Starts editing (the platform's text input too, where there is a screen keyboard or an IME).
    void ActivateInputField();
    /// Ends editing and raises onEndEdit.
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Apply(std::string text, bool notify);
    void EndOnPressElsewhere();
    void TakeTyping();
    void ShowText();
    void Unfocus();

    std::string text_;
    bool focused_ = false;
    double focusedAt_ = 0;
};

}  // namespace ht
