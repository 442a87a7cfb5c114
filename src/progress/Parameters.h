// Which night is being played, at which difficulty, how far the player has got and which bonus modes are open,
// and the three numbers a difficulty tunes: the length of a clock minute, the enemies' pace and the flashlight.
// Everything but the night code lives in the PrefsStore and is read afresh on every access.
//
// Properties are pairs of static functions of one name: `Parameters::Difficulty()` reads,
// `Parameters::Difficulty(Parameters::DifficultyLevel::Hard)` writes.
#pragma once

#include <optional>
#include <string>

namespace hollowtide {

class Parameters {
public:
    /// Stored by member name ("Easy", "Normal", "Hard").
    enum class DifficultyLevel { Easy = 0, Normal = 1, Hard = 2 };

    /// The night being started or played: 1 to 7 story nights, 8 the Endless Nightmare, 9 the Custom Nightmare.
    /// Never stored; 1 when the program starts.
    static inline int CurrentNight = 1;

    /// The story difficulty; a stored text that is none of the three names (a save edited by hand) reads as Easy.
    static DifficultyLevel Difficulty();
    static void Difficulty(DifficultyLevel value);
    /// Whether a game was ever started: the difficulty has been stored, whatever it holds.
    static bool isGameStarted();

    /// The highest story night the player may play: the stored "MaxNight", at most 7.
    static int MaxAvailableNight();
    /// Raises the progress to `value` (stored unclamped); 8 or more also opens both bonus modes. Never lowers it.
    static void MaxAvailableNight(int value);
    /// Back to night 1; the difficulty and the bonus modes stay as they are.
    static void StartNewGame();

    static bool EndlessNightmareUnlocked();
    static void EndlessNightmareUnlocked(bool value);
    static bool CustomNightmareUnlocked();
    static void CustomNightmareUnlocked(bool value);

    /// Seconds of game time per clock minute, by the story difficulty (also on a Custom Nightmare night).
    static float timeForMinute();
    /// The factor on the enemies' timings, by the story difficulty.
    static float DifficultyEnemyParameter();
    /// The flashlight's base charge in seconds: by the Custom Nightmare difficulty on night 9, else the story one.
    static float FlashlightStartCharge();

    /// The same numbers for any level (one outside the three gives 1, 1 and 1).
    static float MinuteLengthOf(DifficultyLevel level);
    static float EnemyParameterOf(DifficultyLevel level);
    static float FlashlightChargeOf(DifficultyLevel level);

    /// "Easy", "Normal" or "Hard"; the number itself for a value outside the three.
    static std::string DifficultyName(DifficultyLevel level);
    /// The level of exactly that name (case matters), or none.
    static std::optional<DifficultyLevel> ParseDifficulty(const std::string& name);
    /// The level of that name, Easy for any other text.
    static DifficultyLevel DifficultyOrEasy(const std::string& name);
};

}  // namespace hollowtide
