// The screen half of CustonMightmareSettings: its controls and its two buttons. It lives with the menus, which may
// use the UI, while the settings themselves stay with the progress, which needs only the preferences.
#include <charconv>
#include <cmath>

#include "progress/CustonMightmareSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace hollowtide {

using Level = Parameters::DifficultyLevel;

namespace {


// Every on toggle under the group, the group's own object first, in hierarchy order.
void CollectOn(const ht::GameObject& o, std::vector<const ht::Toggle*>& on) {
    if (!o.activeInHierarchy()) return;
    if (const auto* t = o.GetComponent<ht::Toggle>(); t && t->isOn()) on.push_back(t);
    for (auto& child : o.children()) CollectOn(*child, on);
}

}  // namespace


std::string CustonMightmareSettings::LabelOf(float value) {
    // Hundredths, a tie going to the even one (the default rounding mode), then the shortest text of that number.
    const float hundredths = std::nearbyint(value * 100.0f);
    const float rounded = hundredths / 100.0f;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded);
    return std::string(buffer, result.ptr);
}

void CustonMightmareSettings::ValueChangeCheck(const ht::Slider& slider, ht::Text& text) {
    text.text = LabelOf(slider.value());
}

namespace {
// The seven enemies in the order the screen reads and writes them.
constexpr EnemyId kOrder[] = {EnemyId::Bert,    EnemyId::Ronald,    EnemyId::Bob,     EnemyId::Eduard,
                              EnemyId::NewBert, EnemyId::NewRonald, EnemyId::NewGarry};
}  // namespace

void CustonMightmareSettings::Start() {
    ht::Slider* sliders[] = {BertSlider, RonaldSlider, BobSlider, EduardSlider, NewBertSlider, NewRonaldSlider, NewGarrySlider};
    ht::Toggle* toggles[] = {BertToggle, RonaldToggle, BobToggle, EduardToggle, NewBertToggle, NewRonaldToggle, NewGarryToggle};
    ht::Text* texts[] = {BertText, RonaldText, BobText, EduardText, NewBertText, NewRonaldText, NewGarryText};
    for (int i = 0; i < 7; ++i)
        if (sliders[i] && texts[i])
            sliders[i]->onValueChanged.Subscribe([slider = sliders[i], text = texts[i]](float) { ValueChangeCheck(*slider, *text); });
    for (int i = 0; i < 7; ++i)
        if (sliders[i]) sliders[i]->SetValue(Difficult(kOrder[i]));
    for (int i = 0; i < 7; ++i)
        if (toggles[i]) toggles[i]->SetIsOn(Active(kOrder[i]));
    if (EndlessToggle) EndlessToggle->SetIsOn(EndlessNightmare());
    switch (CustomDifficulty()) {
        case Level::Easy: if (EasyToggle) EasyToggle->SetIsOn(true); break;
        case Level::Normal: if (NormalToggle) NormalToggle->SetIsOn(true); break;
        case Level::Hard: if (HardToggle) HardToggle->SetIsOn(true); break;
    }
}

void CustonMightmareSettings::StartCustomNightmare() {
    ht::Slider* sliders[] = {BertSlider, RonaldSlider, BobSlider, EduardSlider, NewBertSlider, NewRonaldSlider, NewGarrySlider};
    ht::Toggle* toggles[] = {BertToggle, RonaldToggle, BobToggle, EduardToggle, NewBertToggle, NewRonaldToggle, NewGarryToggle};
    for (int i = 0; i < 7; ++i)
        if (sliders[i]) Difficult(kOrder[i], sliders[i]->value());
    for (int i = 0; i < 7; ++i)
        if (toggles[i]) Active(kOrder[i], toggles[i]->isOn());
    if (EndlessToggle) EndlessNightmare(EndlessToggle->isOn());
    if (DifficultGroup) {
        std::vector<const ht::Toggle*> on;
        CollectOn(DifficultGroup->gameObject(), on);
        for (const ht::Toggle* t : on)
            if (auto level = Parameters::ParseDifficulty(t->gameObject().name())) CustomDifficulty(*level);
    }
    ht::SceneManager::LoadScene("Game");
}

void CustonMightmareSettings::BackToMainMenu() { ht::SceneManager::LoadScene("StartScene"); }

}  // namespace hollowtide
