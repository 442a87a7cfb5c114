// The Custom Nightmare's settings: which enemies take part, how hard each is, whether the night is endless and the
// night's own difficulty. Each is a static property whose read goes to the PrefsStore and whose write is stored at
// once; nothing is cached. As a scene component it is also the screen of the scene "CustonNightmareSettings" that
// edits them: its controls show the stored settings, the start button stores them and opens the night, the back
// button leaves without storing anything.
//
// Properties are pairs of static functions of one name: `BertActive()` reads, `BertActive(false)` writes.
#pragma once

#include "progress/EnemyRoster.h"
#include <string>

#include "progress/Parameters.h"
#include "platform/core/Component.h"

namespace ht {
class GameObject;
class Slider;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace ht

namespace hollowtide {

class CustonMightmareSettings : public ht::Component {
public:
    /// Any enemy's difficulty and switch, by the keys the roster names; the named properties below are these.
    static float Difficult(EnemyId id);
    static void Difficult(EnemyId id, float value);
    static bool Active(EnemyId id);
    static void Active(EnemyId id, bool value);
    // The screen's controls, set by the scene.
    ht::Slider* BertSlider = nullptr;
    ht::Slider* RonaldSlider = nullptr;
    ht::Slider* BobSlider = nullptr;
    ht::Slider* EduardSlider = nullptr;
    ht::Slider* NewBertSlider = nullptr;
    ht::Slider* NewRonaldSlider = nullptr;
    ht::Slider* NewGarrySlider = nullptr;
    ht::Toggle* BertToggle = nullptr;
    ht::Toggle* RonaldToggle = nullptr;
    ht::Toggle* BobToggle = nullptr;
    ht::Toggle* EduardToggle = nullptr;
    ht::Toggle* NewBertToggle = nullptr;
    ht::Toggle* NewRonaldToggle = nullptr;
    ht::Toggle* NewGarryToggle = nullptr;
    ht::Toggle* EndlessToggle = nullptr;
    ht::ToggleGroup* DifficultGroup = nullptr;
    ht::Toggle* EasyToggle = nullptr;  // objects named "Easy", "Normal" and "Hard"
    ht::Toggle* NormalToggle = nullptr;
    ht::Toggle* HardToggle = nullptr;
    ht::Text* BertText = nullptr;
    ht::Text* RonaldText = nullptr;
    ht::Text* BobText = nullptr;
    ht::Text* EduardText = nullptr;
    ht::Text* NewBertText = nullptr;
    ht::Text* NewRonaldText = nullptr;
    ht::Text* NewGarryText = nullptr;

    /// The controls take the stored settings; each slider's label follows its slider.
    void Start() override;
    /// Stores every control's setting and opens the night (night 9).
    void StartCustomNightmare();
    /// Back to the menu; nothing is stored.
    void BackToMainMenu();
    /// The label shows the slider's value to two places, halves to the even one, without trailing zeros.
    static void ValueChangeCheck(const ht::Slider& slider, ht::Text& text);
    /// The same rounding as text: 0.125 gives "0.12", 0.375 "0.38", 5 "5", 7.25 "7.25".
    static std::string LabelOf(float value);

    /// An enemy's difficulty: its timings are divided by ln(d + 1). 5 when never set.
    static float BertDifficult();
    static void BertDifficult(float value);
    static float RonaldDifficult();
    static void RonaldDifficult(float value);
    static float BobDifficult();
    static void BobDifficult(float value);
    static float EduardDifficult();
    static void EduardDifficult(float value);
    static float NewBertDifficult();
    static void NewBertDifficult(float value);
    static float NewRonaldDifficult();
    static void NewRonaldDifficult(float value);
    static float NewGarryDifficult();
    static void NewGarryDifficult(float value);

    /// Whether an enemy takes part: on when never set; on exactly when the stored integer is 1.
    static bool BertActive();
    static void BertActive(bool value);
    static bool RonaldActive();
    static void RonaldActive(bool value);
    static bool BobActive();
    static void BobActive(bool value);
    static bool EduardActive();
    static void EduardActive(bool value);
    static bool NewBertActive();
    static void NewBertActive(bool value);
    static bool NewRonaldActive();
    static void NewRonaldActive(bool value);
    static bool NewGarryActive();
    static void NewGarryActive(bool value);

    /// A Custom Nightmare is endless unless the player switched it off.
    static bool EndlessNightmare();
    static void EndlessNightmare(bool value);

    /// The Custom Nightmare's difficulty (it sets the flashlight's charge): the story difficulty when never set,
    /// Easy when the stored text is none of the three names.
    static Parameters::DifficultyLevel CustomDifficulty();
    static void CustomDifficulty(Parameters::DifficultyLevel value);
};

}  // namespace hollowtide
