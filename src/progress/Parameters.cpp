/*
 * Keeps progress and difficulty in saved preferences and turns the difficulty into the numbers
 * that tune a night. Each tuned number is read by parsing the stored text into a level and looking
 * that level up in one table, so a changed difficulty counts from the next read. The night code
 * sits in memory beside the store and must be set before the flashlight's charge is asked for.
 */
#include "progress/Parameters.h"

#include "progress/CustonMightmareSettings.h"

#include "platform/services/PrefsStore.h"

namespace hollowtide {

using ht::PrefsStore;

namespace {

constexpr const char* kDifficulty = "Difficulty";
constexpr const char* kMaxNight = "MaxNight";
constexpr const char* kEndlessUnlocked = "EndlessNightmareUnlocked";
constexpr const char* kCustomUnlocked = "CustomNightmareUnlocked";
constexpr int kLastStoryNight = 7;

// What a difficulty sets: seconds per clock minute, the enemies' timing factor, the flashlight's charge in seconds.
struct Tuning {
    float minute, enemies, charge;
};

Tuning TuningOf(Parameters::DifficultyLevel level) {
    using Level = Parameters::DifficultyLevel;
    switch (level) {
        case Level::Easy: return {0.95f, 1.05f, 30};
        case Level::Normal: return {1.0f, 1.0f, 25};
        case Level::Hard: return {1.05f, 0.95f, 20};
    }
    // Catches a value cast from outside the enum; without it the function would end with no return
    // value, which is undefined.
    return {1.0f, 1.0f, 1};
}

}  // namespace

Parameters::DifficultyLevel Parameters::Difficulty() {
    return DifficultyOrEasy(PrefsStore::GetString(kDifficulty, "Easy"));
}

void Parameters::Difficulty(DifficultyLevel value) { PrefsStore::SetString(kDifficulty, DifficultyName(value)); }

bool Parameters::isGameStarted() { return PrefsStore::HasKey(kDifficulty); }

int Parameters::MaxAvailableNight() {
    const int stored = PrefsStore::GetInt(kMaxNight, 1);
    return stored < kLastStoryNight ? stored : kLastStoryNight;
}

void Parameters::MaxAvailableNight(int value) {
    // Winning night 7 (or a Custom Nightmare, which reports 10) opens both bonus modes.
    if (value > kLastStoryNight) {
        EndlessNightmareUnlocked(true);
        CustomNightmareUnlocked(true);
    }
    // The comparison uses the clamped reading: with 10 stored, a value of 8 passes 7 < 8 and is
    // written, and the night read back is still 7.
    if (MaxAvailableNight() < value) PrefsStore::SetInt(kMaxNight, value);
}

// Writes the key directly because the setter only raises: from night 5, asking it for 1 fails 5 <
// 1 and stores nothing.
void Parameters::StartNewGame() { PrefsStore::SetInt(kMaxNight, 1); }

bool Parameters::EndlessNightmareUnlocked() { return PrefsStore::GetInt(kEndlessUnlocked, 0) == 1; }
void Parameters::EndlessNightmareUnlocked(bool value) { PrefsStore::SetInt(kEndlessUnlocked, value ? 1 : 0); }
bool Parameters::CustomNightmareUnlocked() { return PrefsStore::GetInt(kCustomUnlocked, 0) == 1; }
void Parameters::CustomNightmareUnlocked(bool value) { PrefsStore::SetInt(kCustomUnlocked, value ? 1 : 0); }

float Parameters::timeForMinute() { return MinuteLengthOf(Difficulty()); }
float Parameters::DifficultyEnemyParameter() { return EnemyParameterOf(Difficulty()); }

float Parameters::FlashlightStartCharge() {
    // With Hard as the story difficulty and Easy as the custom one, night 9 starts at 30 seconds
    // and night 3 at 20.
    return FlashlightChargeOf(CurrentNight == 9 ? CustonMightmareSettings::CustomDifficulty() : Difficulty());
}

float Parameters::MinuteLengthOf(DifficultyLevel level) { return TuningOf(level).minute; }
float Parameters::EnemyParameterOf(DifficultyLevel level) { return TuningOf(level).enemies; }
float Parameters::FlashlightChargeOf(DifficultyLevel level) { return TuningOf(level).charge; }

std::string Parameters::DifficultyName(DifficultyLevel level) {
    switch (level) {
        case DifficultyLevel::Easy: return "Easy";
        case DifficultyLevel::Normal: return "Normal";
        case DifficultyLevel::Hard: return "Hard";
    }
    return std::to_string(static_cast<int>(level));
}

std::optional<Parameters::DifficultyLevel> Parameters::ParseDifficulty(const std::string& name) {
    // Matching against DifficultyName keeps reading and writing on the same spelling. A new level
    // has to join this list too, or its stored name reads back as Easy.
    for (DifficultyLevel level : {DifficultyLevel::Easy, DifficultyLevel::Normal, DifficultyLevel::Hard}) {
        if (name == DifficultyName(level)) return level;
    }
    return std::nullopt;
}

Parameters::DifficultyLevel Parameters::DifficultyOrEasy(const std::string& name) {
    return ParseDifficulty(name).value_or(DifficultyLevel::Easy);
}

}  // namespace hollowtide
