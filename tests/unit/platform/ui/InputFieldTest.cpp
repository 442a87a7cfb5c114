/*
 * Exercises InputField through the Input queue and through its own calls. Typed text and
 * backspaces are queued in Input and reach the field when a frame runs, and only while it has
 * focus. The fixture joins the field to a text and a placeholder and records each change and
 * end-of-edit event, so the tests can check the text, what is shown and how often listeners hear
 * of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/core/Utf8.h"

namespace ht::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& o = Element("ReasonInputField", {100, 100, 600, 80});
        field = &o.AddComponent<InputField>();
        text = &Element("Text", {110, 100, 580, 80}, &o).AddComponent<Text>();
        placeholder = &Element("Placeholder", {110, 100, 580, 80}, &o).AddComponent<Text>();
        placeholder->text = "Reason...";
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
        GoLive();
        Frame();
    }
    void Focus() {
        // The click is handed to Frame, so it arrives as part of a frame. The ASSERT below leaves
        // only this helper when it fails; the calling test goes on.
        Frame([&] { field->OnPointerClick(At({200, 140})); });
        ASSERT_TRUE(field->isFocused());
    }
    void Typed(const std::string& s, int backspaces = 0) {
        // Text is queued before the backspaces, and nothing reaches the field until Frame runs.
        Input::TextTyped(s);
        for (int i = 0; i < backspaces; ++i) Input::Backspace();
        Frame();
    }

    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingEditsTheTextOnlyWhileFocused) {
    // Text typed without focus is dropped, not saved up: it must not turn up in front of "Hi "
    // later.
    Typed("lost");
    EXPECT_EQ("", field->text());

    Focus();
    Typed("Hi ");
    Typed("мир");
    EXPECT_EQ("Hi мир", field->text());
    EXPECT_EQ("Hi мир", text->text);
    EXPECT_FALSE(placeholder->gameObject().activeSelf());
    EXPECT_EQ((std::vector<std::string>{"Hi ", "Hi мир"}), changes);
}

TEST_F(InputFieldTest, BackspaceErasesWholeLetters) {
    Focus();
    Typed("Привет");
    // The two erased letters take two bytes each in UTF-8, so erasing by bytes would remove only
    // one of them.
    Typed("", 2);
    EXPECT_EQ("Прив", field->text());
    EXPECT_EQ(4u, Utf8Length(field->text()));
    Typed("", 10);  // more than there is: empty, and the placeholder is back
    EXPECT_EQ("", field->text());
    EXPECT_TRUE(placeholder->gameObject().activeSelf());
    changes.clear();
    Typed("", 1);
    EXPECT_TRUE(changes.empty());  // nothing left to erase: no change to hear of
}

TEST_F(InputFieldTest, TheCharacterLimitCountsLetters) {
    // A limit of 0 means no limit. The others count letters, not bytes: "ёжик" cut to 3 keeps
    // "ёжи", which is six bytes long.
    struct LimitCase {
        int limit;
        std::string typed, expected;
    } cases[] = {{5, "abcdefg", "abcde"}, {3, "ёжик", "ёжи"}, {0, "без предела", "без предела"}};
    Focus();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        Typed(c.typed);
        EXPECT_EQ(c.expected, field->text());
        Typed("+");  // a full field takes no more
        // Without a limit the plus sign is accepted and the text differs from the expected one, so
        // only limited cases are checked again.
        if (c.limit > 0) {
            EXPECT_EQ(c.expected, field->text());
        }
    }
    field->characterLimit = 4;
    // The limit holds for text set from code too: 14 letters are cut to the first 4.
    field->SetText("слишком длинно");
    EXPECT_EQ("слиш", field->text());
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    Focus();
    Typed("broken door");
    // The point is inside the field, which covers x 100 to 700 and y 100 to 180.
    Input::FingerDown(0, {300, 150});  // on the field itself: still editing
    Frame();
    Input::FingerUp(0, {300, 150});
    Frame();
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ends.empty());

    // The press alone ends the edit; the finger has not been lifted when the checks run.
    Input::FingerDown(0, {1500, 900});
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ((std::vector<std::string>{"broken door"}), ends);
    EXPECT_FALSE(text->caretVisible);
    Typed("x");
    EXPECT_EQ("broken door", field->text());
}

TEST_F(InputFieldTest, TheCaretBlinksInUnscaledTime) {
    Time::timeScale = 0;  // a paused game still shows a live caret
    Focus();
    EXPECT_TRUE(text->caretVisible);
    bool hidden = false, shownAgain = false;
    // shownAgain is set only after the caret has been hidden, so a caret that stays on, or goes
    // off for good, fails the test.
    for (int i = 0; i < 90; ++i) {
        Frame();
        if (!text->caretVisible) hidden = true;
        else if (hidden) shownAgain = true;
    }
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(shownAgain);
}

TEST_F(InputFieldTest, TypeReplacesTheTextAsTypingWould) {
    field->characterLimit = 10;
    // The line break is dropped before the limit applies: "line one" gives 8 letters, and "li"
    // fills it up to 10.
    field->Type("line one\nline two");
    EXPECT_EQ("line oneli", field->text());
    EXPECT_EQ((std::vector<std::string>{"line oneli"}), changes);
    // Typing the text that is already there raises no second change event.
    field->Type("line oneli");
    EXPECT_EQ(1u, changes.size());
    field->SetTextWithoutNotify("quiet");
    EXPECT_EQ("quiet", text->text);
    EXPECT_EQ(1u, changes.size());
}

TEST_F(InputFieldTest, GoingAwayOrLosingInteractabilityUnfocuses) {
    Focus();
    // Deactivating drops the focus at once and without an end event.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(ends.empty());  // quietly: the object is going away

    field->gameObject().SetActive(true);
    Focus();
    // Losing interactability is noticed on the next frame and does end the edit with an event,
    // unlike deactivation. After that a click cannot bring the focus back.
    field->interactable = false;
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(1u, ends.size());
    field->OnPointerClick(At({200, 140}));
    EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace ht::test
