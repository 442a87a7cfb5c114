/*
 * Checks toggles alone and in a group by calling their click handler or setters and comparing the
 * states, the checkmarks and the order of events. Every toggle made here writes "name:on" or
 * "name:off" into one shared list, so the order between toggles can be checked too. The group
 * tests build on the same helpers and add three toggles that have joined a group before the scene
 * goes live.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace ht::test {
namespace {

class ToggleTest : public UiFixture {
protected:
    Toggle& MakeToggle(const std::string& name, float y) {
        GameObject& o = Element(name, {100, y, 300, 60});
        auto& toggle = o.AddComponent<Toggle>();
        toggle.graphic = &Element("Checkmark", {100, y, 60, 60}, &o);
        toggle.onValueChanged.Subscribe([this, name](bool on) { events.push_back(name + (on ? ":on" : ":off")); });
        return toggle;
    }
    // The handler is called directly, so no hit test takes place and the point need not lie on the
    // toggle.
    void Click(Toggle& t) { t.OnPointerClick(At({150, 0})); }

    std::vector<std::string> events;
};

TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
    Toggle& t = MakeToggle("Endless", 100);
    GoLive();
    EXPECT_FALSE(t.isOn());
    // Nothing in the test hides the checkmark; the toggle brings it in line with its own state.
    EXPECT_FALSE(t.graphic->activeSelf());

    Click(t);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->activeSelf());
    Click(t);
    EXPECT_FALSE(t.isOn());
    EXPECT_FALSE(t.graphic->activeSelf());
    EXPECT_EQ((std::vector<std::string>{"Endless:on", "Endless:off"}), events);

    t.interactable = false;
    Click(t);
    EXPECT_FALSE(t.isOn());
    EXPECT_EQ(2u, events.size());
}

TEST_F(ToggleTest, SettingWithoutNotifyOrToTheSameValueRaisesNothing) {
    Toggle& t = MakeToggle("Bert", 100);
    GoLive();
    t.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(t.graphic->activeSelf());
    // The quiet call already stored true, so this is no change and stays unheard.
    t.SetIsOn(true);
    EXPECT_TRUE(events.empty());
    t.SetIsOn(false);
    EXPECT_EQ((std::vector<std::string>{"Bert:off"}), events);
}

class ToggleGroupTest : public ToggleTest {
protected:
    void SetUp() override {
        ToggleTest::SetUp();
        group = &canvas->AddComponent<ToggleGroup>();
        for (const char* name : {"Easy", "Normal", "Hard"}) {
            // The size is read before the toggle is added, which gives y = 100, 180 and 260.
            Toggle& t = MakeToggle(name, 100.0f + 80 * static_cast<float>(toggles.size()));
            t.SetGroup(group);
            toggles.push_back(&t);
        }
        GoLive();
    }
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (auto* t : toggles) states.push_back(t->isOn());
        return states;
    }
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
};

TEST_F(ToggleGroupTest, OneOnAtATimeAndTheOthersHearTheyWentOffFirst) {
    Click(*toggles[0]);
    EXPECT_EQ((std::vector<bool>{true, false, false}), States());
    Click(*toggles[2]);
    EXPECT_EQ((std::vector<bool>{false, false, true}), States());
    EXPECT_FALSE(toggles[0]->graphic->activeSelf());
    // "Easy:off" comes before "Hard:on", so a listener of the new choice finds the old one already
    // switched off.
    EXPECT_EQ((std::vector<std::string>{"Easy:on", "Easy:off", "Hard:on"}), events);
    EXPECT_EQ(toggles[2], group->ActiveToggle());
}

TEST_F(ToggleGroupTest, ClickingTheChosenOneDoesNothingUnlessSwitchOffIsAllowed) {
    toggles[1]->SetIsOn(true);
    events.clear();
    Click(*toggles[1]);
    // The rule holds for the setter as well as for clicks: the last one on can't be turned off
    // while switching off is not allowed.
    toggles[1]->SetIsOn(false);
    EXPECT_EQ((std::vector<bool>{false, true, false}), States());
    EXPECT_TRUE(events.empty());

    group->allowSwitchOff = true;
    Click(*toggles[1]);
    EXPECT_EQ((std::vector<bool>{false, false, false}), States());
    EXPECT_EQ((std::vector<std::string>{"Normal:off"}), events);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, QuietSettingKeepsTheGroupRuleSilently) {
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ((std::vector<bool>{false, false, true}), States());
    EXPECT_TRUE(events.empty());

    // Clears the group although switching off is not allowed, so this call goes round that rule.
    // The false keeps it silent.
    group->SetAllTogglesOff(false);
    EXPECT_EQ((std::vector<bool>{false, false, false}), States());
    EXPECT_TRUE(events.empty());
}

TEST_F(ToggleGroupTest, JoiningWhileOnAndLeavingOrDyingKeepTheGroupSound) {
    toggles[0]->SetIsOn(true);
    Toggle& extra = MakeToggle("Extra", 400);
    // Turned on before it joins, so two toggles are on at the moment of joining. The newcomer
    // stays on and the earlier choice goes off.
    extra.SetIsOnWithoutNotify(true);
    extra.SetGroup(group);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(4u, group->toggles().size());

    GameObject::Destroy(extra.gameObject());
    // Destroy takes effect when the frame processes its destroys, so the member count is checked
    // after it. The extra reference must not be used from here on.
    Frame();
    EXPECT_EQ(3u, group->toggles().size());

    toggles[1]->SetGroup(nullptr);
    toggles[1]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[1]->isOn());  // no longer bound by the group
    EXPECT_EQ(2u, group->toggles().size());

    GameObject::Destroy(*group);
    Frame();
    // The dying group lets go of its members, so they hold no pointer to a destroyed object and
    // from then on switch independently.
    EXPECT_EQ(nullptr, toggles[0]->group());
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->isOn());
}

}  // namespace
}  // namespace ht::test
