#include "progress/CustonMightmareSettings.h"

#include "platform/services/PrefsStore.h"

namespace hollowtide {

using ht::PrefsStore;

namespace {

constexpr float kDefaultEnemyDifficulty = 5;

float ReadDifficult(const char* key) { return PrefsStore::GetFloat(key, kDefaultEnemyDifficulty); }
bool ReadSwitch(const char* key) { return PrefsStore::GetInt(key, 1) == 1; }
void WriteSwitch(const char* key, bool value) { PrefsStore::SetInt(key, value ? 1 : 0); }

}  // namespace

float CustonMightmareSettings::BertDifficult() { return ReadDifficult("BertDifficult"); }
void CustonMightmareSettings::BertDifficult(float value) { PrefsStore::SetFloat("BertDifficult", value); }
float CustonMightmareSettings::RonaldDifficult() { return ReadDifficult("RonaldDifficult"); }
void CustonMightmareSettings::RonaldDifficult(float value) { PrefsStore::SetFloat("RonaldDifficult", value); }
float CustonMightmareSettings::BobDifficult() { return ReadDifficult("BobDifficult"); }
void CustonMightmareSettings::BobDifficult(float value) { PrefsStore::SetFloat("BobDifficult", value); }
float CustonMightmareSettings::EduardDifficult() { return ReadDifficult("EduardDifficult"); }
void CustonMightmareSettings::EduardDifficult(float value) { PrefsStore::SetFloat("EduardDifficult", value); }
float CustonMightmareSettings::NewBertDifficult() { return ReadDifficult("NewBertDifficult"); }
void CustonMightmareSettings::NewBertDifficult(float value) { PrefsStore::SetFloat("NewBertDifficult", value); }
float CustonMightmareSettings::NewRonaldDifficult() { return ReadDifficult("NewRonaldDifficult"); }
void CustonMightmareSettings::NewRonaldDifficult(float value) { PrefsStore::SetFloat("NewRonaldDifficult", value); }
float CustonMightmareSettings::NewGarryDifficult() { return ReadDifficult("NewGarryDifficult"); }
void CustonMightmareSettings::NewGarryDifficult(float value) { PrefsStore::SetFloat("NewGarryDifficult", value); }

bool CustonMightmareSettings::BertActive() { return ReadSwitch("BertActive"); }
void CustonMightmareSettings::BertActive(bool value) { WriteSwitch("BertActive", value); }
bool CustonMightmareSettings::RonaldActive() { return ReadSwitch("RonaldActive"); }
void CustonMightmareSettings::RonaldActive(bool value) { WriteSwitch("RonaldActive", value); }
bool CustonMightmareSettings::BobActive() { return ReadSwitch("BobActive"); }
void CustonMightmareSettings::BobActive(bool value) { WriteSwitch("BobActive", value); }
bool CustonMightmareSettings::EduardActive() { return ReadSwitch("EduardActive"); }
void CustonMightmareSettings::EduardActive(bool value) { WriteSwitch("EduardActive", value); }
bool CustonMightmareSettings::NewBertActive() { return ReadSwitch("NewBertActive"); }
void CustonMightmareSettings::NewBertActive(bool value) { WriteSwitch("NewBertActive", value); }
bool CustonMightmareSettings::NewRonaldActive() { return ReadSwitch("NewRonaldActive"); }
void CustonMightmareSettings::NewRonaldActive(bool value) { WriteSwitch("NewRonaldActive", value); }
bool CustonMightmareSettings::NewGarryActive() { return ReadSwitch("NewGarryActive"); }
void CustonMightmareSettings::NewGarryActive(bool value) { WriteSwitch("NewGarryActive", value); }

bool CustonMightmareSettings::EndlessNightmare() { return ReadSwitch("EndlessNightmare"); }
void CustonMightmareSettings::EndlessNightmare(bool value) { WriteSwitch("EndlessNightmare", value); }

Parameters::DifficultyLevel CustonMightmareSettings::CustomDifficulty() {
    // Never chosen: the Custom Nightmare plays at the story difficulty of this moment.
    if (!PrefsStore::HasKey("CustomDifficulty")) return Parameters::Difficulty();
    return Parameters::DifficultyOrEasy(PrefsStore::GetString("CustomDifficulty"));
}

void CustonMightmareSettings::CustomDifficulty(Parameters::DifficultyLevel value) {
    PrefsStore::SetString("CustomDifficulty", Parameters::DifficultyName(value));
}

}  // namespace hollowtide
