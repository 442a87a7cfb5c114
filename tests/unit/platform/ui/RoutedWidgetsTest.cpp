// Widgets driven the way a player drives them: raw finger events, the engine's frames and its pointer routing.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/render/PointerRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ht::test {
namespace {

// Stretches the text over the whole parent, so a finger on the widget lands on the label first.
Text& Label(GameObject& parent, const std::string& text) {
    GameObject& o = parent.AddChild("Label");
    o.AddComponent<RectTransform>().Stretch();
    auto& label = o.AddComponent<Text>();
    label.text = text;
    label.fontSize = 28;
    return label;
}

// Shortcuts to the components that Build creates. The scene owns them, so they are good only while
// it stays loaded.
struct Widgets {
    Button* button = nullptr;
    Toggle* toggles[2] = {};
    Slider* slider = nullptr;
    InputField* field = nullptr;
    ScrollView* list = nullptr;
    Button* card = nullptr;
};

// Runs a real Engine on a headless backend instead of calling widgets directly. A test queues
// finger or text events in Input and steps the engine, which routes them to the widgets of the
// "Widgets" scene; the results are then read through w and the click counters.
class RoutedWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        SceneManager::Reset();
        // LoadNow finds the scene by this name, so it has to be registered first. The engine is
        // also made before the scene is loaded.
        SceneManager::Register("Widgets", [this](Scene& scene) { Build(scene); });
        engine = std::make_unique<Engine>(MakeHeadlessBackend());
        ASSERT_TRUE(SceneManager::LoadNow("Widgets"));
        // One frame passes before the first finger event, so the tests start with a scene that has
        // already been running.
        Step();
    }
    void TearDown() override {
        // Input, scenes and pointer routing are static and would carry over into the next test.
        // The scene goes before the engine it ran under.
        SceneManager::Reset();
        PointerRouter::Reset();
        Input::Reset();
        engine.reset();
    }

    void Build(Scene& scene) {
        GameObject& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>().Stretch();

        GameObject& play = PlaceAt(canvas, "Play", {100, 100, 300, 100});
        play.AddComponent<Image>();
        w.button = &play.AddComponent<Button>();
        Label(play, "Play");  // its label takes the finger, the press walks up to the button
        w.button->onClick.Subscribe([this] { ++clicks; });

        auto& group = canvas.AddComponent<ToggleGroup>();
        for (int i = 0; i < 2; ++i) {
            GameObject& o = PlaceAt(canvas, i ? "Hard" : "Easy", {100, 300.0f + 100 * i, 300, 80});
            o.AddComponent<Image>();
            w.toggles[i] = &o.AddComponent<Toggle>();
            w.toggles[i]->SetGroup(&group);
        }

        GameObject& slider = PlaceAt(canvas, "Slider", {600, 100, 1000, 60});
        slider.AddComponent<Image>();
        w.slider = &slider.AddComponent<Slider>();
        // Over a bar 1000 wide, a range of 20 makes one step every 50 pixels.
        w.slider->SetRange(0, 20);
        w.slider->wholeNumbers = true;

        GameObject& field = PlaceAt(canvas, "Field", {600, 300, 600, 80});
        field.AddComponent<Image>();
        w.field = &field.AddComponent<InputField>();
        w.field->textComponent = &Label(field, "");

        GameObject& list = PlaceAt(canvas, "List", {600, 500, 400, 300});
        list.AddComponent<Image>();
        w.list = &list.AddComponent<ScrollView>();
        auto& content = list.AddChild("Content").AddComponent<RectTransform>();
        content.pivot = {0.5f, 1};
        // Anchored to the top edge of the list and 900 high. In a view of 300 that leaves 600 to
        // scroll, and the top of the content is in view at the start.
        content.SetAnchors({0, 1}, {1, 1}, {0, -900}, {0, 0});
        w.list->content = &content;
        // The rectangle is in screen coordinates like the others, although the card is a child of
        // the content; the tap at 800,580 relies on this.
        GameObject& card = PlaceAt(content.gameObject(), "Card", {620, 520, 360, 120});
        card.AddComponent<Image>();
        w.card = &card.AddComponent<Button>();
        w.card->onClick.Subscribe([this] { ++cardClicks; });
    }

    // A fixed step keeps the results independent of the speed of the machine.
    void Step() { engine->Step(1.0f / 60, false); }
    void Tap(Vec2 at) {
        // Press and release fall into separate frames, so the router handles one before it sees
        // the other.
        Input::FingerDown(0, at);
        Step();
        Input::FingerUp(0, at);
        Step();
    }
    void Drag(Vec2 from, Vec2 to) {
        Input::FingerDown(0, from);
        Step();
        // The finger jumps to the end in a single move, with no points in between.
        Input::FingerMove(0, to);
        Step();
        Input::FingerUp(0, to);
        Step();
    }

    std::unique_ptr<Engine> engine;
    Widgets w;
    int clicks = 0, cardClicks = 0;
};

TEST_F(RoutedWidgetsTest, ATapOnAButtonsLabelClicksTheButton) {
    Tap({250, 150});
    EXPECT_EQ(1, clicks);
    Drag({250, 150}, {900, 900});  // released somewhere else: no click
    EXPECT_EQ(1, clicks);
    w.button->interactable = false;
    Tap({250, 150});
    EXPECT_EQ(1, clicks);
}

TEST_F(RoutedWidgetsTest, TappingTogglesOfAGroupKeepsOneOn) {
    Tap({250, 340});
    // The first toggle goes off only because the group allows one at a time; no finger touched it
    // again.
    Tap({250, 440});
    EXPECT_FALSE(w.toggles[0]->isOn());
    EXPECT_TRUE(w.toggles[1]->isOn());
    // Tapping the toggle that is already on must not leave the group with none on.
    Tap({250, 440});
    EXPECT_TRUE(w.toggles[1]->isOn());
}

TEST_F(RoutedWidgetsTest, AFingerOnTheSliderSetsWholeValues) {
    // The finger ends 760 along the bar of 1000: 0.76 * 20 = 15.2, which rounds to 15.
    Drag({610, 130}, {1360, 130});  // three quarters along the bar
    EXPECT_FLOAT_EQ(15, w.slider->value());
}

TEST_F(RoutedWidgetsTest, TypingGoesToTheTappedFieldUntilATapElsewhere) {
    Tap({900, 340});
    ASSERT_TRUE(w.field->isFocused());
    Input::TextTyped("Ночь");
    Step();
    // Both events fall into one frame and have to be applied in the order they came: the last
    // letter goes first, then the new one is added. The other order would leave "Ночь" unchanged.
    Input::Backspace();
    Input::TextTyped("и");
    Step();
    EXPECT_EQ("Ночи", w.field->text());
    EXPECT_EQ("Ночи", w.field->textComponent->text);
    Tap({1700, 1000});
    EXPECT_FALSE(w.field->isFocused());
}

TEST_F(RoutedWidgetsTest, AListScrollsUnderAFingerWithoutClickingItsCards) {
    // The drag begins at y 700, below the card, which ends at 640. Moving up by 150 out of 600
    // takes the position from 1, the top, down to 0.75.
    Drag({800, 700}, {800, 550});
    EXPECT_NEAR(1 - 150.0f / 600, w.list->verticalNormalizedPosition(), 1e-4f);
    Drag({800, 580}, {800, 480});  // starts on a card
    EXPECT_EQ(0, cardClicks);
    // Back at the top the card covers y 520 to 640 again, so the tap at 580 hits it and shows that
    // a tap without a drag still clicks.
    w.list->SetVerticalNormalizedPosition(1);
    Tap({800, 580});
    EXPECT_EQ(1, cardClicks);
}

}  // namespace
}  // namespace ht::test
