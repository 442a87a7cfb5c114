// The Custom Nightmare's settings: which enemies take part, how hard each is, whether the night is endless and the
// night's own difficulty. Each is a static property whose read goes to the PrefsStore and whose write is stored at
// once; nothing is cached. (The settings screen that edits them is this class as a scene component.)
//
// Properties are pairs of static functions of one name: `BertActive()` reads, `BertActive(false)` writes.
#pragma once

#include "progress/EnemyRoster.h"
#include "progress/Parameters.h"
#include "platform/core/Component.h"

namespace hollowtide {

class CustonMightmareSettings : public ht::Component {
public:
    /// Any enemy's difficulty and switch, by the keys the roster names; the named properties below are these.
    static float Difficult(EnemyId id);
    static void Difficult(EnemyId id, float value);
    static bool Active(EnemyId id);
    static void Active(EnemyId id, bool value);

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
